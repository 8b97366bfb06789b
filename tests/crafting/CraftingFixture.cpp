/*
 * Builds a small crafting scene and drives it as a player would, by clicking entries and the multi
 * button. The constructor's order matters: recipes go into the item list first, then the settings
 * are loaded, then the interface is built, and the panel is opened last. Select and Press step a
 * frame after acting, so the row and label helpers read an interface that has caught up. The
 * static crafting links are cleared at both ends of a fixture's life, which keeps one test's scene
 * out of the next.
 */
#include "tests/crafting/CraftingFixture.h"

#include "content/crafting/CraftingContent.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "items/ScreenMessage.h"

using namespace engine;

namespace crafting_test {

namespace {

// Turns an item already in the list into a recipe, so the id must exist there. Ids and amounts
// pair up by position: {kWood, kRope} with {3, 1} means three wood and one rope.
void Recipe(UI_ItemsList* list, int id, const char* name, const char* group, float time, std::vector<int> ids,
            std::vector<int> amounts) {
    UI_Item* item = list->Get(id);
    item->name = name;
    item->isCraftable = true;
    item->ItemGroup = group;
    item->craftingTime = time;
    item->resourcesID = std::move(ids);
    item->resourcesAmount = std::move(amounts);
}

// Boost limits rise from row to row, as the loader demands, and four ingredient rows are enough
// for the recipes below, which use at most two.
constexpr const char* kSettings = R"({
  "ingredientRows": 4,
  "fullInventoryMessage": "Inventory full",
  "boosts": [{"timeLimit": 60, "timeBoost": 4}, {"timeLimit": 300, "timeBoost": 60}],
  "queues": [{"group": "Resources", "limit": 1, "type": "Default"},
             {"group": "Tools", "limit": 1, "type": "Default"},
             {"group": "Building", "limit": 1, "type": "Default"},
             {"group": "Furniture", "limit": 1, "type": "Default"}]
})";

}  // namespace

CraftingFixture::CraftingFixture(int slots) : InventoryFixture(slots) {
    CraftingLinks::Clear();
    ScreenMessage::Reset();
    Recipe(list, kPlank, "plank", "Resources", 10, {kWood, kRope}, {3, 1});
    Recipe(list, kSpike, "spike", "Tools", 5, {kWood, kAxe}, {3, 1});
    Recipe(list, kKnot, "knot", "Resources", 2.5f, {}, {});
    Recipe(list, kHut, "hut", "Building", 4, {kWood}, {1});
    // Links the hut to its blueprint item; the next line marks that item as a blueprint.
    list->Get(kHut)->Blueprint = list->Get(kBlueprint);
    list->Get(kBlueprint)->isBlueprint = true;
    Recipe(list, kCooked, "cooked", "Fireplace", 5, {kFish}, {1});
    std::string problem;
    // EXPECT rather than ASSERT, because gtest's fatal checks return from the function and cannot
    // be used in a constructor.
    EXPECT_TRUE(content::LoadCraftingContentText(kSettings, "test", problem)) << problem;
    craftPanel = content::BuildCraftingUi(root, nullptr);
    crafting = root->GetComponent<UI_Crafting>();
    opener = FindObjectOfType<showcraftbutton>(true);
    StepFrames(1);
    opener->OnClick();
    StepFrames(1);
    // Looked up after the click because this search leaves out inactive objects, and the preview
    // belongs to the panel just opened.
    preview = FindObjectOfType<ItemPreviewController>();
}

// Runs before the base class is destroyed, so the links are dropped ahead of the rest of the
// fixture.
CraftingFixture::~CraftingFixture() { CraftingLinks::Clear(); }

// An id alone may match more than one entry, so the entry must also sit in a tab named after the
// item's group: for the plank, the one called "Resources". Returns null when none fits.
UI_CraftItemUI* CraftingFixture::Entry(int id) const {
    for (auto* entry : FindObjectsOfType<UI_CraftItemUI>(true))
        if (entry->id == id && entry->Tab.get() && entry->gameObject()->ParentObject() != nullptr &&
            entry->Tab.get()->gameObject()->name() == list->Get(id)->ItemGroup)
            return entry;
    return nullptr;
}

// A failed ASSERT here leaves only this helper, not the calling test.
void CraftingFixture::Select(int id) {
    UI_CraftItemUI* entry = Entry(id);
    ASSERT_NE(entry, nullptr);
    GameObject* own = entry->Tab.get()->gameObject();
    if (!own->activeSelf()) {
        // The other tabs are closed before this one opens, so one tab shows at a time.
        for (auto& t : crafting->allTabs)
            if (t.get() != own) t.get()->SetActive(false);
        own->SetActive(true);
    }
    entry->ClickHandle();
    StepFrames(1);
}

void CraftingFixture::Press() {
    preview->MultiButtonHandle();
    StepFrames(1);
}

// Rows count from 0, and the index is not checked, so it must stay below the number of rows built.
std::string CraftingFixture::RowText(int row) const {
    return preview->need.get()->needs[static_cast<size_t>(row)].get()->resourceCount.get()->text;
}

Vector4 CraftingFixture::RowColour(int row) const {
    return preview->need.get()->needs[static_cast<size_t>(row)].get()->resourceCount.get()->color;
}

void CraftingFixture::Fill() {
    for (int slot = 0; slot < inventory->SlotCount(); ++slot)
        if (Id(slot) < 0) Put(slot, kStone, 1);
    inventory->UpdateInventoryUI();
}

}  // namespace crafting_test
