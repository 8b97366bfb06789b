// Item templates, bunches, consume effects, blueprints and the item spawner.
#include <gtest/gtest.h>

#include <set>

#include "engine/Engine.h"
#include "items/ItemBunch.h"
#include "items/UI_Item.h"
#include "items/UI_ItemActivate.h"
#include "items/UI_ItemSpawner.h"
#include "items/UI_ItemsBunch.h"
#include "items/UI_ItemsList.h"
#include "tests/support/SceneFixture.h"

using namespace engine;

// The arguments are the item id, the lower end and the upper end of the count.
TEST(ItemBunch, CountsAreDrawnFromTheLowerEndUpToButNotIncludingTheUpperEnd) {
    testing_support::SceneFixture scene;
    // Equal ends leave no range to draw from, so the count is that number itself. Other tests rely
    // on this when they write records such as (3, 2, 2) for a fixed count.
    EXPECT_EQ(ItemBunch(8, 1, 1).ItemCount(), 1);
    std::set<int> seen;
    // Each new ItemBunch draws its own count. Two hundred draws make it practically certain that
    // both 2 and 3 turn up, and 4 would show in the set if the upper end could be drawn.
    for (int i = 0; i < 200; ++i) seen.insert(ItemBunch(5, 2, 4).ItemCount());
    EXPECT_EQ(seen, (std::set<int>{2, 3}));
    EXPECT_EQ(ItemBunch(5, 2, 4).ItemID(), 5);
}

TEST(ItemBunch, ABunchMadeAtRunTimeReports1000AndDesignerIdsAreShifted) {
    testing_support::SceneFixture scene;
    // Added to an active object with no id set, so ID() is the bare offset of 1000.
    auto* made = scene.Create("Catch")->AddComponent<UI_ItemsBunch>();
    EXPECT_EQ(made->ID(), 1000);
    EXPECT_TRUE(made->Items.empty());

    GameObject* box = scene.Create("Box");
    // The box stays inactive until id and bunches are set, because the component reads the records
    // when it wakes. ID() then adds the offset: 99 + 1000 = 1099.
    box->SetActive(false);
    auto* designed = box->AddComponent<UI_ItemsBunch>();
    designed->id = 99;
    designed->bunches = {ItemBunch(3, 2, 2)};
    box->SetActive(true);
    EXPECT_EQ(designed->ID(), 1099);
    EXPECT_EQ(designed->CountOf(3), 2);
}

TEST(ItemBunch, AddingRecordsDrawsAgainKeepsListOrderAndMergesARepeatedId) {
    testing_support::SceneFixture scene;
    auto* bunch = scene.Create("Loot")->AddComponent<UI_ItemsBunch>();
    // Item 4 comes first with 3, then item 1 with 2, then item 4 again with 1. The repeat is added
    // to the existing pair, 3 + 1 = 4, so two pairs remain in the order of first appearance.
    bunch->AddBunch({ItemBunch(4, 3, 3), ItemBunch(1, 2, 2), ItemBunch(4, 1, 1)});
    ASSERT_EQ(bunch->Items.size(), 2u);
    EXPECT_EQ(bunch->Items[0], std::make_pair(4, 4));
    EXPECT_EQ(bunch->Items[1], std::make_pair(1, 2));
    // One call takes one unit, so item 4 goes from 4 to 3.
    bunch->DecreaseItemsAmout(4);
    bunch->DecreaseItemsAmout(77);   // not held: nothing
    EXPECT_EQ(bunch->CountOf(4), 3);
    EXPECT_EQ(bunch->CountOf(77), 0);
}

TEST(ConsumeEffect, EntriesNameAStatAndANumber) {
    // An entry is a stat name, an underscore and a number. The attribute is the name the stat has
    // elsewhere, so Water becomes WaterSatiety while Health keeps its name.
    struct Case {
        const char* entry;
        const char* attribute;   // nullptr: no effect
        float value;
    };
    // A sign and a decimal point are accepted. An unknown stat, a missing or empty number,
    // trailing letters, lower case, a decimal comma or nan voids the whole entry rather than
    // giving a partial effect.
    const Case cases[] = {
        {"Water_25", "WaterSatiety", 25.0f}, {"Health_-10", "Health", -10.0f}, {"Food_7.5", "FoodSatiety", 7.5f},
        {"Air_+3", "AirSupply", 3.0f},       {"Coins_5", "Coins", 5.0f},       {"Stamina_3", nullptr, 0},
        {"Water", nullptr, 0},               {"Water_", nullptr, 0},           {"Water_2x", nullptr, 0},
        {"water_5", nullptr, 0},             {"Water_1,5", nullptr, 0},        {"Food_nan", nullptr, 0},
    };
    for (const Case& c : cases) {
        auto effect = UI_Item::ParseConsumeEffect(c.entry);
        if (!c.attribute) {
            EXPECT_FALSE(effect.has_value()) << c.entry;
            continue;
        }
        // ASSERT leaves the test here, since reading through an empty optional below would be
        // undefined.
        ASSERT_TRUE(effect.has_value()) << c.entry;
        EXPECT_EQ(effect->attribute, c.attribute) << c.entry;
        EXPECT_FLOAT_EQ(effect->value, c.value) << c.entry;
    }
}

TEST(ItemBunch, RecordsThatGiveNothingAreSkippedWithALogLine) {
    testing_support::SceneFixture scene;
    LogCapture log;
    auto* bunch = scene.Create("Catch")->AddComponent<UI_ItemsBunch>();
    // Only the first record gives anything. A count of 0, a negative id and a negative count are
    // each passed over with a log line of their own, and the good record is kept.
    bunch->AddBunch({ItemBunch(4, 2, 2), ItemBunch(5, 0, 0), ItemBunch(-1, 3, 3), ItemBunch(6, -2, -2)});
    EXPECT_EQ(bunch->Items, (std::vector<std::pair<int, int>>{{4, 2}}));
    EXPECT_TRUE(log.Contains("skipped a record of item 5 with a count of 0"));
    EXPECT_TRUE(log.Contains("skipped a record of item -1"));
    EXPECT_TRUE(log.Contains("skipped a record of item 6 with a count of -2"));
}

TEST(ItemActivate, UsingABlueprintShowsTheRecipeItUnlocks) {
    testing_support::SceneFixture scene;
    GameObject* root = scene.Create("Tidewell");
    auto* list = root->AddComponent<UI_ItemsList>();
    auto* activate = root->AddComponent<UI_ItemActivate>();
    GameObject* templates = scene.Create("Templates");
    // The templates hang under an inactive parent, so they serve as data for the list without
    // running in the scene.
    templates->SetActive(false);
    auto* plain = scene.Create("Plank", templates->transform())->AddComponent<UI_Item>();
    auto* blueprint = scene.Create("Plan", templates->transform())->AddComponent<UI_Item>();
    blueprint->itemID = 1;
    blueprint->isBlueprint = true;
    GameObject* recipe = scene.Create("Recipe entry");
    recipe->SetActive(false);
    blueprint->blueprintUnlock = recipe;
    // ActivateItem picks from this list: 0 is the plain item and 1 the blueprint, in line with its
    // itemID.
    list->allItems = {plain, blueprint};

    // A plain item unlocks nothing, so the recipe entry must still be hidden after this call and
    // the next.
    activate->ActivateItem(0);
    activate->ActivateItem(7);   // outside the catalogue: nothing
    EXPECT_FALSE(recipe->activeSelf());
    activate->ActivateItem(1, "Normal", 0);
    EXPECT_TRUE(recipe->activeSelf());
}

namespace {
// Holds eight templates whose list index equals their id, so a spawned itemID tells which one was
// picked. The spawner is left inactive; a test that needs its frame loop activates it after
// changing the settings.
struct SpawnerScene : testing_support::SceneFixture {
    SpawnerScene() {
        GameObject* templates = Create("Templates");
        templates->SetActive(false);
        GameObject* root = Create("Tidewell");
        list = root->AddComponent<UI_ItemsList>();
        for (int id = 0; id < 8; ++id) {
            auto* item = Create("item" + std::to_string(id), templates->transform())->AddComponent<UI_Item>();
            item->itemID = id;
            list->allItems.emplace_back(item);
        }
        spot = Create("Spot");
        spot->transform()->set_position({3, 0, 4});
        GameObject* s = Create("Spawner");
        s->SetActive(false);
        spawner = s->AddComponent<UI_ItemSpawner>();
        spawner->itemList = list;
        spawner->spawnPos = spot->transform();
        spawner->possibleItems = {4, 7};
        // The chances are thresholds paired by index with possibleItems: a draw of 0 to 30 gives
        // item 4, and 31 to 100 gives item 7.
        spawner->chanceOfItems = {30, 100};
        // Equal limits fix the wait at two seconds, so stepping 2.1 seconds is sure to pass it.
        spawner->minSpawnDelay = spawner->maxSpawnDelay = 2.0f;
    }
    // Gives -1 when nothing is spawned, which no template uses as its id.
    int SpawnedId() const {
        GameObject* go = spawner->spawnedObj.get();
        return go ? go->GetComponent<UI_Item>()->itemID : -1;
    }
    UI_ItemsList* list = nullptr;
    GameObject* spot = nullptr;
    UI_ItemSpawner* spawner = nullptr;
};
}  // namespace

TEST(ItemSpawner, ThresholdsAreCumulativeAndTheFirstThatReachesTheDrawWins) {
    struct Case {
        std::vector<int> chances;
        int draw, index;
    };
    // A draw equal to a threshold still counts: 30 picks index 0 and 31 moves on to 1. A draw
    // above the last threshold, or an empty list, gives -1. With {50, 50} the second entry can't
    // win, because the first already reaches every draw it could.
    const Case cases[] = {{{30, 100}, 30, 0}, {{30, 100}, 31, 1}, {{30, 100}, 0, 0},
                          {{30}, 50, -1},     {{}, 0, -1},        {{50, 50}, 50, 0}};
    for (const Case& c : cases) EXPECT_EQ(UI_ItemSpawner::PickIndex(c.chances, c.draw), c.index) << c.draw;
}

TEST(ItemSpawner, ADrawSpawnsThePickedTemplateAtTheSpot) {
    SpawnerScene scene;
    // The draw is passed in, so the result doesn't depend on chance. The spawner is still
    // inactive, and Spawn works without its frame loop.
    scene.spawner->Spawn(30);
    EXPECT_EQ(scene.SpawnedId(), 4);
    EXPECT_EQ(scene.spawner->spawnedObj->transform()->position(), Vector3(3, 0, 4));
    scene.spawner->Spawn(31);
    EXPECT_EQ(scene.SpawnedId(), 7);
}

TEST(ItemSpawner, NothingSpawnedMeansANewWaitOnTheNextFrameAndATakenItemIsReplaced) {
    SpawnerScene scene;
    // A single threshold of 30 leaves draws above it without an item, so the later Spawn(50) gives
    // nothing.
    scene.spawner->chanceOfItems = {30};
    scene.spawner->spawnPos->gameObject()->SetActive(true);
    scene.spawner->gameObject()->SetActive(true);
    scene.StepFrames(1);
    EXPECT_TRUE(scene.spawner->cooldown);
    scene.spawner->Spawn(50);
    EXPECT_FALSE(scene.spawner->spawnedObj);

    // With thresholds that always pick, an item appears after the wait and comes back once taken.
    scene.spawner->chanceOfItems = {100, 100};
    scene.StepSeconds(2.1);
    ASSERT_TRUE(scene.spawner->spawnedObj);
    EXPECT_FALSE(scene.spawner->cooldown);
    // Destroying the object stands for the player taking it. Two frames leave time for the
    // reference to become empty and for the spawner to notice and start a new wait.
    Destroy(scene.spawner->spawnedObj.get());
    scene.StepFrames(2);
    EXPECT_TRUE(scene.spawner->cooldown);
    scene.StepSeconds(2.1);
    EXPECT_TRUE(scene.spawner->spawnedObj);
}
