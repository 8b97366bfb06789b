/*
 * Plays clips on AudioSource components and checks them in two ways: by the source's time and
 * playing flag, and by the peak of a block mixed through AudioSystem. Stepping the scene moves
 * playback by 1/60 s a frame, while mixing a block leaves the position where it is, so a test can
 * mix several times at one moment. Most clips hold one constant level, which makes the peak equal
 * to the level times the gains in the path. Spatial tests read the left and right gains directly
 * instead.
 */
#include <algorithm>
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/Synth.h"
#include "tests/support/SceneFixture.h"

using namespace engine;
using testing_support::SceneFixture;

namespace {
// A clip whose every sample is `level`: the mix then reads back exactly the gains applied.
AudioClipPtr Level(float seconds, float level = 0.25f) {
    return AudioClip::Create("level", std::vector<float>(static_cast<size_t>(seconds * 44100), level), 44100);
}

// Turns playOnAwake off so that each test decides when playback starts. The clip may be null for a
// source that plays just one-shots.
AudioSource* MakeSource(SceneFixture& scene, AudioClipPtr clip, const char* name = "Speaker") {
    auto* source = scene.Create(name)->AddComponent<AudioSource>();
    source->playOnAwake = false;
    source->clip = std::move(clip);
    return source;
}

struct Mix {
    std::vector<float> stereo;
    float PeakLeft() const {
        float p = 0;
        // Samples are interleaved, left at even and right at odd indices, so both peak methods
        // step by two.
        for (size_t i = 0; i < stereo.size(); i += 2) p = std::max(p, std::fabs(stereo[i]));
        return p;
    }
    float PeakRight() const {
        float p = 0;
        for (size_t i = 1; i < stereo.size(); i += 2) p = std::max(p, std::fabs(stereo[i]));
        return p;
    }
};

Mix MixFrames(int frames = 256) {
    Mix m;
    m.stereo.assign(2 * static_cast<size_t>(frames), 1.0f);   // MixInto must overwrite, not add
    // The output rate differs from the clips' 44100 Hz, so the mix has to resample. A constant
    // level comes through that unchanged.
    AudioSystem::Get().MixInto(m.stereo.data(), frames, 48000);
    return m;
}

class AudioSourceTest : public ::testing::Test {
protected:
    SceneFixture scene;
    // The listener volume is static and outlives a test; one left at 0 would silence the mixes of
    // the tests that follow.
    void TearDown() override { AudioListener::set_volume(1.0f); }
};
}  // namespace

TEST_F(AudioSourceTest, AOneSecondClipStopsAfterSixtyFramesUnlessLooped) {
    for (bool looped : {false, true}) {
        SCOPED_TRACE(looped ? "looped" : "once");
        AudioSource* source = MakeSource(scene, Level(1.0f));
        source->loop = looped;
        source->Play();
        scene.StepFrames(59);
        EXPECT_TRUE(source->isPlaying());
        EXPECT_NEAR(source->time(), 59.0f / 60.0f, 1e-4f);
        scene.StepFrames(1);
        EXPECT_EQ(source->isPlaying(), looped);
        scene.StepFrames(30);
        EXPECT_EQ(source->isPlaying(), looped);
        // After 90 frames the looped clip has wrapped once and stands at 1.5 - 1.0 = 0.5 s, while
        // the finished one has gone back to 0.
        EXPECT_NEAR(source->time(), looped ? 0.5f : 0.0f, 1e-4f);
    }
}

TEST_F(AudioSourceTest, TimeAdvancesWithPitch) {
    // At pitch 0 the position does not move, yet the source still counts as playing. Ten-second
    // clips leave room for the fastest pitch, which covers 3 s here.
    const float pitches[] = {0.0f, 0.5f, 1.0f, 2.0f, 3.0f};
    for (float pitch : pitches) {
        AudioSource* source = MakeSource(scene, Level(10.0f));
        source->set_pitch(pitch);
        source->Play();
        scene.StepSeconds(1.0);
        EXPECT_NEAR(source->time(), pitch, 1e-4f) << "pitch " << pitch;
        EXPECT_TRUE(source->isPlaying());
    }
    AudioSource* fast = MakeSource(scene, Level(10.0f));
    fast->set_pitch(7.0f);   // beyond the range: clamped
    EXPECT_EQ(fast->pitch(), 3.0f);
}

TEST_F(AudioSourceTest, TimeCanBeSetAndPlayStartsFromItWhenStopped) {
    AudioSource* source = MakeSource(scene, Level(2.0f));
    // A position set before Play is kept: 1.5 + 0.25 = 1.75.
    source->set_time(1.5f);
    source->Play();
    scene.StepSeconds(0.25);
    EXPECT_NEAR(source->time(), 1.75f, 1e-4f);
    source->Play();   // already playing: from the beginning
    EXPECT_EQ(source->time(), 0.0f);
    // The position is clamped to the clip's 2 s. Setting it does not end playback; the next frame
    // does that and rewinds to 0.
    source->set_time(99.0f);
    EXPECT_EQ(source->time(), 2.0f);
    scene.StepFrames(1);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(source->time(), 0.0f);
}

TEST_F(AudioSourceTest, PauseHoldsThePositionAndUnPauseCarriesOn) {
    AudioSource* source = MakeSource(scene, Level(2.0f));
    source->Play();
    scene.StepSeconds(0.5);
    source->Pause();
    // isPlaying is false for a paused source as for a stopped one; the difference is that the
    // position stays at 0.5 s and the source is silent until UnPause.
    EXPECT_FALSE(source->isPlaying());
    scene.StepSeconds(1.0);
    EXPECT_NEAR(source->time(), 0.5f, 1e-4f);
    EXPECT_EQ(MixFrames().PeakLeft(), 0.0f);
    source->UnPause();
    scene.StepSeconds(0.5);
    EXPECT_NEAR(source->time(), 1.0f, 1e-4f);
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(source->time(), 0.0f);
}

TEST_F(AudioSourceTest, OneShotsOverlapOnOneSourceAndEachEndsOnItsOwn) {
    // No main clip is needed, because a one-shot brings its own.
    AudioSource* source = MakeSource(scene, nullptr);
    AudioClipPtr shot = Level(1.0f, 0.25f);
    source->PlayOneShot(shot);
    EXPECT_NEAR(MixFrames().PeakLeft(), 0.25f, 1e-5f);
    scene.StepSeconds(0.5);
    // The second shot is scaled by its own volume, 0.25 * 0.5 = 0.125, and adds to the first,
    // which is still sounding.
    source->PlayOneShot(shot, 0.5f);
    EXPECT_NEAR(MixFrames().PeakLeft(), 0.25f + 0.125f, 1e-5f);
    scene.StepSeconds(0.5);   // the first has ended
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(MixFrames().PeakLeft(), 0.125f, 1e-5f);
    scene.StepSeconds(0.5);
    // The second shot started half a second later and ends now. isPlaying stayed true until the
    // last shot was over, even without a main clip.
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(MixFrames().PeakLeft(), 0.0f);
}

TEST_F(AudioSourceTest, ABurstOfOneShotsHoldsAtMost32AndTheNewestIsHeard) {
    AudioSource* source = MakeSource(scene, nullptr);
    // A stack of pickups in one frame: far more shots than a source holds.
    AudioClipPtr pickup = Level(1.0f, 0.01f);
    // 100 shots are asked for but 32 are held, so the peak is 32 * 0.01 = 0.32 and not 1.0.
    for (int i = 0; i < 100; ++i) source->PlayOneShot(pickup);
    EXPECT_NEAR(MixFrames().PeakLeft(), 32 * 0.01f, 1e-4f);
    // A different, louder shot after the burst replaces one of them and is heard.
    source->PlayOneShot(Level(1.0f, 0.5f));
    // The loud shot took the place of one quiet one: 31 * 0.01 + 0.5 = 0.81.
    EXPECT_NEAR(MixFrames().PeakLeft(), 31 * 0.01f + 0.5f, 1e-4f);
}

TEST_F(AudioSourceTest, OneShotsDoNotDisturbTheMainClip) {
    AudioSource* source = MakeSource(scene, Level(4.0f, 0.25f));
    source->loop = true;
    source->Play();
    scene.StepSeconds(1.0);
    source->PlayOneShot(Level(0.5f, 0.25f));
    // Starting a one-shot leaves the main clip's position alone, and the two levels add up to 0.25
    // + 0.25 = 0.5.
    EXPECT_NEAR(source->time(), 1.0f, 1e-4f);
    EXPECT_NEAR(MixFrames().PeakLeft(), 0.5f, 1e-5f);
    source->Stop();   // stops the one-shots too
    EXPECT_EQ(MixFrames().PeakLeft(), 0.0f);
}

TEST_F(AudioSourceTest, MixIsSilentForAMutedSourceAndCarriesAPlayingTone) {
    AudioSource* source = MakeSource(scene, Synth::ToClip("tone", Synth::Tone(Synth::Waveform::Sine, 440.0f, 1.0f, 0.5f)));
    source->Play();
    // A sine reaches its amplitude only at its crests. 1024 frames at 48000 Hz hold about nine
    // cycles of 440 Hz, so the sampled peak comes close to 0.5.
    Mix playing = MixFrames(1024);
    EXPECT_NEAR(playing.PeakLeft(), 0.5f, 0.01f);
    EXPECT_NEAR(playing.PeakRight(), 0.5f, 0.01f);

    source->mute = true;
    EXPECT_EQ(MixFrames(1024).PeakLeft(), 0.0f);
    scene.StepSeconds(0.5);   // muted sources still advance
    EXPECT_NEAR(source->time(), 0.5f, 1e-4f);

    source->mute = false;
    source->set_volume(0.5f);
    EXPECT_NEAR(MixFrames(1024).PeakLeft(), 0.25f, 0.01f);
    // The listener volume applies on top of the source's own 0.5 and can silence the whole mix.
    AudioListener::set_volume(0.0f);
    EXPECT_EQ(MixFrames(1024).PeakLeft(), 0.0f);
}

TEST_F(AudioSourceTest, TheMixerGroupScalesTheSourcesSentToIt) {
    AudioSource* source = MakeSource(scene, Level(1.0f, 0.5f));
    auto mixer = AudioMixer::Create("Main");
    source->outputAudioMixerGroup = mixer->AddGroup("Sounds");
    source->Play();
    // The parameter sits on the master while the source feeds the group "Sounds", so the reduction
    // must reach it through the parent.
    ASSERT_TRUE(mixer->SetFloat("Volume", -6.0f));
    EXPECT_NEAR(MixFrames().PeakLeft(), 0.5f * 0.501f, 1e-3f);
    ASSERT_TRUE(mixer->SetFloat("Volume", -80.0f));
    EXPECT_EQ(MixFrames().PeakLeft(), 0.0f);
}

TEST_F(AudioSourceTest, SpatialSoundFallsWithDistanceFromTheListener) {
    scene.Create("Ears")->AddComponent<AudioListener>();
    AudioSource* source = MakeSource(scene, Level(1.0f, 1.0f));
    source->set_spatialBlend(1.0f);
    source->minDistance = 1.0f;
    source->Play();
    struct Case {
        float distance;
        float gain;
    };
    // Logarithmic rolloff: full up to minDistance, then minDistance / distance.
    const Case cases[] = {{0.5f, 1.0f}, {1.0f, 1.0f}, {2.0f, 0.5f}, {4.0f, 0.25f}, {10.0f, 0.1f}};
    // Starts above the largest possible gain here, so the first comparison passes; after that it
    // checks that the gain does not rise with distance.
    float previous = 2.0f;
    for (const Case& c : cases) {
        source->transform()->set_position({0, 0, c.distance});   // straight ahead: no pan
        // GainsOf works from the current positions, so no frame has to be stepped after a move.
        AudioSystem::StereoGain g = AudioSystem::Get().GainsOf(*source);
        EXPECT_NEAR(g.left, c.gain, 1e-5f) << "at " << c.distance << " m";
        EXPECT_NEAR(g.right, c.gain, 1e-5f);
        EXPECT_LE(g.left, previous);
        previous = g.left;
    }
    source->maxDistance = 5.0f;   // no further fall beyond the maximum distance
    source->transform()->set_position({0, 0, 50});
    // Beyond 5 m the logarithmic curve stays at 1/5 = 0.2, even at 50 m.
    EXPECT_NEAR(AudioSystem::Get().GainsOf(*source).left, 0.2f, 1e-5f);

    source->rolloffMode = AudioRolloffMode::Linear;
    source->transform()->set_position({0, 0, 3});
    // Linear rolloff falls from full at minDistance to 0 at maxDistance: (5 - 3) / (5 - 1) = 0.5.
    // Unlike the logarithmic curve it ends in silence.
    EXPECT_NEAR(AudioSystem::Get().GainsOf(*source).left, 0.5f, 1e-5f);
    source->transform()->set_position({0, 0, 6});
    EXPECT_EQ(AudioSystem::Get().GainsOf(*source).left, 0.0f);

    source->set_spatialBlend(0.0f);   // 2D: the same everywhere
    EXPECT_NEAR(AudioSystem::Get().GainsOf(*source).left, 1.0f, 1e-6f);
}

TEST_F(AudioSourceTest, SpatialSoundPansTowardsTheSideItComesFrom) {
    GameObject* ears = scene.Create("Ears");
    ears->AddComponent<AudioListener>();
    AudioSource* source = MakeSource(scene, Level(1.0f, 1.0f));
    source->set_spatialBlend(1.0f);
    source->transform()->set_position({1, 0, 0});
    AudioSystem::StereoGain right = AudioSystem::Get().GainsOf(*source);
    EXPECT_GT(right.right, 0.9f);
    EXPECT_LT(right.left, 0.1f);
    // Turning the listener, with the source left in place, shows that panning follows the
    // listener's own axes and not the world's.
    ears->transform()->set_eulerAngles({0, 180, 0});   // turned round: now it is on the left
    AudioSystem::StereoGain left = AudioSystem::Get().GainsOf(*source);
    EXPECT_GT(left.left, 0.9f);
    EXPECT_LT(left.right, 0.1f);
}

TEST_F(AudioSourceTest, DeactivatingTheObjectStopsTheSourceAndPlayOnAwakeRestartsIt) {
    GameObject* go = scene.Create("Radio");
    // Deactivated before the source is added, so clip and loop are in place by the time activation
    // triggers playOnAwake.
    go->SetActive(false);
    auto* source = go->AddComponent<AudioSource>();
    source->clip = Level(3.0f);
    source->loop = true;
    go->SetActive(true);   // playOnAwake is on by default
    EXPECT_TRUE(source->isPlaying());
    scene.StepSeconds(1.0);
    go->SetActive(false);
    EXPECT_FALSE(source->isPlaying());
    // Deactivating stops the source instead of pausing it, so the next activation begins at 0.
    EXPECT_EQ(source->time(), 0.0f);
    EXPECT_EQ(MixFrames().PeakLeft(), 0.0f);
    scene.StepSeconds(1.0);
    go->SetActive(true);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(source->time(), 0.0f);

    source->set_enabled(false);
    EXPECT_FALSE(source->isPlaying());
    // A disabled source also leaves the system's list.
    EXPECT_TRUE(AudioSystem::Get().sources().empty());
}

TEST_F(AudioSourceTest, PlayOnAnInactiveObjectIsRefusedWithAWarning) {
    AudioSource* source = MakeSource(scene, Level(1.0f));
    source->gameObject()->SetActive(false);
    LogCapture log;
    source->Play();
    source->PlayOneShot(Level(1.0f));
    EXPECT_FALSE(source->isPlaying());
    // Play and PlayOneShot each log one warning.
    EXPECT_EQ(log.Count("disabled or its object is inactive"), 2u);
}

TEST_F(AudioSourceTest, ACopiedSourceKeepsItsSettingsButNotItsPlayback) {
    AudioSource* source = MakeSource(scene, Level(2.0f));
    source->set_volume(0.3f);
    source->loop = true;
    source->Play();
    scene.StepSeconds(0.5);
    // The original is half a second into its clip at this point. The copy takes over volume and
    // loop but begins stopped at 0.
    GameObject* copy = Instantiate(source->gameObject());
    auto* twin = copy->GetComponent<AudioSource>();
    ASSERT_NE(twin, nullptr);
    EXPECT_FLOAT_EQ(twin->volume(), 0.3f);
    EXPECT_TRUE(twin->loop);
    EXPECT_FALSE(twin->isPlaying());   // playOnAwake is off on the original
    EXPECT_EQ(twin->time(), 0.0f);
}
