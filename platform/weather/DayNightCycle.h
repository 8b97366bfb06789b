#pragma once
// The look of the day as the clock of the weather system moves: sky, haze, fog, ambient light and
// the one directional light, which is the sun by day and the moon by night.
//
// Colours come from a designer-set table of keys by hour. Between two keys every value is blended
// in a straight line; the table wraps round midnight, so the last key of the evening blends into
// the first key of the morning. One key alone holds all day; no keys leaves the scene's look as
// the scene builder set it.
//
// The sun rises due east at sunriseHour, stands highest (noonElevation degrees, due south) midway
// to sunsetHour and sets due west; the moon takes the same kind of arc through the night, from
// east at sunset to west at sunrise, up to moonElevation. "South" is the world's -z, turned by
// pathYaw degrees about the vertical. The light points along the arc of whichever body is up,
// with the colour and intensity of the table.
//
// The look is applied in LateUpdate, after the clock has moved for the frame; without a weather
// system the cycle waits (looking for one about once a second) and changes nothing.
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace engine {
class Light;
}
class WeatherSystem;

// One moment of the day's look.
struct SkyKey {
    float hour = 12.0f;                 // 0 to 24; values outside wrap into the day
    engine::Vector4 sky{0.22f, 0.48f, 0.86f, 1};       // straight up
    engine::Vector4 horizon{0.74f, 0.84f, 0.92f, 1};   // at the horizon and below
    engine::Vector4 fog{0.74f, 0.84f, 0.92f, 1};
    engine::Vector4 ambient{0.46f, 0.52f, 0.60f, 1};
    engine::Vector4 light{1.0f, 0.95f, 0.84f, 1};      // colour of the sun or the moon
    float intensity = 1.0f;
};

// The look at one time of day.
struct SkyLook {
    SkyKey colours;                     // blended from the table (its hour is the time asked)
    engine::Vector3 lightDirection{0, -1, 0};   // the way the light travels, a unit vector
    bool sunUp = true;                  // false: the light is the moon's
    float elevation = 90.0f;            // degrees above the horizon of the body giving the light
};

class DayNightCycle : public engine::Component {
public:
    std::vector<SkyKey> keys;           // designer-set, in any order
    float sunriseHour = 5.5f;
    float sunsetHour = 19.0f;
    float noonElevation = 62.0f;        // degrees, kept below 89
    float moonElevation = 45.0f;
    float pathYaw = 0.0f;
    // Designer-set: the light to turn and colour; empty leaves the lights alone.
    engine::Ref<engine::Light> sun;
    // The weather system whose clock is followed, found when missing.
    engine::Ref<WeatherSystem> weather;

    // The look at `hour` (hours since midnight, any value: it wraps into the day). With no keys
    // the colours are SkyKey's defaults. Equal sunrise and sunset hours keep the sun at its noon
    // height all day.
    SkyLook Sample(double hour) const;

    void LateUpdate() override;

private:
    float nextWeatherLookup_ = 0.0f;
};
