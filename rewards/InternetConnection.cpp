/*
 * Answers at once whether the web is reachable and refreshes that answer with a background
 * request. TestConnection() chooses between the cached result and a new Probe(), which runs as a
 * coroutine on the single instance. The result, the running flag and the start time are static, so
 * they outlive the component that ran the probe.
 */
#include "rewards/InternetConnection.h"

#include "engine/core/GameObject.h"
#include "engine/web/WebRequest.h"
#include "rewards/NetworkSettings.h"
#include "rewards/TimeConverter.h"
#include "rewards/TimeManager.h"

using namespace engine;

namespace {
constexpr unsigned kCacheSeconds = 11;
}

InternetConnection* InternetConnection::Instance() {
    if (InternetConnection* live = instance.get()) return live;
    return GameObject::Create("InternetConnection")->AddComponent<InternetConnection>();
}

void InternetConnection::Awake() {
    if (instance.get() && instance.get() != this) {
        Destroy(gameObject());
        return;
    }
    instance = this;
    DontDestroyOnLoad(gameObject());
}

void InternetConnection::OnDestroy() {
    if (instance.get() != this) return;
    if (request_) request_->Abort();
    // TestConnection() starts nothing while this flag is set, so a probe cut short here has to
    // clear it.
    probeRunning_ = false;
}

void InternetConnection::ResetForTests() {
    isConnected_ = false;
    probeRunning_ = false;
    lastTime_ = -1;
}

InternetStatus InternetConnection::TestConnection() {
    TimeManager* clock = TimeManager::Instance();
    const int t = clock->currentTime;
    // -1 (never probed) and a negative difference (midnight passed) read as large numbers.
    const unsigned delta = static_cast<unsigned>(TimeConverter::DeltaTime(t, lastTime_));
    // With the last probe started at second 100, a call at 110 still gets the cached answer, and
    // one at 111 starts a new probe unless one is running.
    if (delta < kCacheSeconds || probeRunning_)
        return isConnected_ ? InternetStatus::Connected : InternetStatus::NotConnected;
    lastTime_ = t;
    InternetConnection* self = Instance();
    probeRunning_ = true;
    self->StartCoroutine(self->Probe());
    return InternetStatus::Connecting;
}

Routine InternetConnection::Probe() {
    WebRequestOptions options;
    options.timeoutSeconds = 10;
    options.maxBody = 1024;
    request_ = WebRequest::Get(NetworkSettings::ProbeUrl(), options);
    auto request = request_;
    while (!request->isDone()) co_await NextFrame();
    const WebResponse& answer = request->response();
    // A redirect status still counts as reachable; 400 and above does not.
    isConnected_ = answer.ok() && answer.status < 400;
    request_.reset();
    probeRunning_ = false;
}
