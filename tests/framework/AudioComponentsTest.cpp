/*
 * Checks two sound components: one plays a clip when an inventory event is posted, the other
 * starts the main theme at random on ten-second marks. The inventory tests post events and read
 * the clip and play state of the audio source. The theme test works out the starts from a seeded
 * random sequence, seeds again and compares them with what the component does in twenty simulated
 * minutes. That comparison holds only while the component draws as often and in the same order as
 * the advance calculation.
 */
#include <any>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/math/Random.h"
#include "framework/audio/InventoryButtonAudio.h"
#include "framework/audio/MainThemeController.h"
#include "framework/events/EventManagerGameObjectExtension.h"
#include "framework/events/EventNames.h"
#include "tests/support/SceneFixture.h"

using namespace engine;
using testing_support::SceneFixture;

namespace {
AudioClipPtr Clip(const char* name, float seconds = 0.5f) {
    return AudioClip::Create(name, std::vector<float>(static_cast<size_t>(seconds * 44100), 0.1f), 44100);
}
}  // namespace

TEST(InventoryButtonAudioTest, EachEventPicksTheItemsClipOrItsFallback) {
    SceneFixture scene;
    AudioClipPtr eat = Clip("eat"), hammer = Clip("hammer"), pick = Clip("pick");
    AudioClipPtr craft = Clip("defaultCraft"), grab = Clip("defaultGrab"), drop = Clip("drop");

    GameObject* object = scene.Create("Inventory");
    auto* source = object->AddComponent<AudioSource>();
    source->playOnAwake = false;
    auto* audio = object->AddComponent<InventoryButtonAudio>();
    audio->defaultCraft = craft;
    audio->defaultGrab = grab;
    audio->drop = drop;
    // After the id come the clips for consuming, crafting and grabbing, as the cases for item 7
    // show. Item 8 has an entry without clips and must be treated like an item with no entry.
    audio->itemSounds = {{7, eat, hammer, pick}, {8, nullptr, nullptr, nullptr}};
    scene.StepFrames(1);
    // The test never assigns this field: by the end of the first frame the component must have
    // found the source on its own object.
    ASSERT_EQ(audio->source.get(), source);

    struct Case { std::string_view event; std::any param; bool withDefaultGrab; AudioClipPtr expected; };
    // Crafting and grabbing fall back to a default clip, consuming does not: item 99 gives the
    // default on ITEM_CRAFT but silence on ITEM_CONSUME_EQUIP. In the last case the parameter
    // holds text instead of an int, and then even the fallback must stay silent.
    const std::vector<Case> cases = {
        {GameEvents::ITEM_DROP, {}, true, drop},
        {GameEvents::ITEM_CONSUME_EQUIP, 7, true, eat},
        {GameEvents::ITEM_CONSUME_EQUIP, 8, true, nullptr},    // an entry without a clip
        {GameEvents::ITEM_CONSUME_EQUIP, 99, true, nullptr},   // no entry
        {GameEvents::ITEM_CRAFT, 7, true, hammer},
        {GameEvents::ITEM_CRAFT, 8, true, craft},
        {GameEvents::ITEM_CRAFT, 99, true, craft},
        {GameEvents::ITEM_GRAB, 7, true, pick},
        {GameEvents::ITEM_GRAB, 8, true, grab},
        {GameEvents::ITEM_GRAB, 99, true, grab},
        {GameEvents::ITEM_GRAB, 99, false, nullptr},           // no default either
        {GameEvents::ITEM_GRAB, 7, false, pick},
        {GameEvents::ITEM_CRAFT, std::string("7"), true, nullptr},   // not an item id
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(std::string(c.event) + " case " + std::to_string(i));
        audio->defaultGrab = c.withDefaultGrab ? grab : nullptr;
        // Emptying the source lets a null clip afterwards prove that the event set nothing; a clip
        // left from the previous case would hide that.
        source->Stop();
        source->clip = nullptr;
        Post(nullptr, c.event, c.param);
        EXPECT_EQ(source->clip, c.expected);
        EXPECT_EQ(source->isPlaying(), c.expected != nullptr);
    }
}

TEST(InventoryButtonAudioTest, ANewSoundReplacesTheOneStillPlaying) {
    SceneFixture scene;
    GameObject* object = scene.Create("Inventory");
    object->AddComponent<AudioSource>()->playOnAwake = false;
    auto* audio = object->AddComponent<InventoryButtonAudio>();
    audio->drop = Clip("drop", 2.0f);
    audio->defaultCraft = Clip("craft", 2.0f);
    scene.StepFrames(1);

    Post(nullptr, GameEvents::ITEM_DROP);
    // Both clips last two seconds, so the drop sound is only half over when the next event
    // arrives. Item 3 has no entry, so that event takes the default craft clip.
    scene.StepSeconds(1.0);
    Post(nullptr, GameEvents::ITEM_CRAFT, 3);
    EXPECT_EQ(audio->source->clip, audio->defaultCraft);
    EXPECT_FLOAT_EQ(audio->source->time(), 0.0f);
    EXPECT_TRUE(audio->source->isPlaying());
}

// Every 10 seconds, unless the theme still plays, a draw of 0..99 above 90 starts it. The
// expected plays come from the same seeded draws, taken in advance.
TEST(MainThemeControllerTest, EveryTenSecondsATurnOfNineInAHundredWhileSilent) {
    struct Case { float clipSeconds; };
    const Case cases[] = {{0.5f}, {15.0f}};   // over before the next check, or still playing then
    for (const Case& c : cases) {
        SCOPED_TRACE(c.clipSeconds);
        SceneFixture scene;
        const uint32_t seed = 2024;
        // Nine of the hundred values, 91 to 99, start the theme, so 120 checks give about 11
        // starts with the short clip, well inside the bounds asserted below.
        const int checks = 120;

        Random::InitState(seed);
        std::vector<int> expectedPlays;   // the checks (1-based) at which the theme starts
        double playingUntil = -1;
        for (int check = 1; check <= checks; ++check) {
            double at = check * 10.0;
            // With the 15-second clip, a start at check 5 (50 s) plays until 65 s: check 6 at 60 s
            // is passed over and check 7 at 70 s draws again. A draw at check 6 would shift all
            // the later numbers.
            if (at < playingUntil) continue;   // still playing: no draw
            if (Random::Range(0, 100) > 90) {
                expectedPlays.push_back(check);
                playingUntil = at + c.clipSeconds;
            }
        }
        ASSERT_GE(expectedPlays.size(), 3u);   // the seed gives the test something to see
        ASSERT_LE(expectedPlays.size(), 30u);

        // The component must meet the sequence from its first number, so nothing that draws may
        // come between this line and the frames.
        Random::InitState(seed);
        GameObject* object = scene.Create("MainTheme");
        auto* source = object->AddComponent<AudioSource>();
        source->playOnAwake = false;
        source->clip = Clip("theme", c.clipSeconds);
        object->AddComponent<MainThemeController>();

        std::vector<int> plays;
        bool wasPlaying = false;
        // 600 frames are ten seconds; the 30 extra ones make sure the last check falls inside the
        // run.
        for (int frame = 1; frame <= checks * 600 + 30; ++frame) {
            scene.StepFrames(1);
            bool playing = source->isPlaying();
            // Only the change from silence to playing counts, so one long play is recorded once.
            if (playing && !wasPlaying) {
                // Starts fall on the 10-second marks after the first frame.
                EXPECT_NEAR((frame - 1) % 600, 0, 1) << frame;
                // Rounds to the nearest check: frame 601 gives 901 / 600 = 1, and frame 602 still
                // gives 1.
                plays.push_back((frame + 300) / 600);
            }
            wasPlaying = playing;
        }
        EXPECT_EQ(plays, expectedPlays);
    }
}
