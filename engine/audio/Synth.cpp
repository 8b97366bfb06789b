/*
 * Generates mono sample buffers and reshapes them. Silence, Tone, Sweep, Noise and Melody return
 * new buffers, the shaping functions edit one in place, and Mix, MixAt and Concat join them. A
 * buffer doesn't record its sample rate, so the same rate has to be passed to each step that works
 * on it. Durations become lengths through SampleCount, and no state survives between calls, so
 * equal arguments give equal sound.
 */
#include "engine/audio/Synth.h"

#include <algorithm>
#include <cmath>
#include <random>

namespace engine::Synth {

namespace {
constexpr double kTwoPi = 6.283185307179586;

// NaN and infinity fail the finite test and become 0 along with negatives, so callers only have to
// handle zero.
float Positive(float v) { return std::isfinite(v) && v > 0.0f ? v : 0.0f; }

// One period of a waveform at phase p in [0, 1).
float Wave(Waveform wave, double p) {
    // Sine starts at 0, but square starts at 1, and triangle and saw at -1, so those three begin
    // with a step unless an envelope or fade softens it.
    switch (wave) {
        case Waveform::Sine: return static_cast<float>(std::sin(kTwoPi * p));
        case Waveform::Square: return p < 0.5 ? 1.0f : -1.0f;
        // Rises for half a period and falls for the other: p = 0 gives -1, 0.25 gives 0, 0.5 gives
        // 1 and 0.75 gives 0 again.
        case Waveform::Triangle: return static_cast<float>(p < 0.5 ? 4.0 * p - 1.0 : 3.0 - 4.0 * p);
        case Waveform::Saw: return static_cast<float>(2.0 * p - 1.0);
    }
    return 0.0f;
}

// Uniform in [-1, 1] from raw generator bits, so the noise is the same with every standard library.
float Uniform(std::mt19937& g) { return static_cast<float>(g() / 4294967295.0 * 2.0 - 1.0); }
}  // namespace

// 0.5 s at 44100 gives 22050. A rate of zero or less gives 0, which makes the generators return
// empty buffers.
int SampleCount(float seconds, int rate) {
    if (rate <= 0) return 0;
    return static_cast<int>(std::lround(static_cast<double>(Positive(seconds)) * rate));
}

// Twelve semitones double the frequency: 81 gives 880 Hz and 57 gives 220 Hz.
float NoteFrequency(int midi) { return 440.0f * std::pow(2.0f, (midi - 69) / 12.0f); }

Samples Silence(float seconds, int rate) { return Samples(static_cast<size_t>(SampleCount(seconds, rate)), 0.0f); }

// With equal ends the ratio in Sweep is 1, so the pitch stays constant. A frequency of zero holds
// the phase at 0: silence for a sine, a constant level for the other shapes.
Samples Tone(Waveform wave, float frequency, float seconds, float amplitude, int rate) {
    return Sweep(wave, frequency, frequency, seconds, amplitude, rate);
}

Samples Sweep(Waveform wave, float fromHz, float toHz, float seconds, float amplitude, int rate) {
    Samples out = Silence(seconds, rate);
    // A rate of zero or less also ends here, so the division by rate below has a positive divisor.
    if (out.empty()) return out;
    double f0 = Positive(fromHz), f1 = Positive(toHz);
    const double n = static_cast<double>(out.size());
    double phase = 0;
    for (size_t i = 0; i < out.size(); ++i) {
        double t = static_cast<double>(i) / n;
        // The exponential glide needs both ends above zero; otherwise the glide is linear. From
        // 110 to 55 Hz the half-way point is about 77.8 Hz, equal steps in pitch rather than in
        // hertz.
        double f = (f0 > 0 && f1 > 0) ? f0 * std::pow(f1 / f0, t) : f0 + (f1 - f0) * t;
        out[i] = amplitude * Wave(wave, phase);
        // Phase is summed step by step rather than computed from the time, so a changing frequency
        // bends the wave without jumps.
        phase += f / rate;
        // Drops whole periods, keeping the phase in the [0, 1) range Wave expects.
        phase -= std::floor(phase);
    }
    return out;
}

Samples Noise(NoiseColor color, float seconds, float amplitude, uint32_t seed, int rate) {
    Samples out = Silence(seconds, rate);
    std::mt19937 g(seed);
    // Pink: Paul Kellet's economy filter; brown: leaky integration of white noise. Both are then
    // brought to the same peak as white noise.
    float b0 = 0, b1 = 0, b2 = 0, brown = 0;
    // Each sample takes one draw, and the filter states carry over from sample to sample, so the
    // order of the loop is part of the sound.
    for (float& x : out) {
        float w = Uniform(g);
        switch (color) {
            case NoiseColor::White: x = w; break;
            case NoiseColor::Pink:
                b0 = 0.99765f * b0 + w * 0.0990460f;
                b1 = 0.96300f * b1 + w * 0.2965164f;
                b2 = 0.57000f * b2 + w * 1.0526913f;
                x = b0 + b1 + b2 + w * 0.1848f;
                break;
            case NoiseColor::Brown:
                // With this feedback the sum could climb towards 0.04 / 0.002 = 20, hence the
                // scaling after the loop.
                brown = 0.998f * brown + w * 0.04f;
                x = brown;
                break;
        }
    }
    // Must come before Gain, so that the amplitude applies to a peak of 1. White noise already
    // lies within [-1, 1].
    if (color != NoiseColor::White) Normalize(out, 1.0f);
    Gain(out, amplitude);
    return out;
}

void ApplyEnvelope(Samples& s, const Envelope& env, int rate) {
    if (s.empty() || rate <= 0) return;
    double total = static_cast<double>(s.size()) / rate;
    double a = Positive(env.attack), d = Positive(env.decay), r = Positive(env.release);
    double sustain = std::clamp(static_cast<double>(env.sustain), 0.0, 1.0);
    // For a 0.1 s buffer and stages of 0.01, 0.1 and 0.2 s, k is about 0.32, and the stages shrink
    // to roughly 0.003, 0.032 and 0.065 s.
    if (a + d + r > total && a + d + r > 0) {
        double k = total / (a + d + r);
        a *= k, d *= k, r *= k;
    }
    // With attack 0.01, decay 0.1 and sustain 0.7, the level at t = 0.06 is 1 - 0.3 * 0.05 / 0.1 =
    // 0.85.
    auto held = [&](double t) {   // the level without the release
        if (t < a) return t / a;
        if (t < a + d) return 1.0 - (1.0 - sustain) * (t - a) / d;
        return sustain;
    };
    const double releaseStart = total - r;
    const double releaseFrom = held(releaseStart);   // the release falls from wherever it began
    for (size_t i = 0; i < s.size(); ++i) {
        double t = static_cast<double>(i) / rate;
        double level = held(t);
        if (r > 0 && t >= releaseStart) {
            // Counted to the last sample rather than to the end of the buffer, so that the last
            // sample is exactly zero.
            double remaining = static_cast<double>(s.size() - 1 - i) / rate;
            level = releaseFrom * std::clamp(remaining / r, 0.0, 1.0);
        }
        s[i] = static_cast<float>(s[i] * level);
    }
}

// A time of zero leaves the buffer unchanged rather than silencing it.
void ApplyDecay(Samples& s, float seconds, int rate) {
    double tau = Positive(seconds);
    if (tau <= 0 || rate <= 0) return;
    // The factor for one sample, multiplied up in the loop instead of calling exp each time. With
    // 0.09 s at 44100 the level reaches 1/e, about 0.37, after 3969 samples.
    double k = std::exp(-1.0 / (tau * rate)), level = 1.0;
    for (float& x : s) {
        x = static_cast<float>(x * level);
        level *= k;
    }
}

void ApplySwell(Samples& s, float periodSeconds, float depth, int rate) {
    double period = Positive(periodSeconds);
    if (period <= 0 || rate <= 0) return;
    double dep = std::clamp(static_cast<double>(depth), 0.0, 1.0);
    for (size_t i = 0; i < s.size(); ++i) {
        double t = static_cast<double>(i) / rate;
        double swell = 0.5 - 0.5 * std::cos(kTwoPi * t / period);   // 0 at the start, 1 half-way
        // With depth 0.75 the factor runs from 0.25 to 1 and passes 0.625 a quarter of a period
        // in.
        s[i] = static_cast<float>(s[i] * (1.0 - dep + dep * swell));
    }
}

// A fade of four samples multiplies by 0, 0.25, 0.5 and 0.75; the next sample is untouched. A fade
// longer than the buffer spans all of it.
void FadeIn(Samples& s, float seconds, int rate) {
    size_t n = std::min(s.size(), static_cast<size_t>(SampleCount(seconds, rate)));
    for (size_t i = 0; i < n; ++i) s[i] *= static_cast<float>(i) / static_cast<float>(n);
}

// FadeIn mirrored: counting back from the end, the last sample becomes zero.
void FadeOut(Samples& s, float seconds, int rate) {
    size_t n = std::min(s.size(), static_cast<size_t>(SampleCount(seconds, rate)));
    for (size_t i = 0; i < n; ++i) s[s.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(n);
}

void LowPass(Samples& s, float cutoffHz, int rate) {
    double fc = Positive(cutoffHz);
    if (rate <= 0 || fc >= rate / 2.0) return;
    // The share of the remaining distance y covers per sample: about 0.069 for 500 Hz at 44100. A
    // cutoff of zero gives 0 and so silence.
    double a = 1.0 - std::exp(-kTwoPi * fc / rate);
    double y = 0;
    for (float& x : s) {
        y += a * (x - y);
        x = static_cast<float>(y);
    }
}

// Runs the same smoothing as LowPass and keeps what it removes. A cutoff of zero leaves the buffer
// as it is.
void HighPass(Samples& s, float cutoffHz, int rate) {
    double fc = Positive(cutoffHz);
    if (rate <= 0 || fc <= 0) return;
    double a = 1.0 - std::exp(-kTwoPi * std::min(fc, rate / 2.0) / rate);
    double low = 0;
    for (float& x : s) {
        low += a * (x - low);
        x = static_cast<float>(x - low);
    }
}

void Gain(Samples& s, float factor) {
    if (!std::isfinite(factor)) return;
    for (float& x : s) x *= factor;
}

float Peak(const Samples& s) {
    float p = 0;
    for (float x : s) p = std::max(p, std::fabs(x));
    return p;
}

void Normalize(Samples& s, float peak) {
    float p = Peak(s);
    if (p <= 1e-9f || !std::isfinite(peak)) return;
    Gain(s, peak / p);
}

// The sum isn't limited and may exceed 1; Normalize afterwards where that matters.
Samples Mix(const Samples& a, const Samples& b, float gainB) {
    Samples out = a;
    if (b.size() > out.size()) out.resize(b.size(), 0.0f);
    for (size_t i = 0; i < b.size(); ++i) out[i] += b[i] * gainB;
    return out;
}

// The two must be different buffers, because growing dst would lengthen src as well. A negative
// start counts as 0.
void MixAt(Samples& dst, const Samples& src, float atSeconds, float gain, int rate) {
    size_t at = static_cast<size_t>(SampleCount(atSeconds, rate));
    if (dst.size() < at + src.size()) dst.resize(at + src.size(), 0.0f);
    for (size_t i = 0; i < src.size(); ++i) dst[at + i] += src[i] * gain;
}

Samples Concat(const Samples& a, const Samples& b) {
    Samples out = a;
    out.insert(out.end(), b.begin(), b.end());
    return out;
}

// At most half the buffer is faded, so head and tail never overlap. With 10 samples and a fade of
// 4, keep is 6: the new s[0] is the old s[6], which followed s[5], now the last sample.
void MakeLoopable(Samples& s, float crossfadeSeconds, int rate) {
    size_t fade = std::min(static_cast<size_t>(SampleCount(crossfadeSeconds, rate)), s.size() / 2);
    if (fade == 0) return;
    const size_t keep = s.size() - fade;
    // Sample i of the head takes over from sample keep + i of the tail, which is the one that
    // followed the new last sample, so the loop point is as smooth as the signal itself.
    for (size_t i = 0; i < fade; ++i) {
        double t = static_cast<double>(i) / static_cast<double>(fade);
        s[i] = static_cast<float>(s[i] * std::sqrt(t) + s[keep + i] * std::sqrt(1.0 - t));
    }
    s.resize(keep);
}

// Each note is rounded to whole samples on its own and restarts its wave at phase 0, so env should
// begin and end at zero to avoid clicks between notes.
Samples Melody(const std::vector<Note>& notes, float beatSeconds, Waveform wave, const Envelope& env, float amplitude,
               int rate) {
    Samples out;
    for (const Note& n : notes) {
        float seconds = Positive(n.beats) * Positive(beatSeconds);
        Samples part = n.midi < 0 ? Silence(seconds, rate) : Tone(wave, NoteFrequency(n.midi), seconds, amplitude, rate);
        if (n.midi >= 0) ApplyEnvelope(part, env, rate);
        out.insert(out.end(), part.begin(), part.end());
    }
    return out;
}

AudioClipPtr ToClip(std::string name, Samples s, int rate) { return AudioClip::Create(std::move(name), std::move(s), rate); }

}  // namespace engine::Synth
