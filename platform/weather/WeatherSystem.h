#pragma once
// The weather and time-of-day system, as far as the game uses it: a clock of hours and minutes
// that runs on scaled game time at a designer-set rate, and a count of days played. The game
// sets where the clock starts (from the saved player record) and reads the hour, the minute and
// the days back when it saves; the ambience listens to the hour and the sky (DayNightCycle)
// follows the clock.
#include "engine/core/Component.h"

class WeatherSystem : public engine::Component {
public:
    static constexpr int HoursPerDay = 24;
    static constexpr int MinutesPerHour = 60;

    // Designer-set: real seconds of scaled game time that make one game hour. Zero or less, or
    // not finite, stops the clock.
    float secondsPerHour = 60.0f;

    WeatherSystem() = default;
    WeatherSystem(const WeatherSystem&) = default;

    // The one system of the loaded scenes: the last one created while it lives, else the first
    // active one found in the scene; nullptr when there is none.
    static WeatherSystem* Instance();

    void Awake() override;
    void OnDestroy() override;
    // Moves the clock on by the frame's scaled time; a day is counted each time it passes midnight.
    void Update() override;

    // Where the clock starts. Setting either moves the clock there at once (the game sets them
    // when it loads a save, before or after this system wakes). Hours wrap into [0, 24) and may
    // carry a fraction ("7.5" is half past seven, before the start minute is added); minutes
    // wrap into [0, 60). Non-finite hours are ignored.
    float startHour() const { return startHour_; }
    void set_startHour(float hour);
    int startMinute() const { return startMinute_; }
    void set_startMinute(int minute);
    // Sets the clock to hour:minute (wrapped as above) without touching the start values.
    void SetTime(int hour, int minute);

    // The hour of the day, 0 to 23.
    int hourCounter() const;
    // The minute of the hour, 0 to 59.
    int minuteCounter() const;
    // The clock as hours since midnight with their fraction, in [0, 24): what the sky follows,
    // so that light and colours move smoothly instead of once a game minute.
    double timeOfDay() const { return minuteOfDay_ / MinutesPerHour; }
    // The count of days played: set by the game from the save, one more each midnight.
    int daysPlayed() const { return daysPlayed_; }
    void set_daysPlayed(int days) { daysPlayed_ = days; }

private:
    void MoveClockToStart();

    float startHour_ = 7.0f;
    int startMinute_ = 0;
    int daysPlayed_ = 0;
    double minuteOfDay_ = 7.0 * MinutesPerHour;   // minutes since midnight, in [0, 1440)
};
