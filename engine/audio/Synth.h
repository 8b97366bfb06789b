#pragma once
// Sound synthesis in code: every sound of the game is made from these pieces at start-up, so the
// game ships no sound files. Buffers are mono float samples (Synth::Samples) at 44100 samples per
// second unless a rate is given; ToClip turns a buffer into an AudioClip. Everything here is
// deterministic: noise takes an explicit seed and never touches the world's random generator.
// Durations and frequencies that are negative or not finite count as zero.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine::Synth {

using Samples = std::vector<float>;
inline constexpr int kRate = 44100;

enum class Waveform { Sine, Square, Triangle, Saw };
enum class NoiseColor {
    White,   // equal energy at every frequency: hiss, spray
    Pink,    // -3 dB per octave: rain, surf, rustle
    Brown,   // -6 dB per octave: rumble, distant waves, wind
};

// Attack, decay and release in seconds; sustain is a level in [0, 1]. When a buffer is shorter
// than attack + decay + release, the three are shortened in proportion.
struct Envelope {
    float attack = 0.01f;
    float decay = 0.1f;
    float sustain = 0.7f;
    float release = 0.2f;
};

// A note of a melody: a MIDI note number (69 = A4 = 440 Hz; a negative number is a rest) and its
// length in beats.
struct Note {
    int midi = 69;
    float beats = 1.0f;
};

int SampleCount(float seconds, int rate = kRate);         // rounded to the nearest sample, at least 0
float NoteFrequency(int midi);                            // equal temperament, A4 = 440 Hz

Samples Silence(float seconds, int rate = kRate);
// A steady tone of `amplitude` (peak).
Samples Tone(Waveform wave, float frequency, float seconds, float amplitude = 1.0f, int rate = kRate);
// A tone whose frequency glides exponentially from `fromHz` to `toHz` (thuds, drops, chirps).
Samples Sweep(Waveform wave, float fromHz, float toHz, float seconds, float amplitude = 1.0f, int rate = kRate);
// Noise of peak level about `amplitude`; the same seed gives the same noise.
Samples Noise(NoiseColor color, float seconds, float amplitude = 1.0f, uint32_t seed = 1, int rate = kRate);

// Shapes the whole buffer with an ADSR envelope whose release ends at the last sample.
void ApplyEnvelope(Samples& s, const Envelope& env, int rate = kRate);
// Multiplies by e^(-t / seconds): the fall of a struck or plucked sound.
void ApplyDecay(Samples& s, float seconds, int rate = kRate);
// Slow swelling: the level rises and falls between 1 - depth and 1 with the given period,
// starting at the low point (depth clamped to [0, 1]).
void ApplySwell(Samples& s, float periodSeconds, float depth, int rate = kRate);
void FadeIn(Samples& s, float seconds, int rate = kRate);
void FadeOut(Samples& s, float seconds, int rate = kRate);

// One-pole filters (6 dB per octave); apply twice for a steeper slope. A cutoff at or above half
// the sample rate leaves a low pass without effect.
void LowPass(Samples& s, float cutoffHz, int rate = kRate);
void HighPass(Samples& s, float cutoffHz, int rate = kRate);

void Gain(Samples& s, float factor);
// Scales so that the loudest sample reaches `peak`; silence stays silence.
void Normalize(Samples& s, float peak = 0.9f);
float Peak(const Samples& s);

// Sum of two buffers, as long as the longer one; `b` is scaled by gainB.
Samples Mix(const Samples& a, const Samples& b, float gainB = 1.0f);
// Adds `src` (scaled) into `dst` starting `atSeconds` in, growing `dst` when needed.
void MixAt(Samples& dst, const Samples& src, float atSeconds, float gain = 1.0f, int rate = kRate);
Samples Concat(const Samples& a, const Samples& b);

// Makes the buffer loop seamlessly: its last `crossfadeSeconds` are blended into its first ones
// (equal power) and cut off, so the end leads straight back into the start. The buffer gets
// shorter by the crossfade; a crossfade longer than half the buffer is shortened to half.
void MakeLoopable(Samples& s, float crossfadeSeconds, int rate = kRate);

// Notes one after another, each shaped by `env`, `beatSeconds` long per beat.
Samples Melody(const std::vector<Note>& notes, float beatSeconds, Waveform wave, const Envelope& env,
               float amplitude = 0.5f, int rate = kRate);

// The buffer as a clip (see AudioClip::Create for what is refused).
AudioClipPtr ToClip(std::string name, Samples s, int rate = kRate);

}  // namespace engine::Synth
