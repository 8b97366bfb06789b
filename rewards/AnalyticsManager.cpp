/*
 * Two independent reporters, each a single instance that survives scene changes. AnalyticsManager
 * turns an event into a log line and a JSON line appended to a file, and its static Report() goes
 * through the live instance when there is one. WebAnalytics runs a coroutine that sends one GET
 * per event, numbered by a running count. Both claim their place in Awake() and report from
 * Start() only when they hold it.
 */
#include "rewards/AnalyticsManager.h"

#include <chrono>
#include <cctype>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/io/DataFolder.h"
#include "engine/log/Log.h"
#include "engine/web/WebRequest.h"
#include "rewards/NetworkSettings.h"

using namespace engine;

namespace {
// Keeps the first component that asks and destroys the game object of a later one. The callers
// ignore the result, so Start() compares the instance with itself again before reporting.
template <class T>
bool BecomeInstance(T* self, Ref<T>& instance) {
    if (instance.get() && instance.get() != self) {
        Destroy(self->gameObject());
        return false;
    }
    instance = self;
    DontDestroyOnLoad(self->gameObject());
    return true;
}

// Percent-encodes each byte other than letters, digits and - _ . ~, so a space becomes %20 and an
// ampersand in an event name cannot split the query. The byte must be unsigned: a negative char
// would break isalnum() and the index into hex.
std::string Escape(std::string_view text) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
            out += static_cast<char>(c);
            continue;
        }
        out += '%';
        out += hex[c >> 4];
        out += hex[c & 15];
    }
    return out;
}
}  // namespace

void AnalyticsManager::Awake() { BecomeInstance(this, instance); }

void AnalyticsManager::Start() {
    if (instance.get() == this) ReportEvent("GameStart");
}

void AnalyticsManager::OnDestroy() {
    if (instance.get() == this) instance = nullptr;
}

void AnalyticsManager::Report(std::string_view name, std::string_view parameter) {
    if (AnalyticsManager* live = instance.get()) return live->ReportEvent(name, parameter);
    Log::Info("Analytics: " + std::string(name) + (parameter.empty() ? "" : " " + std::string(parameter)));
}

void AnalyticsManager::ReportEvent(std::string_view name, std::string_view parameter) {
    Log::Info("Analytics: " + std::string(name) + (parameter.empty() ? "" : " " + std::string(parameter)));
    nlohmann::json line = {{"event", name},
                           {"time", std::chrono::duration_cast<std::chrono::seconds>(
                                        std::chrono::system_clock::now().time_since_epoch())
                                        .count()}};
    if (!parameter.empty()) line["parameter"] = parameter;
    std::ofstream file(PersistentDataPath() / kFileName, std::ios::app);
    // The replace handler swaps invalid UTF-8 for a replacement character, where the default one
    // would make dump() throw.
    file << line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
    if (file.good() || writeFailed_) return;
    writeFailed_ = true;
    Log::Warning("The analytics file cannot be written; events go to the log only");
}

void WebAnalytics::Awake() { BecomeInstance(this, instance); }

void WebAnalytics::Start() {
    if (instance.get() != this || NetworkSettings::AnalyticsUrl().empty()) return;
    StartCoroutine(Report());
}

void WebAnalytics::OnDestroy() {
    if (request_) request_->Abort();
    if (instance.get() == this) instance = nullptr;
}

std::string WebAnalytics::EventAddress(std::string_view event, int count) {
    const std::string base = NetworkSettings::AnalyticsUrl();
    if (base.empty()) return {};
    // A base that already has a query is continued with & instead of a second question mark.
    return base + (base.find('?') == std::string::npos ? "?" : "&") + "event=" + Escape(event) +
           "&count=" + std::to_string(count);
}

void WebAnalytics::Send(std::string_view event) {
    // The count is read before the increment, so the first event carries 0, and an event without
    // an address uses up no number.
    const std::string address = EventAddress(event, sent);
    if (address.empty()) return;
    ++sent;
    WebRequestOptions options;
    options.timeoutSeconds = 5;
    options.maxBody = 0;
    // Answers are not read: a lost event is not worth a retry.
    request_ = WebRequest::Get(address, options);
}

Routine WebAnalytics::Report() {
    Send("start");
    for (;;) {
        co_await Wait(interval);
        Send("processed");
    }
}
