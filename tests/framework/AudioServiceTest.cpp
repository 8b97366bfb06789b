/*
 * Checks the audio service: named sounds played through a fixed pool of sources, music on a source
 * of its own, and the settings that switch them and set their volume. Build puts the service tree
 * together and runs one frame; the tests then call the service, change settings through
 * ConfigurationService and read the sources. A name leads to its source only while its sound
 * lasts; afterwards the source goes back to the pool and the name must let go of it. The tests
 * therefore look at the service's names and the pool's counts together, since the two have to
 * agree.
 */
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "content/audio/AudioObjects.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/io/DataFolder.h"
#include "framework/audio/AudioService.h"
#include "framework/audio/AudioSourcePool.h"
#include "framework/services/ConfigurationService.h"
#include "framework/services/ServiceManager.h"
#include "tests/support/SceneFixture.h"

using namespace engine;
using testing_support::SceneFixture;

namespace {
// The length in samples is seconds * 44100, so 0.5 gives 22050. The tests choose lengths to have a
// sound over, or still playing, at a given moment.
AudioClipPtr Clip(const char* name, float seconds) {
    return AudioClip::Create(name, std::vector<float>(static_cast<size_t>(seconds * 44100), 0.1f), 44100);
}

// The service manager as the game builds it, with a fresh, empty preference store per test.
struct AudioServiceTest : ::testing::Test {
    SceneFixture scene;
    std::filesystem::path dir;
    GameObject* manager = nullptr;

    AudioServiceTest() {
        // The folder is named after the test, so a volume or switch stored by one test is not read
        // by another with a different name.
        dir = std::filesystem::temp_directory_path() /
              ("raft-audio-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir);
        // The redirect comes before the reset, so that the preferences start afresh in the test's
        // folder and the settings take their defaults.
        SetDataFolderOverride(dir);
        PlayerPrefs::ResetForTests();
    }
    ~AudioServiceTest() override {
        // Preferences are reset before the override is lifted, and the folder is deleted last,
        // when it is no longer the data folder.
        PlayerPrefs::ResetForTests();
        SetDataFolderOverride({});
        std::filesystem::remove_all(dir);
    }

    AudioService* Build() {
        manager = scene.Create("ServiceManager");
        GameObject* config = scene.Create("ConfigurationService", manager->transform());
        config->AddComponent<ConfigurationService>();
        content::BuildAudioServices(manager->transform());
        // Added last, when the settings and audio services already hang beneath the manager.
        manager->AddComponent<ServiceManager>();
        scene.StepFrames(1);   // the service registers with the settings before its first frame
        return AudioService::GetInstance();
    }
    static AudioSourcePool* Pool() { return AudioSourcePool::GetInstance(); }
    static ConfigurationService* Config() { return ConfigurationService::GetInstance(); }
};
}  // namespace

TEST_F(AudioServiceTest, TheSameNameTwiceWithinASecondRestartsOneSourceWhereItFirstPlayed) {
    AudioService* audio = Build();
    ASSERT_NE(audio, nullptr);
    ASSERT_NE(Pool(), nullptr);
    AudioClipPtr first = Clip("first", 2.0f), second = Clip("second", 2.0f);

    audio->PlaySound(true, "craft", false, first, {3, 0, 4});
    AudioSource* source = audio->SourceOf("craft");
    ASSERT_NE(source, nullptr);
    scene.StepFrames(30);
    // 30 frames are half a second, so the two-second clip is still playing when the name is used
    // again.
    EXPECT_NEAR(source->time(), 0.5f, 1e-3f);

    audio->PlaySound(true, "craft", false, second, {9, 9, 9});
    // The same pointer and a count of one show that the second call took no further source from
    // the pool.
    EXPECT_EQ(audio->SourceOf("craft"), source);
    EXPECT_EQ(Pool()->activeCount(), 1);
    EXPECT_EQ(source->clip, second);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_FLOAT_EQ(source->time(), 0.0f);
    const Vector3 at = source->transform()->position();
    // The position {9, 9, 9} of the second call is ignored: a restart changes the clip and the
    // time but leaves the source at 3 and 4.
    EXPECT_FLOAT_EQ(at.x, 3.0f);
    EXPECT_FLOAT_EQ(at.z, 4.0f);
}

TEST_F(AudioServiceTest, AFinishedNamedSoundIsReturnedAndTheNextPlayTakesAFreshSource) {
    AudioService* audio = Build();
    audio->PlaySound(true, "hoockthrow", false, Clip("throw", 0.5f), {1, 2, 3});
    AudioSource* first = audio->SourceOf("hoockthrow");
    ASSERT_NE(first, nullptr);

    scene.StepSeconds(1.0);
    // The half-second clip is over after one second. Nobody stopped it, so the service itself must
    // have noticed, dropped the name and returned the source.
    EXPECT_EQ(audio->SourceOf("hoockthrow"), nullptr);
    EXPECT_EQ(Pool()->activeCount(), 0);
    EXPECT_FALSE(first->gameObject()->activeSelf());
    // Returning also cleans the source up: its object is inactive, sits under the pool and has
    // lost the x of 1 it played at.
    EXPECT_EQ(first->transform()->parent(), Pool()->transform());
    EXPECT_FLOAT_EQ(first->transform()->localPosition().x, 0.0f);

    audio->PlaySound(true, "hoockthrow", false, Clip("throw", 0.5f));
    AudioSource* second = audio->SourceOf("hoockthrow");
    ASSERT_NE(second, nullptr);
    // The test does not ask whether this is the same source as before, only that the pool counts
    // it as in use.
    EXPECT_TRUE(Pool()->IsActive(second));
    EXPECT_TRUE(second->isPlaying());
    EXPECT_EQ(Pool()->activeCount(), 1);
}

TEST_F(AudioServiceTest, StoppingANameReturnsItsSourceAndAnUnknownNameIsIgnored) {
    AudioService* audio = Build();
    audio->PlaySound(true, "bag", true, Clip("bag", 1.0f));
    AudioSource* source = audio->SourceOf("bag");
    ASSERT_NE(source, nullptr);
    // A stop request needs no clip, so null is passed. A name that is not playing must leave the
    // other sounds alone.
    audio->PlaySound(false, "nothing", false, nullptr);
    EXPECT_TRUE(source->isPlaying());

    audio->PlaySound(false, "bag", false, nullptr);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(audio->SourceOf("bag"), nullptr);
    EXPECT_FALSE(Pool()->IsActive(source));
    // Being free again matters as much as being silent: a source not returned would shrink the
    // pool for good.
    EXPECT_EQ(Pool()->freeCount(), 10);
}

TEST_F(AudioServiceTest, MusicFollowsTheMusicStateAndVolume) {
    AudioService* audio = Build();
    AudioSource* music = audio->_musicSource.get();
    ASSERT_NE(music, nullptr);
    // Music has an object of its own because switching music off deactivates that object. On the
    // service's object this would put the service to sleep as well.
    EXPECT_NE(music->gameObject(), audio->gameObject());
    EXPECT_FLOAT_EQ(music->volume(), 0.15f);   // delivered when the service registered

    Config()->set_MusciStatus(false);
    EXPECT_FALSE(music->gameObject()->activeSelf());
    EXPECT_TRUE(audio->isActiveAndEnabled());

    LogCapture log;
    audio->_menuTheme = Clip("theme", 5.0f);
    audio->PlayMenuTheme();   // kept for later, without complaints about an inactive source
    EXPECT_FALSE(music->isPlaying());
    EXPECT_FALSE(log.Contains("inactive"));

    // Switching music on again must start the theme requested while it was off, without a second
    // call.
    Config()->set_MusciStatus(true);
    EXPECT_TRUE(music->gameObject()->activeSelf());
    EXPECT_TRUE(music->isPlaying());
    EXPECT_EQ(music->clip, audio->_menuTheme);

    Config()->set_MusicVolume(0.4f);
    EXPECT_FLOAT_EQ(music->volume(), 0.4f);
}

TEST_F(AudioServiceTest, SoundtracksByIndex) {
    AudioService* audio = Build();
    audio->_menuTheme = Clip("theme", 1.0f);
    audio->_soundTrack1 = Clip("one", 1.0f);
    audio->_soundTrack2 = Clip("two", 1.0f);
    struct Case { int index; AudioClipPtr expected; };
    // Index 0 and 1 choose the two tracks; the other values tried, 2 and -1, fall back to the menu
    // theme.
    const Case cases[] = {{0, audio->_soundTrack1}, {1, audio->_soundTrack2}, {2, audio->_menuTheme},
                          {-1, audio->_menuTheme}};
    AudioSource* music = audio->_musicSource.get();
    for (const Case& c : cases) {
        // Stopping the source and clearing loop first makes each case prove that the call itself
        // starts the music and turns looping on.
        music->Stop();
        music->loop = false;
        audio->PlaySoundtrack(c.index);
        EXPECT_EQ(music->clip, c.expected) << c.index;
        EXPECT_TRUE(music->loop) << c.index;
        EXPECT_TRUE(music->isPlaying()) << c.index;
    }
    // Without an index the first track plays.
    audio->PlaySoundtrack();
    EXPECT_EQ(music->clip, audio->_soundTrack1);
    audio->PlayMenuTheme();
    EXPECT_EQ(music->clip, audio->_menuTheme);
}

TEST_F(AudioServiceTest, TheSoundVolumeReachesAllTenPooledSources) {
    Build();
    ASSERT_EQ(Pool()->sources().size(), 10u);
    // No sound has been played, so the volume must reach idle sources too; a sound started later
    // then has the right volume from its first sample.
    for (const auto& s : Pool()->sources()) EXPECT_FLOAT_EQ(s->volume(), 0.8f);   // the default, at once

    Config()->set_SoundsVolume(0.5f);
    for (const auto& s : Pool()->sources()) EXPECT_FLOAT_EQ(s->volume(), 0.5f);
}

TEST_F(AudioServiceTest, WhileSoundsAreDisabledPlayAndStopRequestsAreIgnored) {
    AudioService* audio = Build();
    audio->PlaySound(true, "loop", true, Clip("loop", 1.0f));
    AudioSource* looping = audio->SourceOf("loop");
    ASSERT_NE(looping, nullptr);

    Config()->set_SoundStatus(false);
    EXPECT_FALSE(audio->soundsEnabled());
    // With sounds disabled even a stop is ignored, so the loop plays on and keeps its name and its
    // source.
    audio->PlaySound(false, "loop", false, nullptr);
    audio->PlaySound(true, "craft", false, Clip("craft", 1.0f));
    scene.StepSeconds(2.0);
    // The clip lasts one second and two have passed, so it is looping that keeps it alive.
    EXPECT_TRUE(looping->isPlaying());
    EXPECT_EQ(audio->SourceOf("loop"), looping);
    EXPECT_EQ(audio->SourceOf("craft"), nullptr);
    EXPECT_EQ(Pool()->activeCount(), 1);

    Config()->set_SoundStatus(true);
    // The loop is still known by its name, so once sounds are enabled again a stop reaches it.
    audio->PlaySound(false, "loop", false, nullptr);
    EXPECT_FALSE(looping->isPlaying());
}

TEST_F(AudioServiceTest, ThePoolIsNeverExceeded) {
    AudioService* audio = Build();
    LogCapture log;
    // Twelve names without a frame in between: the first ten take all the sources, and "sound 10"
    // and "sound 11" are refused with one log message each.
    for (int i = 0; i < 12; ++i) audio->PlaySound(true, "sound " + std::to_string(i), false, Clip("long", 3.0f));

    EXPECT_EQ(Pool()->activeCount(), 10);
    EXPECT_EQ(Pool()->freeCount(), 0);
    EXPECT_EQ(Pool()->sources().size(), 10u);
    // Playing sources stay children of the pool, and no extra one is made for the two refused
    // names.
    EXPECT_EQ(Pool()->transform()->childCount(), 10);
    EXPECT_EQ(audio->SourceOf("sound 10"), nullptr);
    EXPECT_EQ(audio->SourceOf("sound 11"), nullptr);
    EXPECT_EQ(log.Count("audio sources are in use"), 2u);

    // Once the sounds are over, all ten come back and serve again.
    scene.StepSeconds(4.0);
    EXPECT_EQ(Pool()->freeCount(), 10);
    // A name refused earlier is not blocked and gets a source as soon as one is free.
    audio->PlaySound(true, "sound 11", false, Clip("short", 1.0f));
    EXPECT_NE(audio->SourceOf("sound 11"), nullptr);
}

TEST_F(AudioServiceTest, AFinishedNameNeverTakesOverTheSoundThatReusesItsSource) {
    // A pool of one: the finished name's source is the only one, and goes to the next name.
    manager = scene.Create("ServiceManager");
    scene.Create("ConfigurationService", manager->transform())->AddComponent<ConfigurationService>();
    GameObject* serviceObject = scene.Create("AudioService", manager->transform());
    AudioService* audio = serviceObject->AddComponent<AudioService>();
    GameObject* poolObject = scene.Create("AudioSourcePool", manager->transform());
    // The object stays inactive until the size is set; an active one could fill the pool at its
    // default size first. The assertion below confirms that one source was made.
    poolObject->SetActive(false);
    poolObject->AddComponent<AudioSourcePool>()->_sourcePoolSize = 1;
    manager->AddComponent<ServiceManager>();
    scene.StepFrames(1);
    ASSERT_EQ(Pool()->sources().size(), 1u);

    audio->PlaySound(true, "craft", false, Clip("craft", 0.2f));
    // The 0.2-second sound is over by now, so its source is free for the next name.
    scene.StepSeconds(0.5);
    AudioClipPtr bag = Clip("bag", 3.0f);
    audio->PlaySound(true, "bag", false, bag);
    AudioSource* shared = audio->SourceOf("bag");
    ASSERT_NE(shared, nullptr);

    LogCapture log;
    // "craft" asks again while "bag" holds the source that "craft" once had. If the old link were
    // kept, this call would restart that source with the wrong clip; instead it must be refused
    // like a request to a full pool.
    audio->PlaySound(true, "craft", false, Clip("craft", 0.2f));
    EXPECT_EQ(audio->SourceOf("craft"), nullptr);
    EXPECT_TRUE(log.Contains("audio sources are in use"));
    EXPECT_EQ(shared->clip, bag);
    EXPECT_TRUE(shared->isPlaying());
}
