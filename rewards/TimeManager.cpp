/*
 * Keeps a running time of day: one coroutine adds a second at a time, while a web query replaces
 * the count with the time from an answer's Date header or from the device's clock. The start, a
 * return from pause and the end of the day all go through GetCurrentTime, and a query that is not
 * stopped ends in SetCurrentTime. request_ and queryRunning_ describe the one query in flight, so
 * they are set and cleared together.
 */
#include "rewards/TimeManager.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/log/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/web/WebRequest.h"
#include "rewards/HttpDate.h"
#include "rewards/NetworkSettings.h"
#include "rewards/TimeConverter.h"

using namespace engine;

namespace {
constexpr float kQueryTimeout = 10.0f;
constexpr int kLastSecondOfDay = 86398;

std::string TimeOfDay(const std::tm& local) {
    return TimeConverter::IntToTime(local.tm_hour) + ":" + TimeConverter::IntToTime(local.tm_min) + ":" +
           TimeConverter::IntToTime(local.tm_sec);
}
}  // namespace

TimeManager* TimeManager::Instance() {
    if (TimeManager* live = instance.get()) return live;
    GameObject* go = GameObject::Create("TimeManager");
    return go->AddComponent<TimeManager>();
}

void TimeManager::Awake() {
    if (instance.get() && instance.get() != this) {
        Destroy(gameObject());
        return;
    }
    instance = this;
    DontDestroyOnLoad(gameObject());
}

void TimeManager::Start() {
    // A duplicate turned away in Awake must not start a clock of its own.
    if (instance.get() != this) return;
    StartCoroutine(Clock());
}

void TimeManager::OnDestroy() {
    if (request_) request_->Abort();
}

void TimeManager::OnApplicationPause(bool paused) {
    if (!paused) GetCurrentTime();
}

Routine TimeManager::Clock() {
    GetCurrentTime();
    lastTime = PlayerPrefs::GetInt("LastTime", -1);
    // The desktop's way back from a pause is the window's focus: a player who comes back to the
    // game after a while gets the clock asked again, as a phone's resume does.
    bool focused = Application::isFocused();
    for (;;) {
        co_await Wait(1.0f);
        currentTime += 1;
        if (currentTime > kLastSecondOfDay) GetCurrentTime();
        const bool nowFocused = Application::isFocused();
        // Only a change of focus acts: losing it passes true, which does nothing, and regaining it
        // passes false, which starts a query.
        if (nowFocused != focused) OnApplicationPause(!nowFocused);
        focused = nowFocused;
    }
}

void TimeManager::GetCurrentTime() {
    timeUpdated = false;
    // A second request while one runs restarts it: the caller wants a fresh time (a resume, a
    // new day), and a stopped query must never keep its reference set.
    if (queryRunning_) StopQuery();
    request_ = WebRequest::Get(NetworkSettings::TimeServerUrl());
    queryRunning_ = true;
    query_ = StartCoroutine(TimeQuery(request_));
}

void TimeManager::StopQuery() {
    // Once stopped, the coroutine can no longer reach SetCurrentTime, so the old query cannot
    // overwrite the time the new one brings.
    StopCoroutine(query_);
    if (request_) request_->Abort();
    request_.reset();
    queryRunning_ = false;
}

Routine TimeManager::TimeQuery(std::shared_ptr<WebRequest> request) {
    float elapsed = 0;
    while (!request->isDone()) {
        co_await NextFrame();
        // The answer may have come in during the frame just waited for, so it is checked before
        // the timeout and wins over it.
        if (request->isDone()) break;
        elapsed += Time::deltaTime();
        if (elapsed > kQueryTimeout) {
            SetCurrentTime(DeviceTimeOfDay());
            request->Abort();
            request_.reset();
            queryRunning_ = false;
            co_return;
        }
    }
    const std::string date = request->response().Header("date");
    std::string local = LocalTimeOfDayFromDate(date);
    // The header is tried before the status, so an error answer with a readable date still sets
    // the clock.
    if (local.empty() && !request->response().ok()) {
        // Offline is an ordinary state for this game, not a fault.
        Log::Info("The time server cannot be reached; the device clock is used");
        local = DeviceTimeOfDay();
    } else if (local.empty()) {
        Log::Warning(date.empty() ? "The time server's answer has no Date header; the device clock is used"
                                  : "The time server's Date header \"" + date + "\" does not parse; the device clock is used");
        local = DeviceTimeOfDay();
    }
    SetCurrentTime(local);
    request_.reset();
    queryRunning_ = false;
}

void TimeManager::SetCurrentTime(const std::string& time) {
    currentTime = TimeConverter::TimeToSeconds(time);
    timeUpdated = true;
}

void TimeManager::UpdateLastTime() {
    lastTime = currentTime;
    PlayerPrefs::SetInt("LastTime", lastTime);
    PlayerPrefs::Save();
}

std::string TimeManager::DeviceTimeOfDay() {
    const std::time_t now = deviceClock ? deviceClock() : std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return TimeOfDay(local);
}

std::string TimeManager::LocalTimeOfDayFromDate(const std::string& date) {
    std::tm utc{};
    if (!ParseHttpDate(date, utc)) return {};
    // timegm reads the fields as UTC and localtime_r moves them to the device's time zone:
    // 22:30:00 GMT at two hours ahead becomes "00:30:00", which counts as 1800 seconds.
    const std::time_t instant = timegm(&utc);
    std::tm local{};
    localtime_r(&instant, &local);
    return TimeOfDay(local);
}
