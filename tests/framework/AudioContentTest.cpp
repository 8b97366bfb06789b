/*
 * Checks the game's registered sounds and the objects that are built to play them. The fixture
 * redirects the data folder to a temporary one and registers the sounds; the tests then look clips
 * up by name and compare them with those held by the built components. Manager puts together the
 * tree of services, and a frame is stepped before their instances are asked for. Preferences,
 * registered clips and the loader's overrides are shared between tests, which is why the fixture
 * resets or registers them each time.
 */
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "content/audio/AudioObjects.h"
#include "content/audio/GameSounds.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/io/DataFolder.h"
#include "framework/audio/AmbienceLoader.h"
#include "framework/audio/AudioService.h"
#include "framework/audio/AudioSourcePool.h"
#include "framework/audio/InventoryButtonAudio.h"
#include "framework/audio/MainThemeController.h"
#include "framework/services/ConfigurationService.h"
#include "framework/services/ServiceManager.h"
#include "tests/support/SceneFixture.h"

using namespace engine;
using testing_support::SceneFixture;

namespace {
struct AudioContentTest : ::testing::Test {
    SceneFixture scene;
    std::filesystem::path dir;
    AudioContentTest() {
        // The name of the test is part of the folder name, so differently named tests do not share
        // stored preferences.
        dir = std::filesystem::temp_directory_path() /
              ("raft-audio-content-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Leftovers of an earlier run go first. The data folder is redirected before the
        // preferences are reset, so the reset takes place with the test's folder in force.
        std::filesystem::remove_all(dir);
        SetDataFolderOverride(dir);
        PlayerPrefs::ResetForTests();
        content::RegisterSounds();
        AmbienceLoader::ResetSources();
    }
    ~AudioContentTest() override {
        // The preferences are reset while the override still stands; only then is the override
        // lifted and the folder deleted.
        PlayerPrefs::ResetForTests();
        SetDataFolderOverride({});
        std::filesystem::remove_all(dir);
    }
    // The services are made as children first and ServiceManager is added last, so they are in
    // place when it arrives. A second call builds a second, separate tree.
    GameObject* Manager() {
        GameObject* manager = scene.Create("ServiceManager");
        scene.Create("ConfigurationService", manager->transform())->AddComponent<ConfigurationService>();
        content::BuildAudioServices(manager->transform());
        manager->AddComponent<ServiceManager>();
        return manager;
    }
};
}  // namespace

TEST_F(AudioContentTest, EverySoundIsRegisteredShortAndAudible) {
    for (std::string_view name : content::SoundNames::All) {
        SCOPED_TRACE(std::string(name));
        // A missing name ends the test here, before the clip is dereferenced.
        ASSERT_TRUE(AudioClips::Has(name));
        AudioClipPtr clip = AudioClips::Get(name);
        EXPECT_EQ(clip->name(), name);
        EXPECT_GT(clip->length(), 0.05f);
        EXPECT_LT(clip->length(), 20.0f);
        float peak = 0;
        // Absolute values let a negative swing count too. The peak must be loud enough to hear,
        // yet stay within full scale.
        for (float s : clip->data()) peak = std::max(peak, std::abs(s));
        EXPECT_GT(peak, 0.1f);
        EXPECT_LE(peak, 1.0f);
    }
    for (std::string_view name : {content::SoundNames::DesertDay, content::SoundNames::SmallNight,
                                  content::SoundNames::RockyDay, content::SoundNames::BigNight})
        EXPECT_NEAR(AudioClips::Get(name)->length(), content::kAmbienceLoopSeconds, 1e-3f) << name;

    // Made once: a second registration keeps the clips already made.
    AudioClipPtr bag = AudioClips::Get(content::SoundNames::Bag);
    content::RegisterSounds();
    // The same pointer as before means that components already holding the clip and later lookups
    // still share one object.
    EXPECT_EQ(AudioClips::Get(content::SoundNames::Bag), bag);
}

TEST_F(AudioContentTest, TheServiceManagerCarriesTheAudioServiceAndThePool) {
    GameObject* manager = Manager();
    scene.StepFrames(1);
    auto* audio = manager->GetComponent<ServiceManager>()->GetService<AudioService>();
    ASSERT_NE(audio, nullptr);
    // The manager's lookup and the static instance must lead to the same object, or callers would
    // talk to two services.
    EXPECT_EQ(audio, AudioService::GetInstance());
    EXPECT_EQ(audio->_menuTheme, AudioClips::Get("MenuTheme"));
    EXPECT_EQ(audio->_soundTrack1, AudioClips::Get("SoundTrack1"));
    EXPECT_EQ(audio->_soundTrack2, AudioClips::Get("SoundTrack2"));
    ASSERT_NE(audio->_musicSource.get(), nullptr);
    ASSERT_NE(AudioSourcePool::GetInstance(), nullptr);
    EXPECT_EQ(AudioSourcePool::GetInstance()->transform()->parent(), manager->transform());
    // No sound has been asked for yet, so the whole pool must still be free.
    EXPECT_EQ(AudioSourcePool::GetInstance()->freeCount(), 10);

    audio->PlaySoundtrack();
    EXPECT_TRUE(audio->_musicSource->isPlaying());
    audio->PlaySound(true, "craft", false, AudioClips::Get("craft"), {1, 0, 1});
    ASSERT_NE(audio->SourceOf("craft"), nullptr);
    EXPECT_TRUE(audio->SourceOf("craft")->isPlaying());
}

TEST_F(AudioContentTest, BuiltUnderTheLiveManagerTheServicesWakeAtOnce) {
    GameObject* manager = scene.Create("ServiceManager");
    scene.Create("ConfigurationService", manager->transform())->AddComponent<ConfigurationService>();
    manager->AddComponent<ServiceManager>();
    // The reverse of Manager(): ServiceManager is already at work when the audio services are
    // built beneath it. After one frame they must be ready all the same.
    content::BuildAudioServices(manager->transform());
    scene.StepFrames(1);
    ASSERT_NE(AudioService::GetInstance(), nullptr);
    EXPECT_EQ(AudioSourcePool::GetInstance()->freeCount(), 10);
}

TEST_F(AudioContentTest, ALaterScenesSecondManagerLeavesItsAudioServicesAsleep) {
    Manager();
    scene.StepFrames(1);
    AudioService* first = AudioService::GetInstance();
    AudioSourcePool* firstPool = AudioSourcePool::GetInstance();

    Manager();
    scene.StepFrames(1);
    // Both pointers were taken before the second tree existed, so finding them unchanged shows
    // that it replaced neither instance.
    EXPECT_EQ(AudioService::GetInstance(), first);
    EXPECT_EQ(AudioSourcePool::GetInstance(), firstPool);
}

TEST_F(AudioContentTest, TheSceneSoundObjectsCarryTheirClips) {
    GameObject* ambience = content::BuildAmbience();
    auto* loader = ambience->GetComponent<AmbienceLoader>();
    ASSERT_NE(loader, nullptr);
    // No frame has run yet, so the clips must have been assigned while building.
    EXPECT_EQ(loader->BigNight, AudioClips::Get("BigNight"));
    ASSERT_NE(loader->Day.get(), nullptr);
    EXPECT_TRUE(loader->Day->loop);
    // Set before the first frame, in which the loader gives its sources their clips; location 4
    // takes the rocky pair.
    AmbienceLoader::locationSource = [] { return std::optional<int>(4); };
    scene.StepFrames(1);
    EXPECT_EQ(loader->Day->clip, AudioClips::Get("RockyDay"));
    EXPECT_TRUE(loader->Day->isPlaying());   // no clock: the record's default hour 7 is day
    // The fixture clears the overrides only in its constructor, so the test removes its own;
    // otherwise location 4 would stay set after it.
    AmbienceLoader::ResetSources();

    GameObject* inventory = scene.Create("Inventory");
    content::AddInventoryButtonAudio(inventory);
    auto* buttons = inventory->GetComponent<InventoryButtonAudio>();
    ASSERT_NE(buttons, nullptr);
    EXPECT_EQ(buttons->drop, AudioClips::Get("drop"));
    EXPECT_EQ(buttons->defaultCraft, AudioClips::Get("defaultCraft"));
    EXPECT_EQ(buttons->defaultGrab, AudioClips::Get("defaultGrab"));

    GameObject* theme = content::BuildMainTheme();
    // No frame is stepped after building, so the source and its clip must be there at once.
    EXPECT_EQ(theme->GetComponent<MainThemeController>()->source->clip, AudioClips::Get("MenuTheme"));
}

TEST_F(AudioContentTest, TheMenuThemeIsAShortAudibleTuneThatEndsWithoutAClick) {
    AudioClipPtr theme = AudioClips::Get("MenuTheme");
    ASSERT_NE(theme, nullptr);
    const std::vector<float>& s = theme->data();
    // Calling back() below needs at least one sample.
    ASSERT_FALSE(s.empty());
    EXPECT_GT(theme->length(), 4.0f);
    EXPECT_LT(theme->length(), 12.0f);
    float peak = 0;
    for (float x : s) peak = std::max(peak, std::fabs(x));
    EXPECT_GT(peak, 0.3f);
    EXPECT_LE(peak, 1.0f);
    // A tune that stops far from zero jumps to silence and is heard as a click; below 0.05 that
    // jump is small.
    EXPECT_LT(std::fabs(s.back()), 0.05f);
}
