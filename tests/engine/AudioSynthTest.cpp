/*
 * Checks the synthesiser by measuring the sample buffers it returns, not by comparing them with
 * stored waveforms. A buffer is reduced to a few numbers, such as its largest step between
 * neighbours, its peak or its root mean square level, and those are held against bounds. Buffers
 * become clips only through ToClip, so length, refused rates and repaired samples are checked on
 * what it returns. The tests share no state and can run in any order.
 */
#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "engine/audio/Synth.h"
#include "engine/audio/SynthRecipes.h"
#include "engine/log/Log.h"

using namespace engine;
using namespace engine::Synth;

namespace {
// The largest jump between neighbouring samples, used as the yardstick for a loop's seam. Counting
// from 1 makes an empty or one-sample buffer give 0.
float MaxStep(const Samples& s) {
    float m = 0;
    for (size_t i = 1; i < s.size(); ++i) m = std::max(m, std::fabs(s[i] - s[i - 1]));
    return m;
}
// The sum is kept in double so that many small squares are not rounded away. A full-scale sine
// gives about 0.707.
float Rms(const Samples& s) {
    double sum = 0;
    for (float x : s) sum += double(x) * x;
    return s.empty() ? 0.0f : static_cast<float>(std::sqrt(sum / s.size()));
}
}  // namespace

TEST(AudioSynth, ClipsAreAsLongAsAsked) {
    struct Case {
        std::string what;
        std::function<Samples()> make;
        int rate;
        float seconds;
    };
    // The melody's length comes from its beats: 1 + 0.5 + 1.5 = 3 beats at 0.5 s each make 1.5 s,
    // so the -1 entry takes up time too.
    const Case cases[] = {
        {"tone", [] { return Tone(Waveform::Sine, 440, 0.5f); }, kRate, 0.5f},
        {"square at 48 kHz", [] { return Tone(Waveform::Square, 220, 0.25f, 1, 48000); }, 48000, 0.25f},
        {"noise", [] { return Noise(NoiseColor::Pink, 2.0f, 1, 7, 48000); }, 48000, 2.0f},
        {"silence", [] { return Silence(1.5f); }, kRate, 1.5f},
        {"melody", [] { return Melody({{60, 1}, {-1, 0.5f}, {64, 1.5f}}, 0.5f, Waveform::Triangle, {}); }, kRate, 1.5f},
        {"surf", [] { return Surf(8.0f); }, kRate, 8.0f},
        {"wind", [] { return Wind(6.0f); }, kRate, 6.0f},
        {"day ambience", [] { return DayAmbience(12.0f); }, kRate, 12.0f},
        {"night ambience", [] { return NightAmbience(10.0f); }, kRate, 10.0f},
    };
    for (const Case& c : cases) {
        AudioClipPtr clip = ToClip(c.what, c.make(), c.rate);
        ASSERT_NE(clip, nullptr) << c.what;
        EXPECT_EQ(clip->samples(), SampleCount(c.seconds, c.rate)) << c.what;
        EXPECT_NEAR(clip->length(), c.seconds, 1e-4f) << c.what;
    }
}

TEST(AudioSynth, ShortSoundsAreShortAndAudible) {
    const std::pair<const char*, Samples> sounds[] = {
        {"thud", Thud()}, {"hit", Hit()}, {"click", Click()}, {"splash", Splash()}};
    for (const auto& [what, s] : sounds) {
        float seconds = static_cast<float>(s.size()) / kRate;
        EXPECT_GT(seconds, 0.01f) << what;
        EXPECT_LT(seconds, 12.0f) << what;
        EXPECT_GT(Peak(s), 0.3f) << what;
        EXPECT_LE(Peak(s), 1.0f) << what;
        // Playback drops from the last sample to silence, so a value far from zero there would be
        // heard as a jump.
        EXPECT_LT(std::fabs(s.back()), 0.05f) << what << " ends in a click";
    }
}

TEST(AudioSynth, LoopableClipsLeadFromTheirEndBackIntoTheirStart) {
    const std::pair<const char*, Samples> loops[] = {
        {"surf", Surf()}, {"wind", Wind()}, {"day", DayAmbience()}, {"night", NightAmbience()}};
    for (const auto& [what, s] : loops) {
        ASSERT_GT(s.size(), 1000u) << what;
        // The jump across the loop point is no bigger than a step inside the clip.
        EXPECT_LE(std::fabs(s.back() - s.front()), MaxStep(s)) << what;
        // A silent clip would pass the seam check with 0 <= 0, so some level is required as well.
        EXPECT_GT(Rms(s), 0.01f) << what;
    }
}

TEST(AudioSynth, MakeLoopableMendsAToneThatDoesNotFitItsLength) {
    Samples s = Tone(Waveform::Sine, 441.7f, 1.0f, 1.0f);   // not a whole number of periods
    // Measured before the blend, so the seam is judged by the untouched tone's own steps.
    const float step = MaxStep(s);
    Samples looped = s;
    MakeLoopable(looped, 0.05f);
    EXPECT_EQ(looped.size(), s.size() - static_cast<size_t>(SampleCount(0.05f)));
    EXPECT_LE(std::fabs(looped.back() - looped.front()), step * 1.01f);
}

TEST(AudioSynth, EnvelopeRisesToFullAndReleasesToSilence) {
    // A square wave has the same magnitude at each sample, so a single sample shows the envelope's
    // level directly.
    Samples s = Tone(Waveform::Square, 100.0f, 1.0f, 0.8f);
    ApplyEnvelope(s, Envelope{0.1f, 0.1f, 0.5f, 0.2f});
    EXPECT_EQ(s.front(), 0.0f);
    EXPECT_EQ(s.back(), 0.0f);
    EXPECT_NEAR(Peak(s), 0.8f, 0.01f);
    // In the sustain, the level holds at half the peak.
    const size_t middle = static_cast<size_t>(0.5f * kRate);
    EXPECT_NEAR(std::fabs(s[middle]), 0.4f, 0.01f);
}

TEST(AudioSynth, NoiseIsTheSameForTheSameSeed) {
    for (NoiseColor color : {NoiseColor::White, NoiseColor::Pink, NoiseColor::Brown}) {
        EXPECT_EQ(Noise(color, 0.1f, 1, 42), Noise(color, 0.1f, 1, 42));
        EXPECT_NE(Noise(color, 0.1f, 1, 42), Noise(color, 0.1f, 1, 43));
        EXPECT_NEAR(Peak(Noise(color, 0.5f, 0.5f, 3)), 0.5f, 0.02f);
    }
}

TEST(AudioSynth, LowPassKeepsLowTonesAndDampsHighOnes) {
    Samples low = Tone(Waveform::Sine, 100.0f, 0.5f);
    Samples high = Tone(Waveform::Sine, 8000.0f, 0.5f);
    LowPass(low, 500.0f);
    LowPass(high, 500.0f);
    EXPECT_GT(Rms(low), 0.6f);
    EXPECT_LT(Rms(high), 0.1f);

    Samples rumble = Tone(Waveform::Sine, 30.0f, 0.5f);
    HighPass(rumble, 2000.0f);
    EXPECT_LT(Rms(rumble), 0.05f);
}

TEST(AudioSynth, MixingAddsAndExtendsToTheLongerBuffer) {
    Samples a(100, 0.25f), b(150, 0.5f);
    // The last argument scales b: 0.25 + 0.5 * 0.5 = 0.5 where both sound, and 0.25 past the end
    // of a.
    Samples m = Mix(a, b, 0.5f);
    ASSERT_EQ(m.size(), 150u);
    EXPECT_FLOAT_EQ(m[0], 0.5f);
    EXPECT_FLOAT_EQ(m[120], 0.25f);
    Samples placed(10, 0.0f);
    // The offset is in seconds, so 20 / kRate starts at sample 20. The buffer grows from 10 to 30
    // samples and the gap is filled with zeros.
    MixAt(placed, Samples(10, 1.0f), 20.0f / kRate);
    EXPECT_EQ(placed.size(), 30u);
    EXPECT_EQ(placed[19], 0.0f);
    EXPECT_EQ(placed[20], 1.0f);
}

TEST(AudioSynth, ClipsRefuseOtherSampleRatesAndTameBadSamples) {
    LogCapture log;
    EXPECT_EQ(ToClip("lo-fi", Samples(100, 0.1f), 22050), nullptr);
    EXPECT_TRUE(log.Contains("lo-fi"));
    AudioClipPtr clip = ToClip("bad", {NAN, 5.0f, -5.0f, 0.5f});
    ASSERT_NE(clip, nullptr);
    // NaN turns into 0 and the rest is clamped to -1..1. A NaN left in would fail this comparison,
    // since it never equals itself.
    EXPECT_EQ(clip->data(), (std::vector<float>{0.0f, 1.0f, -1.0f, 0.5f}));
}

TEST(AudioSynth, NotesFollowEqualTemperament) {
    EXPECT_FLOAT_EQ(NoteFrequency(69), 440.0f);
    EXPECT_NEAR(NoteFrequency(81), 880.0f, 1e-3f);
    EXPECT_NEAR(NoteFrequency(60), 261.626f, 1e-3f);
}
