#pragma once
// Ready-made sounds built from the Synth pieces: starting points that content registers under
// its own names (and may tune or replace). The loops are seamless and exactly as long as asked;
// the same seed gives the same sound.
#include <cstdint>

#include "engine/audio/Synth.h"

namespace engine::Synth {

// Slowly swelling surf: low, filtered noise rising and falling twice per loop.
Samples Surf(float seconds = 8.0f, uint32_t seed = 1, int rate = kRate);
// A gusting band of noise, three gusts per loop.
Samples Wind(float seconds = 10.0f, uint32_t seed = 2, int rate = kRate);
// A soft, low impact: a falling sine with a touch of noise (landing, dropping a crate).
Samples Thud(int rate = kRate);
// A short knock of wood or metal (an axe or hammer striking).
Samples Hit(uint32_t seed = 3, int rate = kRate);
// A tiny, bright tick for interface buttons.
Samples Click(int rate = kRate);
// A burst of spray fading out (something falling into water).
Samples Splash(uint32_t seed = 4, int rate = kRate);
// Open air by day: a breeze with now and then a chirp.
Samples DayAmbience(float seconds = 12.0f, uint32_t seed = 5, int rate = kRate);
// Night: a low rumble of surf with crickets.
Samples NightAmbience(float seconds = 12.0f, uint32_t seed = 6, int rate = kRate);

}  // namespace engine::Synth
