/*
 * Checks the conversion between decibels and linear gain, and the mixer whose exposed parameters
 * set group volumes in decibels. A parameter drives one group, and a group's gain is multiplied by
 * those of its parents up to the master. Volumes run from -80 to +20 dB, and the lower end counts
 * as silence.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "engine/audio/AudioMixer.h"

using namespace engine;

TEST(AudioMixer, DecibelsBecomeGainAsTenToTheDbOverTwenty) {
    struct Case {
        float dB;
        float gain;
        float tolerance;
    };
    // For -20 dB the gain is 10^(-20/20) = 0.1. The formula would give 0.0001 at -80 dB, but the
    // floor must be exactly 0, hence its zero tolerance. NaN also becomes silence.
    const Case cases[] = {
        {0.0f, 1.0f, 1e-6f},     {-6.0f, 0.501f, 1e-3f},  {-20.0f, 0.1f, 1e-6f}, {-40.0f, 0.01f, 1e-7f},
        {-80.0f, 0.0f, 0.0f},    {-200.0f, 0.0f, 0.0f},   {6.0f, 1.995f, 1e-3f}, {20.0f, 10.0f, 1e-4f},
        {60.0f, 10.0f, 1e-4f},   // above +20 dB the gain is held at +20 dB
        {NAN, 0.0f, 0.0f},
    };
    for (const Case& c : cases) EXPECT_NEAR(AudioMixer::DecibelsToGain(c.dB), c.gain, c.tolerance) << "at " << c.dB << " dB";
}

TEST(AudioMixer, GainToDecibelsIsTheInverseWithinTheRange) {
    EXPECT_NEAR(AudioMixer::GainToDecibels(1.0f), 0.0f, 1e-5f);
    EXPECT_NEAR(AudioMixer::GainToDecibels(0.1f), -20.0f, 1e-4f);
    // Zero gain has no finite logarithm, so the floor stands in for it. A gain of 1000 would be 60
    // dB and is held at 20.
    EXPECT_EQ(AudioMixer::GainToDecibels(0.0f), -80.0f);
    EXPECT_EQ(AudioMixer::GainToDecibels(1000.0f), 20.0f);
}

TEST(AudioMixer, ExposedVolumeDrivesTheMasterGroupAndClearsBackToZeroDecibels) {
    auto mixer = AudioMixer::Create("Main");
    // Starts at an odd value so that a GetFloat that writes nothing would be noticed.
    float value = 123.0f;
    ASSERT_TRUE(mixer->GetFloat("Volume", value));
    EXPECT_EQ(value, 0.0f);

    EXPECT_TRUE(mixer->SetFloat("Volume", -6.0f));
    ASSERT_TRUE(mixer->GetFloat("Volume", value));
    EXPECT_EQ(value, -6.0f);
    EXPECT_NEAR(mixer->master()->gain(), 0.501f, 1e-3f);

    EXPECT_TRUE(mixer->SetFloat("Volume", -80.0f));
    EXPECT_EQ(mixer->master()->gain(), 0.0f);
    // A finite value below the range is accepted and stored as -80, so the call still returns
    // true.
    EXPECT_TRUE(mixer->SetFloat("Volume", -500.0f));
    ASSERT_TRUE(mixer->GetFloat("Volume", value));
    EXPECT_EQ(value, -80.0f);

    EXPECT_TRUE(mixer->ClearFloat("Volume"));
    ASSERT_TRUE(mixer->GetFloat("Volume", value));
    EXPECT_EQ(value, 0.0f);
}

TEST(AudioMixer, UnknownParametersAndBadValuesAreRefusedWithoutEffect) {
    auto mixer = AudioMixer::Create("Main");
    float value = 7.0f;
    EXPECT_FALSE(mixer->SetFloat("Music", -10.0f));
    EXPECT_FALSE(mixer->GetFloat("Music", value));
    EXPECT_EQ(value, 7.0f);
    EXPECT_FALSE(mixer->ClearFloat("Music"));
    // Infinity is refused, not clamped, and the stored 0 dB stays.
    EXPECT_FALSE(mixer->SetFloat("Volume", INFINITY));
    ASSERT_TRUE(mixer->GetFloat("Volume", value));
    EXPECT_EQ(value, 0.0f);
}

TEST(AudioMixer, AGroupsGainIncludesItsParents) {
    auto mixer = AudioMixer::Create("Main");
    auto music = mixer->AddGroup("Music");
    auto themes = mixer->AddGroup("Themes", music);
    mixer->ExposeParameter("MusicVolume", music);
    // Adding a name that exists returns the existing group instead of a duplicate.
    EXPECT_EQ(mixer->AddGroup("Music"), music);

    ASSERT_TRUE(mixer->SetFloat("Volume", -20.0f));
    ASSERT_TRUE(mixer->SetFloat("MusicVolume", -20.0f));
    // Themes has no volume set of its own: master 0.1 times Music 0.1 gives 0.01.
    EXPECT_NEAR(themes->gain(), 0.01f, 1e-6f);
    ASSERT_TRUE(mixer->SetFloat("Volume", -80.0f));
    EXPECT_EQ(themes->gain(), 0.0f);
    EXPECT_EQ(mixer->FindMatchingGroups("Mus").size(), 1u);
    EXPECT_EQ(mixer->FindMatchingGroups("").size(), 3u);
}
