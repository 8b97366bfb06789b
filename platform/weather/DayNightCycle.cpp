/*
 * Each LateUpdate reads the clock, asks Sample() for the look at that hour and writes it to the
 * render settings and the light. Sample() changes no state, so it can be asked about any hour.
 * Colours and the light's path are worked out separately: the first from the key table, the second
 * from the sunrise and sunset hours. Hours pass through WrapHours() so that spans across midnight
 * come out positive.
 */
#include "platform/weather/DayNightCycle.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "platform/weather/WeatherSystem.h"

using namespace engine;

namespace {
constexpr double kHoursPerDay = WeatherSystem::HoursPerDay;

// Brings any hour into [0, 24), with non-finite input read as 0. It also measures the time from
// one hour forward to another: from 19 to 5.5 is WrapHours(-13.5) = 10.5.
double WrapHours(double h) {
    if (!std::isfinite(h)) return 0.0;
    double w = std::fmod(h, kHoursPerDay);
    if (w < 0) w += kHoursPerDay;
    // Adding 24 to a tiny negative remainder can round to exactly 24, which must read as 0.
    return w >= kHoursPerDay ? 0.0 : w;
}

// The hour is not blended and keeps SkyKey's default; Sample() sets it afterwards.
SkyKey Blend(const SkyKey& a, const SkyKey& b, float f) {
    SkyKey k;
    k.sky = glm::mix(a.sky, b.sky, f);
    k.horizon = glm::mix(a.horizon, b.horizon, f);
    k.fog = glm::mix(a.fog, b.fog, f);
    k.ambient = glm::mix(a.ambient, b.ambient, f);
    k.light = glm::mix(a.light, b.light, f);
    k.intensity = a.intensity + (b.intensity - a.intensity) * f;
    return k;
}

// Takes its own copy of the keys, since it wraps their hours and sorts them while the designer's
// table must stay as it is. The stable sort keeps keys of equal hour in table order.
SkyKey ColoursAt(std::vector<SkyKey> keys, double h) {
    if (keys.empty()) return SkyKey{};
    for (SkyKey& k : keys) k.hour = static_cast<float>(WrapHours(k.hour));
    std::stable_sort(keys.begin(), keys.end(), [](const SkyKey& a, const SkyKey& b) { return a.hour < b.hour; });
    // The key at or before the hour; before the first key of the day that is yesterday's last.
    auto after = std::upper_bound(keys.begin(), keys.end(), h, [](double v, const SkyKey& k) { return v < k.hour; });
    // With keys at 6 and 20 and h = 2, prev is 20 and next is 6. The span is 10 hours, 6 have
    // passed, and the blend factor is 0.6.
    const SkyKey& prev = after == keys.begin() ? keys.back() : *(after - 1);
    const SkyKey& next = after == keys.end() ? keys.front() : *after;
    double span = WrapHours(double(next.hour) - prev.hour);
    // Zero when there is a single key or all keys share one hour; returning here avoids dividing
    // by zero.
    if (span <= 0.0) return prev;
    return Blend(prev, next, static_cast<float>(WrapHours(h - prev.hour) / span));
}

// A point on the arc of a body that rises due east, culminates due south at `elevation` degrees
// and sets due west; `angle` runs from 0 (rising) to pi (setting).
Vector3 OnArc(double angle, float elevation, float yaw) {
    // Stopping at 89 keeps the light off the exact vertical, where LookRotation with an up vector
    // of Vec3::up has no unique answer.
    float e = std::clamp(elevation, 0.0f, 89.0f) * Mathf::Deg2Rad;
    Quaternion turn = Quat::Euler(0, yaw, 0);
    Vector3 east = turn * Vec3::right, south = turn * Vec3::back;
    float c = static_cast<float>(std::cos(angle)), s = static_cast<float>(std::sin(angle));
    return glm::normalize(c * east + s * (std::cos(e) * south + std::sin(e) * Vec3::up));
}
}  // namespace

SkyLook DayNightCycle::Sample(double hour) const {
    double h = WrapHours(hour);
    SkyLook look;
    look.colours = ColoursAt(keys, h);
    look.colours.hour = static_cast<float>(h);

    // With sunrise 5.5 and sunset 19 the day lasts 13.5 hours. At 12.25, 6.75 hours have passed,
    // so the angle is half of pi and the sun is at its highest.
    double rise = WrapHours(sunriseHour);
    double dayLength = WrapHours(double(sunsetHour) - rise);
    double sinceRise = WrapHours(h - rise);
    double angle;
    float top;
    if (dayLength <= 0.0) {
        angle = Mathf::PI / 2;   // no night: the sun stays at its noon height
        top = noonElevation;
    } else if (sinceRise < dayLength) {
        angle = Mathf::PI * sinceRise / dayLength;
        top = noonElevation;
    } else {
        // The night fills the rest of the 24 hours. At 0.25, 18.75 hours after sunrise, 5.25 of
        // the 10.5 night hours are gone and the moon is at its top. The divisor stays above zero
        // because dayLength is below 24.
        angle = Mathf::PI * (sinceRise - dayLength) / (kHoursPerDay - dayLength);
        top = moonElevation;
        look.sunUp = false;
    }
    Vector3 body = OnArc(angle, top, pathYaw);
    // The arc gives the direction towards the body; light travels the other way.
    look.lightDirection = -body;
    // Rounding can push y slightly past 1, and asin would then return NaN.
    look.elevation = std::asin(std::clamp(body.y, -1.0f, 1.0f)) * Mathf::Rad2Deg;
    return look;
}

void DayNightCycle::LateUpdate() {
    if (!weather) {
        // Looking through the scene is not free: once a second is enough for a missing clock.
        if (Time::time() < nextWeatherLookup_) return;
        nextWeatherLookup_ = Time::time() + 1.0f;
        weather = WeatherSystem::Instance();
        if (!weather) return;
    }
    SkyLook look = Sample(weather->timeOfDay());
    if (!keys.empty()) {
        RenderSettings::set_skyColor(look.colours.sky);
        RenderSettings::set_horizonColor(look.colours.horizon);
        RenderSettings::set_fogColor(look.colours.fog);
        RenderSettings::set_ambientLight(look.colours.ambient);
    }
    if (Light* light = sun.get()) {
        light->color = look.colours.light;
        light->intensity = look.colours.intensity;
        light->transform()->set_rotation(Quat::LookRotation(look.lightDirection, Vec3::up));
    }
}
