// The crafting content the game ships, and the checks that stop the game at start when a recipe
// or the boost table would break the crafting panel.
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <unistd.h>
#include <string>

#include <gtest/gtest.h>

#include "content/Content.h"
#include "content/crafting/CraftingContent.h"
#include "content/items/ItemContent.h"
#include "crafting/RecipeChecks.h"
#include "items/ItemCatalogue.h"

namespace {

// True when the group is in either list. The lambda is generic and uses std::begin and std::end,
// so the two lists may differ in type or length.
bool Known(const std::string& group) {
    auto in = [&](const auto& list) { return std::find(std::begin(list), std::end(list), group) != std::end(list); };
    return in(CraftingGroups) || in(StationGroups);
}

TEST(CraftingContent, TheShippedContentLoadsAndEveryRecipeHasAKnownTab) {
    std::string problem;
    ASSERT_TRUE(content::RegisterAll(problem)) << problem;
    // Counts the craftable items so that a catalogue without recipes fails below instead of
    // passing an empty loop.
    int recipes = 0;
    for (const ItemDefinition& def : content::ItemDefinitions()) {
        if (!def.isCraftable) continue;
        ++recipes;
        EXPECT_TRUE(Known(def.ItemGroup)) << def.name << " in \"" << def.ItemGroup << "\"";
        // The panel shows one ingredient per row, so a recipe with more ingredients than rows
        // could not be shown in full.
        EXPECT_LE(static_cast<int>(def.resourcesID.size()), content::Crafting().ingredientRows) << def.name;
    }
    EXPECT_GT(recipes, 0);
    // The bonfire cooks fish and the rain catcher makes water.
    EXPECT_EQ(content::ItemDefinitions()[FixedItemIds::CookedFood].ItemGroup, "Fireplace");
    // The catalogue is indexed by item id, which holds only while an item's position in the list
    // equals its id.
    EXPECT_EQ(content::ItemDefinitions()[FixedItemIds::CookedFood].resourcesID, std::vector<int>{FixedItemIds::FishCatch});
    EXPECT_EQ(content::ItemDefinitions()[FixedItemIds::Water].ItemGroup, "Raincoast");
    const auto& boosts = content::Crafting().boosts->addBoosts;
    // An empty table would count as sorted, so the check for order means something only after this
    // one.
    ASSERT_FALSE(boosts.empty());
    // Two equal limits in a row would pass, because the comparison is strict; a limit lower than
    // the one before it fails.
    EXPECT_TRUE(std::is_sorted(boosts.begin(), boosts.end(), [](const AddBoost& a, const AddBoost& b) { return a.timeLimit < b.timeLimit; }));
    EXPECT_EQ(content::Crafting().queues.size(), std::size(CraftingGroups));
}

// Each case breaks one rule. The first has three ingredients, within the limit of four, but
// repeats ingredient 1; the second has five different ones, one over the limit.
TEST(CraftingContent, RecipesThatThePanelCannotShowAreRefusedNamingTheItem) {
    struct Case {
        std::vector<int> ids, amounts;
        const char* says;
    };
    for (const Case& c : {Case{{1, 2, 1}, {1, 1, 1}, "ingredient 1 is listed twice"},
                          Case{{1, 2, 3, 4, 5}, {1, 1, 1, 1, 1}, "lists 5 ingredients"}}) {
        // Six items with ids 0 to 5 cover every ingredient used in the cases, so a refusal cannot
        // come from an unknown ingredient.
        std::vector<ItemDefinition> items(6);
        for (int i = 0; i < 6; ++i) items[static_cast<size_t>(i)].itemID = i;
        items[0].name = "Raft Thing";
        // Only item 0 is a recipe, so the message can name no other item.
        items[0].isCraftable = true;
        items[0].resourcesID = c.ids;
        items[0].resourcesAmount = c.amounts;
        std::string problem;
        EXPECT_FALSE(CheckRecipes(items, 4, problem));
        EXPECT_NE(problem.find("item 0 (\"Raft Thing\")"), std::string::npos) << problem;
        EXPECT_NE(problem.find(c.says), std::string::npos) << problem;
    }
}

TEST(CraftingContent, BadCraftingDataIsRefusedWithTheReason) {
    struct Case {
        const char* json;
        const char* says;
    };
    // Rows are counted from 0, so "boost row 1" is the second row, whose limit of 60 follows 300.
    // The last case is well formed by itself and is refused only against the catalogue, which has
    // a recipe with more than two ingredients.
    for (Case c : {Case{R"({"boosts": [{"timeLimit": 300, "timeBoost": 60}, {"timeLimit": 60, "timeBoost": 10}]})", "boost row 1"},
                   Case{R"({"queues": [{"group": "Kitchen"}]})", "Kitchen"},
                   Case{R"({"queues": [{"group": "Tools", "type": "Sideways"}]})", "type"},
                   Case{R"({"ingredientRows": 0})", "ingredientRows"},
                   // Counts are whole numbers an int holds: not cut down, not converted past its range.
                   Case{R"({"ingredientRows": 4.5})", "ingredientRows must be a whole number"},
                   Case{R"({"ingredientRows": 44666666666})", "ingredientRows must be a whole number"},
                   Case{R"({"queues": [{"group": "Tools", "limit": 4.46667e10}]})", "limit must be a whole number"},
                   Case{R"({"queues": [{"group": "Tools", "limit": "2"}]})", "limit must be a whole number"},
                   Case{R"({"ingredientRow": 4})", "unknown key"},
                   Case{R"({"ingredientRows": 2})", "ingredients, but the crafting panel shows at most 2"}}) {
        std::string problem;
        // The catalogue has to be loaded first, since crafting data is also checked against its
        // recipes.
        ASSERT_TRUE(content::LoadItemCatalogue(problem)) << problem;
        EXPECT_FALSE(content::LoadCraftingContentText(c.json, "crafting.json", problem)) << c.json;
        EXPECT_NE(problem.find(c.says), std::string::npos) << problem;
    }
}

// The game checks its content as it starts: a table out of order stops it there with the reason.
TEST(CraftingContent, RegisteringContentWithABoostTableOutOfOrderFails) {
    namespace fs = std::filesystem;
    // The shipped data is copied and one file replaced, so everything else loads as usual and the
    // refusal must come from crafting.json.
    const fs::path source = fs::path(RAFT_TEST_CONTENT_DIR) / "data";
    // The process id keeps test processes running side by side out of each other's directory.
    const fs::path dir = fs::temp_directory_path() / ("raft-crafting-content-" + std::to_string(::getpid()));
    // Clears what an earlier run with the same process id may have left; a missing directory is
    // not an error here.
    fs::remove_all(dir);
    fs::create_directories(dir / "data");
    for (const auto& entry : fs::directory_iterator(source)) fs::copy(entry.path(), dir / "data" / entry.path().filename());
    // The stream is a temporary, closed at the end of this statement, so the new text is on disk
    // before the content is read. Row 1 is out of order because its limit of 30 follows 60.
    std::ofstream(dir / "data" / "crafting.json", std::ios::trunc)
        << R"({"boosts": [{"timeLimit": 60, "timeBoost": 10}, {"timeLimit": 30, "timeBoost": 5}]})";
    ::setenv("RAFT_CONTENT_DIR", dir.string().c_str(), 1);
    std::string problem;
    // The result is kept and checked only after the variable and the directory are gone, so a
    // failed check cannot leave the override in place.
    const bool ok = content::RegisterAll(problem);
    ::unsetenv("RAFT_CONTENT_DIR");
    fs::remove_all(dir);
    EXPECT_FALSE(ok);
    EXPECT_NE(problem.find("crafting.json"), std::string::npos) << problem;
    EXPECT_NE(problem.find("boost row 1"), std::string::npos) << problem;
    // Registers the shipped content again, which shows that a refused registration can be followed
    // by a good one and leaves usable content for later tests in this process.
    ASSERT_TRUE(content::RegisterAll(problem)) << problem;
}

}  // namespace
