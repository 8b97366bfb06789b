/*
 * Builds finished sounds by layering tones and noise, filtering and shaping each layer, and mixing
 * them. Normalize comes last in each recipe, because filtering, mixing and crossfading all change
 * the peak. The loops follow one more rule: they're generated kLoopFade seconds too long, and
 * MakeLoopable then cuts that extra off. Randomness comes only from the seeds.
 */
#include "engine/audio/SynthRecipes.h"

#include <algorithm>
#include <random>

namespace engine::Synth {

namespace {
// In seconds. Loops are raised to at least twice this, one second, so the crossfade never takes up
// more than half of the result.
constexpr float kLoopFade = 0.5f;

// A loop is made a little longer and then closed with a crossfade of that extra length, so it
// ends up exactly `seconds` long.
float LoopSource(float seconds) { return std::max(seconds, 2.0f * kLoopFade) + kLoopFade; }

// Takes one draw per call, so adding or reordering calls changes every later value for the same
// seed.
float Between(std::mt19937& g, float lo, float hi) { return lo + (hi - lo) * static_cast<float>(g() / 4294967295.0); }
}  // namespace

Samples Surf(float seconds, uint32_t seed, int rate) {
    seconds = std::max(seconds, 2.0f * kLoopFade);
    float total = LoopSource(seconds);
    Samples low = Noise(NoiseColor::Brown, total, 1.0f, seed, rate);
    LowPass(low, 500.0f, rate);
    // The offset gives the hiss its own random sequence; with the same seed both layers would be
    // shaped from identical white noise.
    Samples hiss = Noise(NoiseColor::Pink, total, 1.0f, seed + 101, rate);
    LowPass(hiss, 1800.0f, rate);
    HighPass(hiss, 300.0f, rate);
    Samples s = Mix(low, hiss, 0.35f);
    // The period divides the finished loop evenly, so the tail swells in step with the head it is
    // blended into. For 8 s the low points lie at 0, 4 and 8 s.
    ApplySwell(s, seconds / 2.0f, 0.75f, rate);
    MakeLoopable(s, kLoopFade, rate);
    Normalize(s, 0.6f);
    return s;
}

Samples Wind(float seconds, uint32_t seed, int rate) {
    seconds = std::max(seconds, 2.0f * kLoopFade);
    Samples s = Noise(NoiseColor::Pink, LoopSource(seconds), 1.0f, seed, rate);
    LowPass(s, 900.0f, rate);
    // The second pass doubles the slope above 900 Hz to 12 dB per octave.
    LowPass(s, 900.0f, rate);
    HighPass(s, 120.0f, rate);
    ApplySwell(s, seconds / 3.0f, 0.6f, rate);
    MakeLoopable(s, kLoopFade, rate);
    Normalize(s, 0.45f);
    return s;
}

Samples Thud(int rate) {
    Samples s = Sweep(Waveform::Sine, 110.0f, 40.0f, 0.35f, 1.0f, rate);
    ApplyDecay(s, 0.09f, rate);
    Samples body = Noise(NoiseColor::Brown, 0.35f, 1.0f, 11, rate);
    LowPass(body, 400.0f, rate);
    // Decays faster than the sine's 0.09 s, so the noise colours only the onset.
    ApplyDecay(body, 0.04f, rate);
    s = Mix(s, body, 0.5f);
    FadeIn(s, 0.002f, rate);
    // After 0.35 s the sine has only fallen to about 2 percent; the fade takes away that last
    // step.
    FadeOut(s, 0.02f, rate);
    Normalize(s, 0.9f);
    return s;
}

Samples Hit(uint32_t seed, int rate) {
    Samples knock = Sweep(Waveform::Triangle, 420.0f, 160.0f, 0.18f, 1.0f, rate);
    ApplyDecay(knock, 0.035f, rate);
    Samples crack = Noise(NoiseColor::White, 0.18f, 1.0f, seed, rate);
    LowPass(crack, 3000.0f, rate);
    // The crack dies away more than twice as fast as the knock, leaving the falling tone to ring
    // on.
    ApplyDecay(crack, 0.015f, rate);
    Samples s = Mix(knock, crack, 0.6f);
    FadeOut(s, 0.01f, rate);
    Normalize(s, 0.85f);
    return s;
}

Samples Click(int rate) {
    Samples s = Tone(Waveform::Square, 2200.0f, 0.03f, 1.0f, rate);
    // Rounds the square wave's edges before the decay shapes it.
    LowPass(s, 6000.0f, rate);
    ApplyDecay(s, 0.006f, rate);
    FadeOut(s, 0.005f, rate);
    Normalize(s, 0.5f);
    return s;
}

Samples Splash(uint32_t seed, int rate) {
    Samples spray = Noise(NoiseColor::White, 0.9f, 1.0f, seed, rate);
    HighPass(spray, 500.0f, rate);
    LowPass(spray, 5000.0f, rate);
    // Attack and decay end at 0.16 s, the level holds at 0.35 until 0.3 s, and the release fills
    // the remaining 0.6 s.
    ApplyEnvelope(spray, Envelope{0.01f, 0.15f, 0.35f, 0.6f}, rate);
    Samples plunge = Sweep(Waveform::Sine, 180.0f, 60.0f, 0.25f, 1.0f, rate);
    ApplyDecay(plunge, 0.07f, rate);
    Samples s = Mix(spray, plunge, 0.6f);
    FadeOut(s, 0.05f, rate);
    Normalize(s, 0.8f);
    return s;
}

Samples DayAmbience(float seconds, uint32_t seed, int rate) {
    seconds = std::max(seconds, 2.0f * kLoopFade);
    Samples s = Wind(LoopSource(seconds), seed, rate);
    Gain(s, 0.6f);
    std::mt19937 g(seed);
    // Chirps stay clear of the crossfaded tail so none is cut in half at the loop point.
    const float room = LoopSource(seconds) - 2.0f * kLoopFade - 0.3f;
    // One chirp for each full three seconds, at least one: 12 s gives 4.
    const int chirps = std::max(1, static_cast<int>(seconds / 3.0f));
    for (int i = 0; i < chirps; ++i) {
        // For 12 s, room is 11.2, so the latest pair ends at 11.2 + 0.12 + 0.08 = 11.4 s, ahead of
        // the tail that starts at 12 s.
        float at = Between(g, 0.0f, room);
        float base = Between(g, 2400.0f, 3400.0f);
        for (int k = 0; k < 2; ++k) {
            Samples c = Sweep(Waveform::Sine, base, base * 1.3f, 0.08f, 0.25f, rate);
            ApplyEnvelope(c, Envelope{0.01f, 0.03f, 0.5f, 0.03f}, rate);
            MixAt(s, c, at + 0.12f * k, 1.0f, rate);
        }
    }
    // Pins the length to the loop plus its crossfade, whatever rounding inside Wind or a late
    // chirp did to it.
    s.resize(static_cast<size_t>(SampleCount(LoopSource(seconds), rate)), 0.0f);
    MakeLoopable(s, kLoopFade, rate);
    Normalize(s, 0.5f);
    return s;
}

Samples NightAmbience(float seconds, uint32_t seed, int rate) {
    seconds = std::max(seconds, 2.0f * kLoopFade);
    const float total = LoopSource(seconds);
    Samples s = Noise(NoiseColor::Brown, total, 1.0f, seed, rate);
    LowPass(s, 300.0f, rate);
    ApplySwell(s, seconds / 2.0f, 0.5f, rate);
    // Sets the rumble's level against the chirps; the final Normalize scales both together and
    // keeps that balance.
    Gain(s, 0.5f);
    std::mt19937 g(seed);
    const float room = total - 2.0f * kLoopFade - 0.5f;
    // Starts lie at least 0.7 s apart and a chirp lasts about 0.115 s, so chirps never overlap. At
    // the shortest loop of 1 s, room is 0 and there are none.
    for (float at = Between(g, 0.0f, 0.8f); at < room; at += Between(g, 0.7f, 1.6f)) {
        // A cricket's chirp: three quick pulses of a high tone.
        for (int k = 0; k < 3; ++k) {
            Samples pulse = Tone(Waveform::Sine, 4600.0f, 0.025f, 0.12f, rate);
            ApplyEnvelope(pulse, Envelope{0.004f, 0.006f, 0.6f, 0.01f}, rate);
            MixAt(s, pulse, at + 0.045f * k, 1.0f, rate);
        }
    }
    s.resize(static_cast<size_t>(SampleCount(total, rate)), 0.0f);
    MakeLoopable(s, kLoopFade, rate);
    Normalize(s, 0.5f);
    return s;
}

}  // namespace engine::Synth
