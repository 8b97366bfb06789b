/*
 * Keeps the time as a single number, minutes since midnight, from which the hour, the minute and
 * the fractional hour are derived. Update() advances it and counts midnights, while the setters
 * place it directly and leave the day count alone. A shared handle, set in Awake() and cleared in
 * OnDestroy(), lets other code find the system.
 */
#include "platform/weather/WeatherSystem.h"

#include <cmath>

#include "engine/core/Find.h"
#include "engine/core/Time.h"

using namespace engine;

namespace {
constexpr double kMinutesPerDay = double(WeatherSystem::HoursPerDay) * WeatherSystem::MinutesPerHour;

// The live system: a handle, so a destroyed one reads as absent rather than dangling.
Ref<WeatherSystem>& Current() {
    static Ref<WeatherSystem> current;
    return current;
}

double WrapMinutes(double minutes) {
    double m = std::fmod(minutes, kMinutesPerDay);
    if (m < 0) m += kMinutesPerDay;
    // fmod of a value just below a whole day can round up to it.
    return m >= kMinutesPerDay ? 0.0 : m;
}

// The % operator keeps the sign of the value, so -5 in a range of 60 gives -5 and is lifted to 55.
int WrapInt(int value, int range) {
    int v = value % range;
    return v < 0 ? v + range : v;
}
}  // namespace

// The scene search runs only while the handle is empty, and its result is kept for later calls.
WeatherSystem* WeatherSystem::Instance() {
    if (WeatherSystem* w = Current().get()) return w;
    WeatherSystem* found = FindObjectOfType<WeatherSystem>();
    Current() = found;
    return found;
}

void WeatherSystem::Awake() {
    Current() = this;
}

void WeatherSystem::OnDestroy() {
    // A newer system may have replaced this one in the handle, and destroying the older must not
    // clear it.
    if (Current().get() == this) Current() = nullptr;
}

void WeatherSystem::Update() {
    // Written as a negated comparison so that NaN also stops the clock.
    if (!(secondsPerHour > 0.0f) || !std::isfinite(secondsPerHour)) return;
    double minutes = minuteOfDay_ + double(Time::deltaTime()) * MinutesPerHour / secondsPerHour;
    // A loop, because one long frame at a fast rate can cross several midnights, and each must be
    // counted.
    while (minutes >= kMinutesPerDay) {
        minutes -= kMinutesPerDay;
        ++daysPlayed_;
    }
    minuteOfDay_ = WrapMinutes(minutes);
}

void WeatherSystem::set_startHour(float hour) {
    if (!std::isfinite(hour)) return;
    startHour_ = static_cast<float>(WrapMinutes(double(hour) * MinutesPerHour) / MinutesPerHour);
    MoveClockToStart();
}

void WeatherSystem::set_startMinute(int minute) {
    startMinute_ = WrapInt(minute, MinutesPerHour);
    MoveClockToStart();
}

void WeatherSystem::SetTime(int hour, int minute) {
    minuteOfDay_ = double(WrapInt(hour, HoursPerDay)) * MinutesPerHour + WrapInt(minute, MinutesPerHour);
}

int WeatherSystem::hourCounter() const {
    return static_cast<int>(minuteOfDay_ / MinutesPerHour) % HoursPerDay;
}

int WeatherSystem::minuteCounter() const {
    return static_cast<int>(minuteOfDay_) % MinutesPerHour;
}

void WeatherSystem::MoveClockToStart() {
    // A start of 23.5 hours and 45 minutes gives 1410 + 45 = 1455, which wraps to 15, a quarter
    // past midnight, with no day added.
    minuteOfDay_ = WrapMinutes(double(startHour_) * MinutesPerHour + startMinute_);
}
