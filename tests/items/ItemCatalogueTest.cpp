// The designers' catalogue: the shipped file loads, and a broken entry is refused with a reason
// that names it.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "content/items/ItemContent.h"
#include "content/player/AttributeAssets.h"
#include "engine/Engine.h"
#include "engine/io/Files.h"
#include "items/ItemCatalogue.h"
#include "items/UI_Item.h"
#include "items/UI_ItemsList.h"
#include "tests/support/SceneFixture.h"

using nlohmann::json;

namespace {
json ShippedCatalogue() {
    auto text = engine::ReadFile(content::ContentDataFolder() / "items.json");
    EXPECT_TRUE(text.has_value());
    return json::parse(text ? *text : std::string("{}"));
}
}  // namespace

TEST(ItemCatalogue, TheShippedCatalogueLoadsAndKeepsTheIdsTheGameReliesOn) {
    testing_support::SceneFixture scene;
    std::string problem;
    ASSERT_TRUE(content::LoadItemCatalogue(problem)) << problem;
    const auto& items = content::ItemDefinitions();
    ASSERT_GE(items.size(), 49u);
    EXPECT_EQ(items[FixedItemIds::RespawnItem].itemCat, "Equipment");
    for (int id : FixedItemIds::Blocks) EXPECT_EQ(items[static_cast<size_t>(id)].itemCat, "BuildingBlock") << id;
    for (int id : FixedItemIds::CraftedForTutorial) EXPECT_TRUE(items[static_cast<size_t>(id)].isCraftable) << id;
}

TEST(ItemCatalogue, TheTemplatesCarryTheDesignerFieldsInIdOrder) {
    testing_support::SceneFixture scene;
    std::string problem;
    ASSERT_TRUE(content::LoadItemCatalogue(problem)) << problem;
    engine::GameObject* root = scene.Create("Tidewell");
    auto* list = root->AddComponent<UI_ItemsList>();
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
            EXPECT_EQ(item->Blueprint.get(), list->Get(def.Blueprint));
        }
    }
    EXPECT_EQ(content::ItemTemplateName(0), "Item:" + defs[0].name);
    EXPECT_EQ(content::ItemTemplateName(-1), "");
}

TEST(ItemCatalogue, ABrokenEntryIsRefusedNamingTheEntryAndTheFault) {
    struct Case {
        const char* what;
        std::function<void(json&)> spoil;
        const char* expected;
    };
    const Case cases[] = {
        {"wrong id", [](json& j) { j["items"][12]["itemID"] = 13; }, "item 12 (\"Bonfire\"): itemID is 13"},
        {"missing id", [](json& j) { j["items"][3].erase("itemID"); }, "item 3 (\"Rope\"): itemID is missing"},
        {"unknown key", [](json& j) { j["items"][0]["maxStak"] = 5; }, "item 0 (\"Plank\"): unknown key \"maxStak\""},
        {"wrong type", [](json& j) { j["items"][0]["maxStack"] = "many"; }, "\"maxStack\" must be a whole number"},
        {"empty stack", [](json& j) { j["items"][1]["maxStack"] = 0; }, "maxStack must be at least 1"},
        {"unknown category", [](json& j) { j["items"][0]["itemCat"] = "Food"; }, "itemCat \"Food\""},
        {"bad effect", [](json& j) { j["items"][14]["statsToEditOnConsume"] = {"Watr_25"}; }, "consume effect \"Watr_25\""},
        {"recipe out of range", [](json& j) { j["items"][3]["resourcesID"] = {500}; }, "recipe ingredient 500"},
        {"recipe lengths", [](json& j) { j["items"][3]["resourcesAmount"] = {1, 2}; }, "differ in length"},
        {"duplicate name", [](json& j) { j["items"][1]["name"] = "Plank"; }, "the name is used by another item"},
        {"negative weight", [](json& j) { j["items"][0]["itemWeight"] = -1; }, "itemWeight must not be negative"},
        {"tool without prefab", [](json& j) { j["items"][38].erase("prefab"); }, "Equipment items need a prefab"},
        {"block turned plain", [](json& j) { j["items"][21]["itemCat"] = "Normal"; j["items"][21].erase("prefab"); },
         "item 21 (\"Foundation\"): the game builds this id"},
        {"tutorial craft lost", [](json& j) { j["items"][40]["isCraftable"] = false; }, "the tutorial crafts this id"},
        {"too short", [](json& j) { j["items"] = json::array({j["items"][0]}); }, "the game needs ids up to 48"},
        {"not a list", [](json& j) { j["items"] = 5; }, "expected an object with an \"items\" list"},
    };
    for (const Case& c : cases) {
        json j = ShippedCatalogue();
        c.spoil(j);
        std::vector<ItemDefinition> out;
        std::string problem;
        EXPECT_FALSE(ParseItemCatalogue(j.dump(), out, problem)) << c.what;
        EXPECT_NE(problem.find(c.expected), std::string::npos) << c.what << ": " << problem;
        EXPECT_TRUE(out.empty()) << c.what;
    }
}

TEST(ItemCatalogue, TextThatIsNotJsonIsRefusedWithTheSourceNamed) {
    testing_support::SceneFixture scene;
    std::string problem;
    EXPECT_FALSE(content::LoadItemCatalogueText("{\"items\": [", "items.json", problem));
    EXPECT_EQ(problem, "items.json: not valid JSON");
}

TEST(ItemCatalogue, AnItemWhosePrefabIsRegisteredIsBuiltFromIt) {
    testing_support::SceneFixture scene;
    json j = ShippedCatalogue();
    j["items"][38]["prefab"] = "Test:HookBody";
    engine::Prefabs::Register("Test:HookBody", [] {
        engine::GameObject* body = engine::GameObject::Create("HookBody");
        engine::GameObject::Create("Rope", body->transform());
        return body;
    });
    std::string problem;
    ASSERT_TRUE(content::LoadItemCatalogueText(j.dump(), "test", problem)) << problem;
    engine::GameObject* hook = engine::Prefabs::Get(content::ItemTemplateName(38));
    ASSERT_NE(hook, nullptr);
    EXPECT_EQ(hook->name(), "Hook");
    EXPECT_NE(hook->transform()->Find("Rope"), nullptr);
    ASSERT_NE(hook->GetComponent<UI_Item>(), nullptr);
    EXPECT_EQ(hook->GetComponent<UI_Item>()->itemID, 38);
}
