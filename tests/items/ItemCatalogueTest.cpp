// The designers' catalogue: the shipped file loads, and a broken entry is refused with a reason
// that names it.
#include <gtest/gtest.h>

#include <algorithm>
#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>

#include <unistd.h>

#include <nlohmann/json.hpp>

#include "content/Content.h"
#include "content/items/ItemContent.h"
#include "content/player/AttributeAssets.h"
#include "content/tutorial/TutorialContent.h"
#include "crafting/CraftingQueue.h"
#include "engine/Engine.h"
#include "engine/io/Files.h"
#include "items/ItemCatalogue.h"
#include "items/UI_ItemsBunch.h"
#include "items/UI_Item.h"
#include "items/UI_ItemsList.h"
#include "tests/items/CommaLocale.h"
#include "tests/support/SceneFixture.h"
#include "tutorial/TutorialController.h"
#include "tutorial/quests/QuestSingles.h"

using nlohmann::json;

namespace {
// Reads and parses the file anew on each call, so a caller may edit its copy freely. A non-void
// function cannot use ASSERT, so an unreadable file records a failure and yields an empty object;
// text that is not JSON makes json::parse throw.
json ShippedCatalogue() {
    auto text = engine::ReadFile(content::ContentDataFolder() / "items.json");
    EXPECT_TRUE(text.has_value());
    return json::parse(text ? *text : std::string("{}"));
}
}  // namespace

using items_test::CommaLocale;

// Switches the process to a locale whose decimal sign is a comma, then checks that both the effect
// parser and the whole catalogue still take "7.5" as seven and a half and refuse "1,5".
// Locale-aware number functions would do the reverse.
TEST(ConsumeEffect, NumbersAreReadWithAFullStopWhateverTheLocale) {
    CommaLocale comma;
    if (comma.name().empty()) GTEST_SKIP() << "no locale with a decimal comma is installed";
    // Proves the comma is really in force. Without this the checks below could pass under a
    // full-stop locale and show nothing.
    ASSERT_EQ(std::localeconv()->decimal_point[0], ',');
    auto half = UI_Item::ParseConsumeEffect("Food_7.5");
    ASSERT_TRUE(half.has_value());
    EXPECT_FLOAT_EQ(half->value, 7.5f);
    // The comma form must be refused outright. Reading up to the comma would turn 1.5 into 1
    // without a word.
    EXPECT_FALSE(UI_Item::ParseConsumeEffect("Water_1,5").has_value());
    // The catalogue reads its numbers, and checks its consume entries, the same way.
    json j = ShippedCatalogue();
    // The braces make a JSON array with one string, the shape this field has in the file. Both 7.5
    // and 12.25 are exact in binary, so the comparisons do not hang on rounding.
    j["items"][11]["statsToEditOnConsume"] = {"Food_12.25"};
    ItemCatalogueData data;
    std::string problem;
    ASSERT_TRUE(ParseItemCatalogue(j.dump(), data, problem)) << problem;
    // The expected weight comes from the same JSON value that was dumped, so the check survives a
    // rebalanced plank and only fails if writing or reading the number went wrong.
    EXPECT_FLOAT_EQ(data.items[0].itemWeight, j["items"][0]["itemWeight"].get<float>());
    EXPECT_FLOAT_EQ(UI_Item::ParseConsumeEffect(data.items[11].statsToEditOnConsume[0])->value, 12.25f);
    j["items"][11]["statsToEditOnConsume"] = {"Food_12,25"};
    // Here data still holds the result of the successful parse above, so only the return value and
    // the message say anything about this call.
    EXPECT_FALSE(ParseItemCatalogue(j.dump(), data, problem));
    EXPECT_NE(problem.find("item 11 (\"Cooked Fish\"): consume effect \"Food_12,25\""), std::string::npos) << problem;
}

TEST(ItemCatalogue, TheShippedCatalogueLoadsAndKeepsTheIdsTheGameReliesOn) {
    testing_support::SceneFixture scene;
    std::string problem;
    ASSERT_TRUE(content::LoadItemCatalogue(problem)) << problem;
    const auto& items = content::ItemDefinitions();
    // Stops the test before anything is indexed: the highest id used below is 48, which needs 49
    // entries.
    ASSERT_GE(items.size(), 49u);
    // An id is used directly as an index. This holds because the parser refuses an entry whose
    // itemID differs from its position in the list.
    auto at = [&](int id) -> const ItemDefinition& { return items[static_cast<size_t>(id)]; };
    EXPECT_EQ(at(FixedItemIds::FishCatch).name, "Raw Fish");
    EXPECT_EQ(at(FixedItemIds::CookedFood).itemCat, "Consumable");
    EXPECT_EQ(at(FixedItemIds::Fireplace).name, "Fireplace");
    EXPECT_EQ(at(FixedItemIds::RainCatcher).name, "Rain Catcher");
    // Compares the whole vector, so a second effect added to the water fails here just as a
    // changed amount does.
    EXPECT_EQ(at(FixedItemIds::Water).statsToEditOnConsume, std::vector<std::string>{"Water_25"});
    EXPECT_EQ(at(FixedItemIds::RespawnItem).name, "Hook");
    EXPECT_EQ(at(FixedItemIds::Spear).name, "Spear");
    EXPECT_EQ(at(FixedItemIds::FishingRod).name, "Fishing Rod");
    for (int id : FixedItemIds::Tools) EXPECT_EQ(at(id).itemCat, "Equipment") << id;
    for (int id : FixedItemIds::Blocks) EXPECT_EQ(at(id).itemCat, "BuildingBlock") << id;
    for (int id : FixedItemIds::CraftedForTutorial) EXPECT_TRUE(at(id).isCraftable) << id;
    EXPECT_EQ(at(48).name, "Boat");   // the last build before the first trip
    ASSERT_NE(content::FindBundle(FixedBundleIds::Box), nullptr);
    ASSERT_NE(content::FindBundle(FixedBundleIds::Bottle), nullptr);
    EXPECT_EQ(content::FindBundle("Box")->id, FixedBundleIds::Box);
}

namespace {
// What the player can have from `sources`: every item a bundle of those sources holds, the fish
// the rod catches, and everything craftable from those (blueprint recipes only once the
// blueprint can be had), repeated until nothing new comes.
std::set<int> Obtainable(const std::vector<ItemDefinition>& items, const std::vector<BundleDefinition>& bundles,
                         const std::set<std::string>& sources) {
    // The raw fish and the hook are there from the start whatever the sources are, so a result for
    // "Ocean" alone holds them too. Amounts and crafting stations play no part here; Reachable
    // below is the stricter walk that asks for the stations.
    std::set<int> have = {FixedItemIds::FishCatch, FixedItemIds::RespawnItem};
    for (const BundleDefinition& b : bundles)
        if (sources.contains(b.source))
            for (const ItemBunch& r : b.bunches) have.insert(r.itemID);
    // One pass is not enough, because a recipe may use an item that stands later in the list: it
    // is passed over first and added on the next round. The set only grows and is bounded by the
    // catalogue, so the loop ends with the first pass that adds nothing.
    for (bool grew = true; grew;) {
        grew = false;
        for (const ItemDefinition& d : items) {
            if (!d.isCraftable || have.contains(d.itemID)) continue;
            // A negative Blueprint means the recipe needs none. Otherwise the blueprint must be
            // had first, and it may itself arrive in an earlier pass.
            if (d.Blueprint >= 0 && !have.contains(d.Blueprint)) continue;
            // Starts true, so a craftable item with an empty ingredient list counts as obtainable
            // at once.
            bool all = true;
            for (int id : d.resourcesID) all = all && have.contains(id);
            // The insert stands on the left so that it always runs. Written as "grew || insert",
            // the short circuit would let each pass add only one item.
            if (all) grew = have.insert(d.itemID).second || grew;
        }
    }
    return have;
}
}  // namespace

TEST(ItemCatalogue, TheTutorialIsPlayableFromTheOceanTheRodAndItsProps) {
    testing_support::SceneFixture scene;
    std::string problem;
    ASSERT_TRUE(content::LoadItemCatalogue(problem)) << problem;
    const auto& items = content::ItemDefinitions();
    const auto& bundles = content::BundleDefinitions();

    // The first trip to an island is the last quest: everything before it comes from the sea.
    const std::set<int> atSea = Obtainable(items, bundles, {"Ocean", "Quest"});
    for (int id : FixedItemIds::CraftedForTutorial) EXPECT_TRUE(atSea.contains(id)) << items[static_cast<size_t>(id)].name;

    // Quest 2's box holds the drink and the meal quest 3 asks for, and the hammer every block
    // needs from quest 10 on (no quest crafts one).
    const BundleDefinition* box = content::FindBundle(FixedBundleIds::Box);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->source, "Quest");
    // The predicate is a template parameter, so the same helper takes plain lambdas and the
    // hammer's, which captures the item list.
    auto holds = [](const BundleDefinition& b, auto pred) {
        for (const ItemBunch& r : b.bunches)
            if (pred(r.itemID)) return true;
        return false;
    };
    EXPECT_TRUE(holds(*box, [](int id) { return id == FixedItemIds::Water; }));
    EXPECT_TRUE(holds(*box, [](int id) { return id == FixedItemIds::CookedFood; }));
    // The hammer is recognised by its prefab, which is what makes the item a working hammer, and
    // not by its id or display name.
    EXPECT_TRUE(holds(*box, [&](int id) { return items[static_cast<size_t>(id)].prefab == "Tool:Hammer"; }));
    EXPECT_EQ(content::FindBundle(FixedBundleIds::Bottle)->source, "Quest");

    // With the islands every recipe can be made, and every item can be had somehow.
    const std::set<int> all = Obtainable(items, bundles, {"Ocean", "Quest", "Island"});
    // Fails for an item that no bundle holds and no recipe chain leads to, which would otherwise
    // sit in the catalogue without the player ever getting it.
    for (const ItemDefinition& d : items) EXPECT_TRUE(all.contains(d.itemID)) << d.name;
    // The islands give stone and mud.
    const std::set<int> ocean = Obtainable(items, bundles, {"Ocean"});
    // The set for the ocean already includes everything craftable from it, so this also rules out
    // a recipe that makes stone or mud from sea goods. Quest bundles are left out of that set.
    for (const char* name : {"Stone", "Mud"}) {
        const auto it = std::find_if(items.begin(), items.end(), [&](const ItemDefinition& d) { return d.name == name; });
        ASSERT_NE(it, items.end()) << name;
        EXPECT_TRUE(all.contains(it->itemID)) << name;
        EXPECT_FALSE(ocean.contains(it->itemID)) << name;
    }
}

namespace {
// What a quest of the chain waits for and what it leaves behind, besides its reward.
struct ChainQuest {
    // Filled from the inventory rows of the fallback table, plus the hook for the two quests that
    // bring in a prop. These must be obtainable when the quest begins.
    std::set<int> holds;    // in the inventory
    // Filled from the fallback rows that concern the raft. These must have been built by an
    // earlier quest, since being able to craft the block is not enough.
    std::set<int> placed;   // built on the raft
    // Item ids start at 0, so -1 can stand for "none" here and in the two fields below; users test
    // with >= 0.
    int crafts = -1;        // the item whose crafting the queue reports for this quest
    int builds = -1;        // the block the quest builds
    int bundle = -1;        // the prop the hook brings in
};

// The stations' recipe groups and the station blocks that cook them.
const std::map<std::string, int> kStationOf = {{"Fireplace", FixedItemIds::Fireplace}, {"Raincoast", FixedItemIds::RainCatcher}};
constexpr int kHammer = FixedItemIds::Hammer;
constexpr float kFirstExpansionPrice = 50.0f;   // ten slots to fifteen

// Everything the player can have now: what is `held` or in the sea's bundles, the fish once the
// rod can be had, and every recipe whose ingredients, blueprint and station (placed) are there.
std::set<int> Reachable(const std::vector<ItemDefinition>& items, const std::vector<BundleDefinition>& bundles,
                        const std::set<int>& held, const std::set<int>& placed) {
    // Works on a copy, so what is merely possible during one quest does not leak into what the
    // player is known to hold for the next.
    std::set<int> have = held;
    for (const BundleDefinition& b : bundles)
        if (b.source == "Ocean")
            for (const ItemBunch& r : b.bunches) have.insert(r.itemID);
    for (bool grew = true; grew;) {
        grew = false;
        // The rod may be crafted during a pass, after this line has run. That craft sets grew, so
        // another pass follows and the fish is added then. Once the fish is in, the insert reports
        // false and does not keep the loop going.
        if (have.contains(FixedItemIds::FishingRod)) grew = have.insert(FixedItemIds::FishCatch).second;
        for (const ItemDefinition& d : items) {
            if (!d.isCraftable || have.contains(d.itemID)) continue;
            if (d.Blueprint >= 0 && !have.contains(d.Blueprint)) continue;
            // A group without an entry in kStationOf needs no station. For one that has it, the
            // station must stand on the raft: a "Raincoast" recipe stays shut while the rain
            // catcher is only in the inventory.
            if (auto station = kStationOf.find(d.ItemGroup); station != kStationOf.end() && !placed.contains(station->second))
                continue;
            bool all = true;
            for (int id : d.resourcesID) all = all && have.contains(id);
            // As in Obtainable, the insert comes first so that an earlier find in the same pass
            // cannot skip it.
            if (all) grew = have.insert(d.itemID).second || grew;
        }
    }
    return have;
}
}  // namespace

// First gathers what each quest needs and gives into one table, then plays the quests in order.
// Each quest is judged only by what the earlier ones left behind, and its own gains are added
// afterwards, so a quest that depends on its own reward fails.
TEST(ItemCatalogue, TheWholeChainOfQuestsIsPlayableInOrderFromANewGame) {
    testing_support::SceneFixture scene;
    std::string problem;
    ASSERT_TRUE(content::LoadItemCatalogue(problem)) << problem;
    ASSERT_TRUE(content::LoadTutorialContent(problem)) << problem;
    const auto& items = content::ItemDefinitions();
    const auto& bundles = content::BundleDefinitions();
    const TutorialStorage& storage = content::TutorialData().storage;
    // The walk below indexes the stored quests up to kQuestCount, so a shorter list has to stop
    // the test here.
    ASSERT_EQ(storage.tutorialStrorage.size(), static_cast<size_t>(TutorialStorage::kQuestCount));

    std::vector<ChainQuest> chain(TutorialStorage::kQuestCount);
    // The hook quests hand the hook to the hotbar; the props are theirs.
    chain[2] = {{FixedItemIds::RespawnItem}, {}, -1, -1, FixedBundleIds::Box};
    // This replaces the whole entry, so it has to come before the fallback rows are added. Done
    // later it would wipe the items and blocks those rows had put in.
    chain[12] = {{FixedItemIds::RespawnItem}, {}, -1, -1, FixedBundleIds::Bottle};
    // What the begin's prerequisites ask for.
    for (const QuestFallback& row : TutorialController::kFallbacks)
        (row.where == QuestFallback::Where::Inventory ? chain[row.quest].holds : chain[row.quest].placed).insert(row.item);
    // The crafting queue's reports name the item each crafting quest makes.
    for (const ItemDefinition& d : items)
        if (const int q = CraftingQueue::TutorialTaskFor(d.itemID); q >= 0) chain[static_cast<size_t>(q)].crafts = d.itemID;
    // Pairs of quest number and the id of the block it builds. For example {10, 12} makes quest 10
    // place the fireplace, and {24, 48} makes the boat the last build. Quests absent from the list
    // keep builds at -1.
    const std::pair<int, int> builds[] = {{10, 12}, {14, 13}, {16, 21}, {17, 23}, {18, 26}, {19, 27},
                                          {21, 31}, {22, 32}, {23, 30}, {24, 48}};
    for (auto [q, id] : builds) chain[static_cast<size_t>(q)].builds = id;

    // A new game: the start scene's loose hook, an empty raft and no coins.
    std::set<int> held = {FixedItemIds::RespawnItem};
    std::set<int> placed;
    float coins = 0;
    for (int q = 0; q < TutorialStorage::kQuestCount; ++q) {
        const ChainQuest& quest = chain[static_cast<size_t>(q)];
        // Computed anew for each quest, since a block placed or an item gained by the previous one
        // can open further recipes. Once quest 10 has placed the fireplace, its recipes count from
        // quest 11 on.
        const std::set<int> can = Reachable(items, bundles, held, placed);
        for (int id : quest.holds) EXPECT_TRUE(can.contains(id)) << "quest " << q << " waits for " << items[id].name;
        for (int id : quest.placed) EXPECT_TRUE(placed.contains(id)) << "quest " << q << " waits for a built " << items[id].name;
        if (quest.crafts >= 0) {
            EXPECT_TRUE(can.contains(quest.crafts)) << "quest " << q << " crafts " << items[quest.crafts].name;
        }
        if (quest.builds >= 0) {
            // Building takes the hammer as well as the block, so a chain that never hands one out
            // fails at its first building quest.
            EXPECT_TRUE(can.contains(quest.builds) && can.contains(kHammer)) << "quest " << q << " builds " << items[quest.builds].name;
            // Recorded even when the check above failed. The walk then goes on as if the quest had
            // been done, and one gap does not bury the later quests in follow-on failures.
            placed.insert(quest.builds);
        }
        // Only the coins from quest 12 are counted, so that payment alone has to cover the first
        // expansion.
        if (q == 13) {
            EXPECT_GE(coins, kFirstExpansionPrice) << "quest 13 buys slots";
        }
        if (q == 12) coins += Quest12::kCoins;
        // Held items are a set without amounts and are never taken away again. The walk therefore
        // shows that each thing can be had, not that there is enough of it.
        held.insert(quest.holds.begin(), quest.holds.end());
        if (quest.crafts >= 0) held.insert(quest.crafts);
        // Bundle ids may be 0, hence the test against -1 by sign. The prop's contents are added
        // after the quest's checks, so they first help the quest that follows.
        if (const BundleDefinition* prop = quest.bundle >= 0 ? content::FindBundle(quest.bundle) : nullptr)
            for (const ItemBunch& r : prop->bunches) held.insert(r.itemID);
        for (const LootParam& r : storage.tutorialStrorage[static_cast<size_t>(q)].reward) held.insert(r.ItemID);
    }

    // A fallback goes back to a quest that gives what was missing, on its way to the quest.
    for (const QuestFallback& row : TutorialController::kFallbacks) {
        // A fallback to the same or a later quest would leave the loop below without a quest to
        // look at, and would not lead the player back to the missing thing.
        EXPECT_LT(row.fallback, row.quest);
        bool gives = false;
        // Covers every quest replayed on the way. With a fallback of 10 for quest 14, the quests
        // 10 to 13 are searched and 14 itself is not.
        for (int q = row.fallback; q < row.quest; ++q) {
            const ChainQuest& quest = chain[static_cast<size_t>(q)];
            // A block missing from the raft can only be made good by a quest that builds it.
            // Crafting it or finding it in a prop leaves it in the inventory, so those ways are
            // skipped for such rows.
            if (row.where == QuestFallback::Where::Plot) {
                gives = gives || quest.builds == row.item;
                continue;
            }
            // For an inventory row the item must be crafted by one of these quests or lie in its
            // prop. Rewards and the sea's bundles are not accepted as a source here.
            gives = gives || quest.crafts == row.item;
            if (const BundleDefinition* prop = quest.bundle >= 0 ? content::FindBundle(quest.bundle) : nullptr)
                for (const ItemBunch& r : prop->bunches) gives = gives || r.itemID == row.item;
        }
        EXPECT_TRUE(gives) << "quest " << row.quest << " falls back to " << row.fallback << " for " << items[row.item].name;
    }
}

// The catalogue names the kinds of things the game is made of.
TEST(ItemCatalogue, TheCatalogueHasEveryKindOfThingTheGameNeeds) {
    testing_support::SceneFixture scene;
    std::string problem;
    ASSERT_TRUE(content::LoadItemCatalogue(problem)) << problem;
    std::set<std::string> names;
    int blueprints = 0;
    for (const ItemDefinition& d : content::ItemDefinitions()) {
        names.insert(d.name);
        blueprints += d.isBlueprint ? 1 : 0;
    }
    for (const char* name : {"Plank", "Plastic", "Palm Leaf", "Scrap", "Rope", "Stone", "Mud", "Raw Fish", "Cooked Fish",
                             "Cup of Water", "Hook", "Axe", "Spear", "Fishing Rod", "Hammer", "Floor", "Foundation",
                             "Wall", "Pillar", "Stairs", "Ladder", "Door", "Boat", "Fireplace", "Rain Catcher", "Cooker",
                             "Water Purifier", "Storage Chest"})
        EXPECT_TRUE(names.contains(name)) << name;
    EXPECT_GE(blueprints, 2);
}

TEST(ItemCatalogue, TheTemplatesCarryTheDesignerFieldsInIdOrder) {
    testing_support::SceneFixture scene;
    std::string problem;
    ASSERT_TRUE(content::LoadItemCatalogue(problem)) << problem;
    engine::GameObject* root = scene.Create("Tidewell");
    auto* list = root->AddComponent<UI_ItemsList>();
    // Has to exist before the list is filled, since the message looked for below is logged during
    // the fill.
    engine::LogCapture log;
    content::FillItemsList(*list);
    EXPECT_TRUE(log.Contains("Tool:Hook"));   // no tool templates in this test
    const auto& defs = content::ItemDefinitions();
    ASSERT_EQ(list->Count(), static_cast<int>(defs.size()));
    for (const ItemDefinition& def : defs) {
        UI_Item* item = list->Get(def.itemID);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->itemID, def.itemID);
        EXPECT_EQ(item->name, def.name);
        EXPECT_EQ(item->maxStack, def.maxStack);
        EXPECT_EQ(item->resourcesID, def.resourcesID);
        if (def.Blueprint >= 0) {
            // The definition stores the blueprint as an id, the template as a reference. It must
            // point at the very template the list returns for that id, not at a copy.
            EXPECT_EQ(item->Blueprint.get(), list->Get(def.Blueprint));
        }
    }
    EXPECT_EQ(content::ItemTemplateName(0), "Item:" + defs[0].name);
    // A negative id means "no item" and gives an empty name instead of reaching before the start
    // of the list.
    EXPECT_EQ(content::ItemTemplateName(-1), "");
}

// Each case spoils one thing in the shipped catalogue and expects a refusal that says what is
// wrong. Starting from a file that loads ensures the one edit is the cause.
TEST(ItemCatalogue, ABrokenEntryIsRefusedNamingTheEntryAndTheFault) {
    struct Case {
        const char* what;
        std::function<void(json&)> spoil;
        // Only part of the message, so the wording around it may change without touching the
        // table.
        const char* expected;
    };
    // Items are addressed by id, which equals their position, but bundles by position alone: 0 is
    // the box with id 99 and 1 the bottle with id 98. Reordering the shipped bundles means
    // adjusting these cases.
    const Case cases[] = {
        {"wrong id", [](json& j) { j["items"][12]["itemID"] = 13; }, "item 12 (\"Fireplace\"): itemID is 13"},
        {"missing id", [](json& j) { j["items"][3].erase("itemID"); }, "item 3 (\"Rope\"): itemID is missing"},
        {"unknown key", [](json& j) { j["items"][0]["maxStak"] = 5; }, "item 0 (\"Plank\"): unknown key \"maxStak\""},
        {"wrong type", [](json& j) { j["items"][0]["maxStack"] = "many"; }, "\"maxStack\" must be a whole number"},
        {"empty stack", [](json& j) { j["items"][1]["maxStack"] = 0; }, "maxStack must be at least 1"},
        {"unknown category", [](json& j) { j["items"][0]["itemCat"] = "Food"; }, "itemCat \"Food\""},
        {"bad effect", [](json& j) { j["items"][14]["statsToEditOnConsume"] = {"Watr_25"}; }, "consume effect \"Watr_25\""},
        {"comma effect", [](json& j) { j["items"][8]["statsToEditOnConsume"] = {"Food_2,5"}; }, "consume effect \"Food_2,5\""},
        {"recipe out of range", [](json& j) { j["items"][3]["resourcesID"] = {500}; }, "recipe ingredient 500"},
        {"recipe negative id", [](json& j) { j["items"][3]["resourcesID"] = {-2}; }, "recipe ingredient -2"},
        {"recipe zero amount", [](json& j) { j["items"][3]["resourcesAmount"] = {0}; }, "amount of ingredient 2 must be at least 1"},
        {"recipe lengths", [](json& j) { j["items"][3]["resourcesAmount"] = {1, 2}; }, "differ in length"},
        {"duplicate name", [](json& j) { j["items"][1]["name"] = "Plank"; }, "the name is used by another item"},
        {"negative weight", [](json& j) { j["items"][0]["itemWeight"] = -1; }, "itemWeight must not be negative"},
        {"tool without prefab", [](json& j) { j["items"][38].erase("prefab"); }, "Equipment items need a prefab"},
        {"block turned plain", [](json& j) { j["items"][21]["itemCat"] = "Normal"; j["items"][21].erase("prefab"); },
         "item 21 (\"Foundation\"): the game builds this id"},
        {"spear as a block", [](json& j) { j["items"][40]["itemCat"] = "BuildingBlock"; },
         "item 40 (\"Spear\"): the tutorial equips this id as a tool"},
        {"rod as plain", [](json& j) { j["items"][46]["itemCat"] = "Normal"; j["items"][46].erase("prefab"); },
         "item 46 (\"Fishing Rod\"): the tutorial equips this id"},
        {"dry water", [](json& j) { j["items"][14]["statsToEditOnConsume"] = {"Food_5"}; },
         "item 14 (\"Cup of Water\"): the tutorial has the player consume this id"},
        {"plain cooked food", [](json& j) { j["items"][11]["itemCat"] = "Normal"; j["items"][11].erase("statsToEditOnConsume"); },
         "item 11 (\"Cooked Fish\"): the tutorial has the player consume this id"},
        {"tutorial craft lost", [](json& j) { j["items"][40]["isCraftable"] = false; }, "the tutorial crafts this id"},
        {"too short", [](json& j) { j["items"] = json::array({j["items"][0]}); }, "the game needs ids up to 48"},
        {"not a list", [](json& j) { j["items"] = 5; }, "expected an object with an \"items\" list"},
        {"unknown top key", [](json& j) { j["recipes"] = json::array(); }, "unknown key \"recipes\""},
        {"bundle item missing", [](json& j) { j["bundles"][0]["bunches"][0]["itemID"] = 900; },
         "bundle \"Box\" (id 99): item 900 is not in the catalogue"},
        {"bundle empty count", [](json& j) { j["bundles"][0]["bunches"][0]["minItemCount"] = 0; },
         "bundle \"Box\" (id 99): minItemCount of item 14 must be at least 1"},
        {"bundle range upside down", [](json& j) { j["bundles"][0]["bunches"][0]["maxItemCount"] = 1; },
         "maxItemCount of item 14 is below its minItemCount"},
        {"bundle repeats an item", [](json& j) { j["bundles"][0]["bunches"][1]["itemID"] = 14; }, "lists item 14 twice"},
        {"bundle id shared", [](json& j) { j["bundles"][1]["id"] = 99; }, "id 99 is used by another bundle"},
        {"bundle id too big", [](json& j) { j["bundles"][2]["id"] = 1000; }, "id must be from 0 to 999"},
        {"bundle source", [](json& j) { j["bundles"][2]["source"] = "Sky"; }, "source \"Sky\" is not Ocean, Island, Quest or Catch"},
        {"bundle key", [](json& j) { j["bundles"][2]["bunches"][0]["count"] = 3; }, "unknown key \"count\" in a bunch"},
        {"bundle holds nothing", [](json& j) { j["bundles"][2]["bunches"] = json::array(); }, "holds nothing"},
        {"no box", [](json& j) { j["bundles"].erase(0); }, "the tutorial needs a bundle with id 99"},
        {"no bottle", [](json& j) { j["bundles"][1]["id"] = 97; }, "the tutorial needs a bundle with id 98"},
        {"drink kept", [](json& j) { j["items"][14].erase("destroyOnUse"); },
         "item 14 (\"Cup of Water\"): is Consumable but destroyOnUse is not set"},
        {"meal kept", [](json& j) { j["items"][11]["destroyOnUse"] = false; }, "is Consumable but destroyOnUse is not set"},
        {"fish turned plain", [](json& j) { j["items"][8]["itemCat"] = "Normal"; j["items"][8].erase("statsToEditOnConsume"); j["items"][8].erase("destroyOnUse"); },
         "item 8 (\"Raw Fish\"): the rod gives this id for a caught fish"},
        {"fish that does not feed", [](json& j) { j["items"][8]["statsToEditOnConsume"] = {"Health_2"}; },
         "the rod gives this id for a caught fish"},
        {"unknown group", [](json& j) { j["items"][3]["ItemGroup"] = "Resorces"; },
         "item 3 (\"Rope\"): ItemGroup \"Resorces\" is not a known crafting group"},
        {"boat renamed", [](json& j) { j["items"][48].erase("objectName"); }, "its objectName must be \"BoatBuildingBlock\""},
        {"note id shared", [](json& j) { j["bundles"][2]["id"] = 0; }, "id 0 is used by another bundle"},
        {"no catch", [](json& j) {
             auto& b = j["bundles"];
             // Looks the bundle up by id because its place in the list does not matter here.
             // Giving it the id 9 leaves no bundle 8 for the rod.
             for (size_t i = 0; i < b.size(); ++i)
                 if (b[i]["id"] == 8) b[i]["id"] = 9;
         },
         "the rod needs a bundle with id 8"},
        {"catch of two", [](json& j) {
             // Taken by reference, so the edit reaches the document. The rod's bundle must yield a
             // single fish; a maximum of 2 is refused with the same message as a missing bundle.
             for (auto& b : j["bundles"])
                 if (b["id"] == 8) b["bunches"][0]["maxItemCount"] = 2;
         },
         "the rod needs a bundle with id 8"},
    };
    for (const Case& c : cases) {
        // Parsed again for every case, so the damage of one case does not carry over and mask the
        // next.
        json j = ShippedCatalogue();
        c.spoil(j);
        std::vector<ItemDefinition> out;
        std::string problem;
        EXPECT_FALSE(ParseItemCatalogue(j.dump(), out, problem)) << c.what;
        EXPECT_NE(problem.find(c.expected), std::string::npos) << c.what << ": " << problem;
        // A refusal must hand nothing back, not even the entries read before the bad one, so a
        // caller cannot go on with half a catalogue.
        EXPECT_TRUE(out.empty()) << c.what;
    }
}

// A json object keeps one value per key, so a repeat cannot be made by editing it the way the
// cases above do. It is spliced into the text instead.
TEST(ItemCatalogue, AKeyGivenTwiceInOneObjectIsRefusedNamingTheKey) {
    // Dumped without indentation, the text has no spaces and its keys are in alphabetical order.
    // The search strings below depend on both.
    const std::string shipped = ShippedCatalogue().dump();
    struct Case {
        const char* label;
        std::string from, to;   // the first `from` in the text becomes `to`
        const char* key;
    };
    // Each replacement puts an extra key ahead of the real one. At the top, the text then starts
    // with an empty "items" list, and the shipped "items" further on becomes the second.
    const Case cases[] = {
        {"in an item", "\"itemID\":0,\"itemPreview\"", "\"itemID\":0,\"name\":\"Board\",\"itemPreview\"", "name"},
        {"in a bundle", "\"id\":99,\"name\"", "\"id\":99,\"id\":97,\"name\"", "id"},
        {"at the top", "{\"bundles\":", "{\"items\":[],\"bundles\":", "items"},
    };
    for (const Case& c : cases) {
        std::string text = shipped;
        const size_t at = text.find(c.from);
        // A search string that no longer occurs must stop the test, as replacing at npos would
        // throw.
        ASSERT_NE(at, std::string::npos) << c.label;
        text.replace(at, c.from.size(), c.to);
        ItemCatalogueData data;
        std::string problem;
        EXPECT_FALSE(ParseItemCatalogue(text, data, problem)) << c.label;
        EXPECT_NE(problem.find(std::string("the key \"") + c.key + "\" is given twice"), std::string::npos)
            << c.label << ": " << problem;
        EXPECT_TRUE(data.items.empty()) << c.label;
    }
    // The same key in two different objects is no repeat.
    ItemCatalogueData data;
    std::string problem;
    EXPECT_TRUE(ParseItemCatalogue(shipped, data, problem)) << problem;
}

TEST(ItemCatalogue, FoodAndDrinkAreUsedUpWhenConsumed) {
    testing_support::SceneFixture scene;
    std::string problem;
    ASSERT_TRUE(content::LoadItemCatalogue(problem)) << problem;
    for (const ItemDefinition& d : content::ItemDefinitions()) {
        if (d.itemCat == "Consumable") {
            EXPECT_TRUE(d.destroyOnUse) << d.name;
        }
    }
    // Checked by id as well, because the loop passes over the fish if its category is ever
    // something other than Consumable.
    const ItemDefinition& fish = content::ItemDefinitions()[FixedItemIds::FishCatch];
    EXPECT_EQ(fish.name, "Raw Fish");
    EXPECT_TRUE(fish.destroyOnUse);
}

// Only the message bottle reports 1000, the id that counts a diary note on every pickup; the
// barrel and the rod's catch carry ids of their own.
TEST(ItemCatalogue, OnlyTheMessageBottleCountsADiaryNote) {
    testing_support::SceneFixture scene;
    std::string problem;
    ASSERT_TRUE(content::LoadItemCatalogue(problem)) << problem;
    std::vector<std::string> notes;
    for (const BundleDefinition& b : content::BundleDefinitions())
        if (b.id == FixedBundleIds::MessageBottle || b.id == FixedBundleIds::Note) notes.push_back(b.name);
    // Comparing the whole list catches both a missing note bundle and a second one under either
    // id.
    EXPECT_EQ(notes, std::vector<std::string>{"Message Bottle"});
    ASSERT_NE(content::FindBundle("Barrel"), nullptr);
    EXPECT_NE(content::FindBundle("Barrel")->id, FixedBundleIds::MessageBottle);
    const BundleDefinition* fish = content::FindBundle(FixedBundleIds::Catch);
    ASSERT_NE(fish, nullptr);
    EXPECT_EQ(fish->source, "Catch");
    engine::GameObject* caught = engine::Instantiate(content::BundleTemplateName(*fish));
    ASSERT_NE(caught, nullptr);
    // The component reports the catalogue id plus 1000, so a bundle with id 8 shows up as 1008 and
    // cannot be taken for the 1000 of a diary note.
    EXPECT_EQ(caught->GetComponent<UI_ItemsBunch>()->ID(), 1000 + FixedBundleIds::Catch);
}

// The objects the game finds by name keep those names: the boat's copies are
// "BoatBuildingBlock(Clone)", whether or not its block template is registered yet.
TEST(ItemCatalogue, TheBoatsTemplateKeepsTheNameTheTripLooksFor) {
    struct Case {
        const char* label;
        bool blockRegistered;
    };
    for (const Case& c : {Case{"plain item", false}, Case{"built from its block", true}}) {
        testing_support::SceneFixture scene;
        // Registered before the catalogue loads, so the boat can be built from it. The mesh has a
        // different name on purpose: the check below then shows that the catalogue's objectName
        // wins over the block's own.
        if (c.blockRegistered)
            engine::Prefabs::Register("Block:Boat", [] { return engine::GameObject::Create("Some boat mesh"); });
        std::string problem;
        ASSERT_TRUE(content::LoadItemCatalogue(problem)) << problem;
        engine::GameObject* boat = engine::Prefabs::Get(content::ItemTemplateName(FixedItemIds::Boat));
        ASSERT_NE(boat, nullptr) << c.label;
        EXPECT_EQ(boat->name(), "BoatBuildingBlock") << c.label;
        EXPECT_EQ(engine::Instantiate(boat)->name(), "BoatBuildingBlock(Clone)") << c.label;
        // Empties the registry between the two cases, so the second does not find the boat
        // template left by the first.
        engine::Prefabs::Clear();
    }
}

TEST(ItemCatalogue, TextThatIsNotJsonIsRefusedWithTheSourceNamed) {
    testing_support::SceneFixture scene;
    std::string problem;
    EXPECT_FALSE(content::LoadItemCatalogueText("{\"items\": [", "items.json", problem));
    // Searching backwards from position 0 can only match at the very start, so this tests for a
    // prefix. The byte number that follows is left open.
    EXPECT_EQ(problem.rfind("items.json: not valid JSON (reading stopped at byte ", 0), 0u) << problem;
}

TEST(ItemCatalogue, AnItemWhosePrefabIsRegisteredIsBuiltFromIt) {
    testing_support::SceneFixture scene;
    json j = ShippedCatalogue();
    j["items"][38]["prefab"] = "Test:HookBody";
    engine::Prefabs::Register("Test:HookBody", [] {
        engine::GameObject* body = engine::GameObject::Create("HookBody");
        // A child that a plain item template would not have. Finding it on the result shows the
        // prefab was really used.
        engine::GameObject::Create("Rope", body->transform());
        return body;
    });
    std::string problem;
    ASSERT_TRUE(content::LoadItemCatalogueText(j.dump(), "test", problem)) << problem;
    engine::GameObject* hook = engine::Prefabs::Get(content::ItemTemplateName(38));
    ASSERT_NE(hook, nullptr);
    // The copy keeps the prefab's own name: other parts find such objects by it.
    EXPECT_EQ(hook->name(), "HookBody");
    EXPECT_NE(hook->transform()->Find("Rope"), nullptr);
    // The factory above adds no UI_Item, so the component and its id must have been put on by the
    // catalogue.
    ASSERT_NE(hook->GetComponent<UI_Item>(), nullptr);
    EXPECT_EQ(hook->GetComponent<UI_Item>()->itemID, 38);
}

TEST(ItemCatalogue, EveryBundleHasATemplateThatHoldsItsRecords) {
    testing_support::SceneFixture scene;
    std::string problem;
    ASSERT_TRUE(content::LoadItemCatalogue(problem)) << problem;
    for (const BundleDefinition& def : content::BundleDefinitions()) {
        engine::GameObject* copy = engine::Instantiate(content::BundleTemplateName(def));
        ASSERT_NE(copy, nullptr) << def.name;
        auto* bunch = copy->GetComponent<UI_ItemsBunch>();
        ASSERT_NE(bunch, nullptr) << def.name;
        EXPECT_EQ(bunch->ID(), def.id + 1000) << def.name;
        // The loop indexes both lists with the same counter, so differing sizes have to end the
        // test first.
        ASSERT_EQ(bunch->Items.size(), def.bunches.size()) << def.name;
        for (size_t i = 0; i < def.bunches.size(); ++i) {
            EXPECT_EQ(bunch->Items[i].first, def.bunches[i].itemID) << def.name;
            // The count in a copy may be above the minimum, so only the lower bound is checked.
            EXPECT_GE(bunch->Items[i].second, def.bunches[i].minItemCount) << def.name;
        }
    }
}

// The game loads its content before it starts; a broken catalogue stops it there, naming the
// file and the entry (the executable then exits with status 1).
TEST(ItemCatalogue, ABrokenShippedCatalogueStopsTheGameNamingTheEntry) {
    testing_support::SceneFixture scene;
    const std::filesystem::path source = content::ContentDataFolder();
    // The process id keeps test processes that run at the same time out of each other's folder.
    // The removal that follows clears what an earlier run with the same id may have left.
    const std::filesystem::path root = std::filesystem::temp_directory_path() / ("raft-broken-content-" + std::to_string(::getpid()));
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root / "data");
    // Copies the rest of the content too, so the broken items.json is the only thing that can stop
    // the start.
    for (const auto& entry : std::filesystem::directory_iterator(source))
        if (entry.is_regular_file()) std::filesystem::copy_file(entry.path(), root / "data" / entry.path().filename());
    // Read while the environment still points at the real content; after the setenv below it could
    // come from the temporary folder.
    json j = ShippedCatalogue();
    // The four ingredients all exist, so the only thing wrong with the entry is that it no longer
    // has one amount for each.
    j["items"][13]["resourcesID"] = {1, 2, 3, 4};
    // Overwrites the copied file. The stream is a temporary that closes at the end of this
    // statement, so the text is on disk before the content is loaded.
    std::ofstream(root / "data" / "items.json") << j.dump(2);

    ::setenv("RAFT_CONTENT_DIR", root.c_str(), 1);
    std::string problem;
    // Kept in a variable so that the environment is restored and the folder removed before the
    // result is judged, whatever it is.
    const bool started = content::RegisterAll(problem);
    ::unsetenv("RAFT_CONTENT_DIR");
    std::filesystem::remove_all(root);
    EXPECT_FALSE(started);
    EXPECT_NE(problem.find("items.json: item 13 (\"Rain Catcher\"): resourcesID and resourcesAmount differ in length"),
              std::string::npos)
        << problem;
}
