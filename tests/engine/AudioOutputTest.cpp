/*
 * Opens the audio output without a driver and with the dummy driver, and checks that sources play
 * on the scene's clock. Stepping the scene moves sources forward even when no device is open, so
 * game logic that waits for a sound does not hang.
 */
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioOutput.h"
#include "engine/audio/AudioSource.h"
#include "tests/support/SceneFixture.h"

using namespace engine;
using testing_support::SceneFixture;

TEST(AudioOutput, NoneOpensNothingAndSourcesStillAdvance) {
    SceneFixture scene;
    EXPECT_FALSE(AudioOutput::Open(AudioDriver::None));
    EXPECT_FALSE(AudioOutput::isOpen());
    EXPECT_EQ(AudioOutput::driverName(), "");
    // A usable sample rate is reported even while nothing is open.
    EXPECT_EQ(AudioOutput::sampleRate(), 48000);
    auto* source = scene.Create("Speaker")->AddComponent<AudioSource>();
    source->clip = AudioClip::Create("c", std::vector<float>(44100, 0.1f));
    source->Play();
    scene.StepSeconds(0.5);
    EXPECT_NEAR(source->time(), 0.5f, 1e-4f);
}

TEST(AudioOutput, TheDummyDriverTakesTheMixOfEveryFrame) {
    SceneFixture scene;
    ASSERT_TRUE(AudioOutput::Open(AudioDriver::Dummy));
    EXPECT_TRUE(AudioOutput::isOpen());
    EXPECT_EQ(AudioOutput::driverName(), "dummy");
    // The device may choose its own rate, so the test asks just for a positive one.
    EXPECT_GT(AudioOutput::sampleRate(), 0);
    auto* source = scene.Create("Speaker")->AddComponent<AudioSource>();
    source->clip = AudioClip::Create("c", std::vector<float>(44100, 0.1f));
    source->loop = true;
    source->Play();
    scene.StepFrames(10);   // mixes into the ring while the device thread reads from it
    EXPECT_TRUE(source->isPlaying());
    // At most a fifth of a second may be waiting, for example 9600 frames at 48000 Hz; a longer
    // queue would delay new sounds.
    EXPECT_LE(AudioOutput::queuedFrames(), AudioOutput::sampleRate() / 5);
    AudioOutput::Close();
    EXPECT_FALSE(AudioOutput::isOpen());
    AudioOutput::Close();   // closing twice is harmless
}
