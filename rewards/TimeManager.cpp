#include "rewards/TimeManager.h"

#include <array>
#include <cstring>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/log/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/web/WebRequest.h"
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

// Parses "ddd, dd MMM yyyy HH:mm:ss GMT" exactly: English names, two-digit fields, four-digit year.
bool ParseDate(const std::string& text, std::tm& out) {
    static constexpr std::array<const char*, 7> days{"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static constexpr std::array<const char*, 12> months{"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                        "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    if (text.size() != 29) return false;
    const char* s = text.c_str();
    auto digits = [&](int at, int count, int& value) {
        value = 0;
        for (int i = 0; i < count; ++i) {
            const char c = s[at + i];
            if (c < '0' || c > '9') return false;
            value = value * 10 + (c - '0');
        }
        return true;
    };
    int day = -1, month = -1;
    for (size_t i = 0; i < days.size(); ++i)
        if (std::strncmp(s, days[i], 3) == 0) day = static_cast<int>(i);
    for (size_t i = 0; i < months.size(); ++i)
        if (std::strncmp(s + 8, months[i], 3) == 0) month = static_cast<int>(i);
    int mday = 0, year = 0, hour = 0, minute = 0, second = 0;
    if (day < 0 || month < 0 || std::strncmp(s + 3, ", ", 2) != 0 || s[7] != ' ' || s[11] != ' ' || s[16] != ' ' ||
        s[19] != ':' || s[22] != ':' || std::strcmp(s + 25, " GMT") != 0)
        return false;
    if (!digits(5, 2, mday) || !digits(12, 4, year) || !digits(17, 2, hour) || !digits(20, 2, minute) ||
        !digits(23, 2, second))
        return false;
    if (mday < 1 || mday > 31 || hour > 23 || minute > 59 || second > 60) return false;
    out = {};
    out.tm_year = year - 1900;
    out.tm_mon = month;
    out.tm_mday = mday;
    out.tm_hour = hour;
    out.tm_min = minute;
    out.tm_sec = second;
    return true;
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
    StopCoroutine(query_);
    if (request_) request_->Abort();
    request_.reset();
    queryRunning_ = false;
}

Routine TimeManager::TimeQuery(std::shared_ptr<WebRequest> request) {
    float elapsed = 0;
    while (!request->isDone()) {
        co_await NextFrame();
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
    if (!ParseDate(date, utc)) return {};
    const std::time_t instant = timegm(&utc);
    std::tm local{};
    localtime_r(&instant, &local);
    return TimeOfDay(local);
}
