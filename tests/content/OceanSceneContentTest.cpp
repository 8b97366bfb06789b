// The real ocean scene, built as the game builds it, checked for what it hands the player: the
// survival loop's sounds and damage flash, the ambience, the audio service with its pool, and
// sounds that are registered under their names and can be heard. A piece of content that is
// left unwired fails here rather than going unnoticed in play.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "content/Content.h"
#include "content/audio/GameSounds.h"
#include "content/hud/Hud.h"
#include "content/items/InventoryUi.h"
#include "engine/Engine.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/audio/AmbienceLoader.h"
#include "framework/audio/AudioService.h"
#include "framework/audio/AudioSourcePool.h"
#include "framework/audio/InventoryButtonAudio.h"
#include "items/ScreenMessage.h"
#include "items/UI_Inventory.h"
#include "persistence/FileManager.h"
#include "player/AttributeController.h"
#include "player/AttributeNames.h"
#include "player/Unit.h"
#include "tests/support/SceneFixture.h"

using namespace engine;
namespace SoundNames = content::SoundNames;

namespace {

float PeakOf(const AudioClip& clip) {
    float peak = 0.0f;
    for (float s : clip.data()) peak = std::max(peak, std::abs(s));
    return peak;
}

struct OceanScene : ::testing::Test {
    testing_support::SceneFixture scene;
    Unit* unit = nullptr;

    void SetUp() override {
        AmbienceLoader::ResetSources();
        std::string problem;
        ASSERT_TRUE(content::RegisterAll(problem)) << problem;
        ASSERT_TRUE(SceneManager::LoadSceneNow("Ocean"));
        // Two frames: every object has had its first frame and the drain its first run.
        scene.StepFrames(2);
        unit = FindObjectOfType<Unit>();
        ASSERT_NE(unit, nullptr);
    }

    AttributeController& Attributes() { return *unit->attributeController.get(); }
    Image* Flash() { return unit->hurtNotifier.get(); }
};

// A source the scene must give, and the registered clip it must carry (empty when the source
// gets its clip only as it plays).
struct SceneSound {
    const char* what;
    std::function<AudioSource*(Unit&)> source;
    std::string_view clip;
};

AudioSource* AmbienceDay(Unit&) {
    AmbienceLoader* loader = FindObjectOfType<AmbienceLoader>();
    return loader ? loader->Day.get() : nullptr;
}
AudioSource* AmbienceNight(Unit&) {
    AmbienceLoader* loader = FindObjectOfType<AmbienceLoader>();
    return loader ? loader->Night.get() : nullptr;
}
AudioSource* Music(Unit&) {
    AudioService* service = AudioService::GetInstance();
    return service ? service->_musicSource.get() : nullptr;
}

AudioSource* InventorySource(Unit&) {
    UI_Inventory* inventory = FindObjectOfType<UI_Inventory>();
    return inventory ? inventory->GetComponent<AudioSource>() : nullptr;
}
AudioSource* ButtonAudioSource(Unit&) {
    InventoryButtonAudio* audio = FindObjectOfType<InventoryButtonAudio>();
    return audio ? audio->source.get() : nullptr;
}

const SceneSound kSceneSounds[] = {
    {"the hurt sound", [](Unit& u) { return u.hurt.get(); }, SoundNames::Hurt},
    {"the low-health heartbeat", [](Unit& u) { return u.lowHp.get(); }, SoundNames::LowHp},
    {"the hunger growl", [](Unit& u) { return u.hungry.get(); }, SoundNames::Hungry},
    // On the raft the travel manager's location (-1) leaves the sources their own loops: the open
    // sea sounds like a small island.
    {"the day ambience", AmbienceDay, SoundNames::SmallDay},
    {"the night ambience", AmbienceNight, SoundNames::SmallNight},
    {"the music source", Music, {}},
    // The inventory plays its pickup and inventory-full clips on its own source, and the button
    // sounds of using, equipping and dropping on the source of InventoryButtonAudio.
    {"the inventory's source", InventorySource, {}},
    {"the inventory buttons' source", ButtonAudioSource, {}},
};

// Clips the game asks the registry for by name (the audio service's named sounds and the
// survival loop's), each of which must be there and audible.
const std::string_view kNamedClips[] = {
    SoundNames::Bag,  SoundNames::Craft, SoundNames::HoockThrow, SoundNames::Hurt,
    SoundNames::LowHp, SoundNames::Hungry, SoundNames::Eat,      SoundNames::Drink,
    SoundNames::Equip,
    content::kPickupSound, content::kInventoryFullSound,
};

}  // namespace

TEST_F(OceanScene, GivesEverySourceItsRegisteredAudibleClip) {
    for (const SceneSound& sound : kSceneSounds) {
        SCOPED_TRACE(sound.what);
        AudioSource* source = sound.source(*unit);
        ASSERT_NE(source, nullptr) << "not in the scene";
        EXPECT_TRUE(source->gameObject()->activeInHierarchy());
        if (sound.clip.empty()) continue;
        ASSERT_NE(source->clip, nullptr) << "no clip";
        EXPECT_EQ(source->clip, AudioClips::Get(sound.clip)) << "not the clip registered as " << sound.clip;
        EXPECT_GT(PeakOf(*source->clip), 0.1f) << "silent";
    }
}

TEST_F(OceanScene, RegistersEveryClipTheGameNamesAsAnAudibleSound) {
    for (std::string_view name : kNamedClips) {
        SCOPED_TRACE(std::string(name));
        ASSERT_TRUE(AudioClips::Has(name));
        EXPECT_GT(PeakOf(*AudioClips::Get(name)), 0.1f);
    }
}

TEST_F(OceanScene, RunsTheAudioServiceWithItsPoolAndPlaysTheAmbienceOfTheStartingHour) {
    ASSERT_NE(AudioService::GetInstance(), nullptr);
    ASSERT_NE(AudioSourcePool::GetInstance(), nullptr);
    EXPECT_EQ(AudioSourcePool::GetInstance()->freeCount(), AudioSourcePool::GetInstance()->_sourcePoolSize);

    AmbienceLoader* loader = FindObjectOfType<AmbienceLoader>();
    ASSERT_NE(loader, nullptr);
    AudioSource* chosen = loader->nightChosen() ? loader->Night.get() : loader->Day.get();
    AudioSource* other = loader->nightChosen() ? loader->Day.get() : loader->Night.get();
    EXPECT_TRUE(chosen->isPlaying());
    EXPECT_TRUE(chosen->loop);
    EXPECT_FLOAT_EQ(chosen->volume(), 1.0f);
    EXPECT_FALSE(other->isPlaying());
}

TEST_F(OceanScene, HasAFullScreenRedFlashOverTheWholeInterfaceThatLetsTapsThrough) {
    Image* flash = Flash();
    ASSERT_NE(flash, nullptr);
    EXPECT_EQ(flash->gameObject()->name(), content::kHurtFlash);
    Transform* canvas = flash->transform()->parent();
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(canvas->GetChild(canvas->childCount() - 1), flash->transform()) << "drawn last";
    auto* rect = flash->GetComponent<RectTransform>();
    ASSERT_NE(rect, nullptr);
    EXPECT_EQ(rect->anchorMin(), (Vector2{0, 0}));
    EXPECT_EQ(rect->anchorMax(), (Vector2{1, 1}));
    EXPECT_FALSE(flash->raycastTarget);
    EXPECT_GT(flash->color.x, 0.5f);
    EXPECT_LT(flash->color.y, 0.2f);
    EXPECT_LT(flash->color.z, 0.2f);
    EXPECT_FLOAT_EQ(flash->color.a, 0.0f) << "unseen until the player is hurt";
}

TEST_F(OceanScene, ABlowFlashesTheScreenRedAndPlaysTheHurtSound) {
    ASSERT_NE(Flash(), nullptr);
    ASSERT_NE(unit->hurt.get(), nullptr);
    ASSERT_TRUE(Attributes().AffectAttribute(AttributeNames::Health, -10.0f));
    EXPECT_TRUE(unit->hurt->isPlaying());

    std::vector<float> alphas;
    for (int frame = 0; frame < 14; ++frame) {
        scene.StepFrames(1);
        alphas.push_back(Flash()->color.a);
    }
    EXPECT_NEAR(*std::max_element(alphas.begin(), alphas.end()), 0.5f, 1e-5f);
    EXPECT_FLOAT_EQ(alphas.back(), 0.0f) << "gone again";
    EXPECT_FALSE(unit->isVisialize);
}

// Each survival warning: how to bring it about, and the source that must then be playing.
struct Warning {
    const char* what;
    std::string_view attribute;
    float value;
    engine::Ref<engine::AudioSource> Unit::*source;
};

TEST_F(OceanScene, LowHealthAndHungerAreHeard) {
    const Warning warnings[] = {
        {"health under 20 starts the heartbeat", AttributeNames::Health, 15.0f, &Unit::lowHp},
        {"food under 20 growls", AttributeNames::FoodSatiety, 15.0f, &Unit::hungry},
    };
    for (const Warning& warning : warnings) {
        SCOPED_TRACE(warning.what);
        AudioSource* source = (unit->*warning.source).get();
        ASSERT_NE(source, nullptr);
        EXPECT_FALSE(source->isPlaying()) << "silent while the player is well";
        ASSERT_TRUE(Attributes().SetValue(warning.attribute, warning.value));
        EXPECT_TRUE(source->isPlaying());
    }
}

TEST_F(OceanScene, AtLowHealthTheHeartbeatIsHeardAtEveryDrainStep) {
    // Each health notice under 20 stops a heartbeat that still plays and starts one that does
    // not: a beat shorter than the one-second step has ended by the next notice and starts again.
    ASSERT_TRUE(Attributes().SetValue(AttributeNames::Health, 19.0f));
    ASSERT_NE(unit->lowHp.get(), nullptr);
    ASSERT_NE(unit->lowHp->clip, nullptr);
    EXPECT_LT(unit->lowHp->clip->length(), 1.0f);
    int heard = 0;
    for (int second = 0; second < 3; ++second) {
        bool beat = false;
        for (int frame = 0; frame < 60; ++frame) {
            scene.StepFrames(1);
            beat = beat || unit->lowHp->isPlaying();
        }
        heard += beat ? 1 : 0;
    }
    EXPECT_EQ(heard, 3);
}

TEST_F(OceanScene, GivesTheInventoryItsPickupFullAndItemSounds) {
    UI_Inventory* inventory = FindObjectOfType<UI_Inventory>();
    ASSERT_NE(inventory, nullptr);
    EXPECT_EQ(inventory->pickupItemSound, AudioClips::Get(content::kPickupSound));
    EXPECT_EQ(inventory->fullSound, AudioClips::Get(content::kInventoryFullSound));

    InventoryButtonAudio* buttons = FindObjectOfType<InventoryButtonAudio>();
    ASSERT_NE(buttons, nullptr);
    EXPECT_EQ(buttons->inventory.get(), inventory);
    auto soundOf = [&](int id) -> AudioClipPtr {
        for (const ItemSound& s : buttons->itemSounds)
            if (s.id == id) return s.clip;
        return nullptr;
    };
    const struct {
        int id;
        std::string_view clip;
    } kCases[] = {
        {FixedItemIds::Water, SoundNames::Drink},
        {FixedItemIds::FishCatch, SoundNames::Eat},
        {FixedItemIds::CookedFood, SoundNames::Eat},
        {FixedItemIds::Spear, SoundNames::Equip},
        {FixedItemIds::FishingRod, SoundNames::Equip},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(soundOf(c.id), AudioClips::Get(c.clip));
    }
}

// A save file that exists but cannot be read is left alone and not saved over; the player is told
// so on screen, not only in the log.
TEST(OceanSceneSaves, SaysOnScreenWhenTheSavedGameCannotBeRead) {
    const std::filesystem::path stats = FileManager::PathOf(FileManager::PlayerStatsFile);
    std::filesystem::create_directories(stats.parent_path());
    std::filesystem::remove(stats);
    // A link to nowhere cannot be opened, even by root, and is not damage.
    std::filesystem::create_symlink(stats.parent_path() / "nowhere" / "PlayerStats.json", stats);
    FileManager::ForgetKept();   // the file changed behind its back
    {
        testing_support::SceneFixture scene;
        ScreenMessage::Reset();
        std::string problem;
        ASSERT_TRUE(content::RegisterAll(problem)) << problem;
        ASSERT_TRUE(SceneManager::LoadSceneNow("Ocean"));
        scene.StepFrames(2);
        EXPECT_NE(ScreenMessage::Shown().find("could not be read"), std::string::npos) << ScreenMessage::Shown();
        EXPECT_NE(ScreenMessage::Shown().find("PlayerStats.json"), std::string::npos) << ScreenMessage::Shown();
    }
    std::filesystem::remove(stats);
    FileManager::Clear();   // lifts the refusal for the rest of this process
}
