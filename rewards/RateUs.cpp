/*
 * Counts calls for the rating prompt and opens its window when the count has run down and the web
 * check succeeded. Start() launches that check as a coroutine, which sets _internet on success;
 * ShowRateUsWindow() reads it together with _count. Yes() opens the store page and leaves the
 * window as it is, while No() hides it.
 */
#include "rewards/RateUs.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/web/WebRequest.h"
#include "rewards/NetworkSettings.h"

using namespace engine;

void RateUs::Start() { StartCoroutine(GetHtmlFromUri(NetworkSettings::RateUsCheckUrl())); }

void RateUs::OnDestroy() {
    if (request_) request_->Abort();
}

std::string RateUs::BodyStart(int status, const std::string& body, bool transferOk) {
    if (!transferOk || status < 200 || status > 298) return {};
    return body.substr(0, 80);
}

// The address is taken by value so that the coroutine owns it across its suspensions; Start()
// passes a temporary.
Routine RateUs::GetHtmlFromUri(std::string resource) {
    WebRequestOptions options;
    options.timeoutSeconds = 10;
    options.maxBody = 80;
    request_ = WebRequest::Get(resource, options);
    auto request = request_;
    while (!request->isDone()) co_await NextFrame();
    const WebResponse& answer = request->response();
    const std::string html = BodyStart(static_cast<int>(answer.status), answer.body, answer.ok());
    request_.reset();
    // An empty text stands for a failed transfer, a status outside the range or an empty body, and
    // leaves _internet unset.
    if (html.empty()) {
        Log::Info("Connection Not Found");
        co_return;
    }
    Log::Info("Connection Found");
    _internet = true;
}

void RateUs::ShowRateUsWindow() {
    // While online, a count of 5 falls to 0 in five calls; the sixth opens the window and sets it
    // back to 5.
    if (_count != 0 || !_internet) {
        _count -= 1;
        Log::Info(std::to_string(_count));
        return;
    }
    if (GameObject* window = _rateUsWindow.get(); window && !window->activeSelf()) window->SetActive(true);
    _count = 5;
}

std::string RateUs::StoreAddress() {
    return NetworkSettings::StoreHost() + "/store/apps/details?id=" + Application::identifier();
}

void RateUs::Yes() { Application::OpenURL(StoreAddress()); }

void RateUs::No() {
    if (GameObject* window = _rateUsWindow.get(); window && window->activeSelf()) window->SetActive(false);
}
