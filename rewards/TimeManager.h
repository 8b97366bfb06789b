#pragma once
// The network clock: the time of day in seconds since local midnight, taken from the Date header
// of a web server's answer and counted on by one every second. One instance lives across scene
// changes; its users create it on demand (Instance()).
//
// Rules:
//  - At start, on resume (OnApplicationPause(false)) and when the count passes 86398 (the day
//    changed), a time query asks the server named by "TimeServerUrl".
//  - No answer within 10 seconds: the device's clock gives the time and the late answer is ignored.
//  - An answer whose Date header is missing or does not parse falls back to the device's clock
//    with a warning; an unreachable server too, with a quiet line (offline is ordinary).
//  - A query asked for while one runs stops the running one and starts afresh; the running
//    query's reference is cleared whenever it ends or is stopped, so a later query always starts.
//  - lastTime is the time of the last reward, -1 until one was taken; it is kept under "LastTime".
#include <ctime>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace engine {
class WebRequest;
}

class TimeManager : public engine::Component {
public:
    static inline engine::Ref<TimeManager> instance;
    // The device's clock; tests fix it.
    static inline std::function<std::time_t()> deviceClock;

    int currentTime = 0;
    int lastTime = -1;
    bool timeUpdated = false;

    // The live instance, or a new one on an empty object that survives scene changes.
    static TimeManager* Instance();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused);

    // Starts a time query (see the rules above).
    void GetCurrentTime();
    // currentTime from "h:m:s"; sets timeUpdated.
    void SetCurrentTime(const std::string& time);
    // lastTime = currentTime, stored under "LastTime".
    void UpdateLastTime();
    // Whether a time query is running.
    bool QueryRunning() const { return queryRunning_; }

    // The device's time of day as "HH:mm:ss".
    static std::string DeviceTimeOfDay();
    // The local time of day ("HH:mm:ss") of a Date header of the exact form
    // "ddd, dd MMM yyyy HH:mm:ss GMT"; empty when it does not parse.
    static std::string LocalTimeOfDayFromDate(const std::string& date);

private:
    engine::Routine Clock();
    engine::Routine TimeQuery(std::shared_ptr<engine::WebRequest> request);
    void StopQuery();

    engine::Coroutine query_;
    bool queryRunning_ = false;
    std::shared_ptr<engine::WebRequest> request_;
};
