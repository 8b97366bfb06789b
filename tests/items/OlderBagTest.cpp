// The older item model: the bag's stacking rules and listeners, its grid, the craft panel's
// requirement rows and crafting (which never eats the ingredients of a product that cannot
// fit), the icon registry and the instrument strip.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Prefab.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "items/Bag.h"
#include "items/BagUI.h"
#include "items/ContaineerManager.h"
#include "items/CraftController.h"
#include "items/InstrumentPanel.h"
#include "items/ItemTable.h"
#include "items/RequiresPanel.h"
#include "tests/support/SceneFixture.h"

using namespace engine;

namespace {

// Ids as the item table numbers them. BagScene names its icons after the same numbers, so the fish
// is shown as icon15.
constexpr int kHammer = 0, kBrick = 1, kSteel = 2, kAxe = 3, kHook = 8, kFish = 15;

// Lists the bag as (id, count) pairs in entry order, so a comparison checks how units are split
// over entries and not just the totals: 25 bricks read as {1, 20}, {1, 5}.
std::vector<std::pair<int, int>> Entries(const Bag& bag) {
    std::vector<std::pair<int, int>> out;
    for (const BagItem& e : bag.BagItems()) out.emplace_back(e.ItemID, e.Count);
    return out;
}

// A scene with a bag emptied of its starting contents, and an icon registry.
struct BagScene : testing_support::SceneFixture {
    GameObject* holder = nullptr;
    Bag* bag = nullptr;
    BagScene() {
        holder = Create("Bag");
        auto* images = holder->AddComponent<ImageContaineer>();
        (void)images;
        GameObject* registry = Create("Registry");
        // The registry wakes only after the icon records and the manager's reference are in place,
        // because the records are taken over from the list at that moment.
        registry->SetActive(false);
        auto* icons = registry->AddComponent<ImageContaineer>();
        for (int id = 0; id < ItemTable::kCount; ++id) icons->_itemsImages.emplace_back(id, "icon" + std::to_string(id), "");
        auto* manager = registry->AddComponent<ContaineerManager>();
        manager->_imageContaineer = icons;
        registry->SetActive(true);
        bag = holder->AddComponent<Bag>();
        // The starting contents arrive with the first frame. Emptying the bag before it would let
        // them come in afterwards and upset every exact comparison.
        StepFrames(1);   // the starting contents
        Empty();
    }
    // Entries behind a removed one move up, so removing index 0 again and again reaches them all.
    // The loop ends because RemoveItemStash returns false once the bag has no entry 0.
    void Empty() {
        while (bag->RemoveItemStash(0)) {
        }
    }
};

// Writes its name into a journal shared by several listeners, which records both how often and in
// what order they are called. The journal must be set before the listener is added, since the bag
// calls it at once and the pointer is not checked.
class Counter : public Component, public IOnBagChanged {
public:
    std::vector<std::string>* journal = nullptr;
    std::string name;
    void OnBagChanged() override { journal->push_back(name); }
};

}  // namespace

TEST(OlderItemTable, HoldsTheNineteenItemsWithTheirRecipesAndStashLimits) {
    ASSERT_EQ(ItemTable::Items().size(), 19u);
    const Item* hammer = ItemTable::GetItem(kHammer);
    ASSERT_NE(hammer, nullptr);
    EXPECT_EQ(hammer->Name, "Hammer");
    ASSERT_EQ(hammer->Requires.size(), 2u);
    // The order of the requirements matters as well as their numbers: the craft panel fills its
    // rows in this order.
    EXPECT_EQ(hammer->Requires[0].ItemID, kBrick);
    EXPECT_EQ(hammer->Requires[0].ItemNeed, 4);
    // Names are compared letter for letter, so the spellings here are the ones the table holds.
    EXPECT_EQ(ItemTable::GetItem(6)->Name, "Cup Of Sea Water");
    EXPECT_EQ(ItemTable::GetItem(kFish)->Name, "Frash fish");
    EXPECT_EQ(ItemTable::GetItem("Ladder")->ID, 18);
    // An item without a recipe has an empty list; it is still a known item, unlike the ids below.
    EXPECT_TRUE(ItemTable::GetItem(14)->Requires.empty());
    // Valid ids run from 0 to 18. Both neighbours of that range give null, so callers must check
    // before they read.
    EXPECT_EQ(ItemTable::GetItem(19), nullptr);
    EXPECT_EQ(ItemTable::GetItem(-1), nullptr);
    EXPECT_EQ(StashTable::GetItemStashInfo(kBrick)->StashInBag, 20);
    // A limit of 0 is a real record, while an unknown id has no record at all and gives null.
    EXPECT_EQ(StashTable::GetItemStashInfo(7)->StashInBag, 0);
    EXPECT_EQ(StashTable::GetItemStashInfo(19), nullptr);
    // The copy carries the recipe and the text along, not just the id and name.
    const Item copy = hammer->Clone();
    EXPECT_EQ(copy.Requires.size(), 2u);
    EXPECT_EQ(copy.Discription, "It's just a hammer");
}

TEST(OlderBag, StartsWithAHookTenBricksAndTenSteelAndStacksByEachItemsLimit) {
    testing_support::SceneFixture scene;
    // This bag is built without BagScene, which would have thrown the starting contents away.
    auto* bag = scene.Create("Bag")->AddComponent<Bag>();
    scene.StepFrames(1);
    EXPECT_EQ(Entries(*bag), (std::vector<std::pair<int, int>>{{kHook, 1}, {kBrick, 10}, {kSteel, 10}}));

    BagScene s;
    // Bricks stack up to 20: the first twenty fill one entry and the other five open a second.
    for (int i = 0; i < 25; ++i) EXPECT_TRUE(s.bag->AddItem(kBrick));
    EXPECT_EQ(Entries(*s.bag), (std::vector<std::pair<int, int>>{{kBrick, 20}, {kBrick, 5}}));
    s.Empty();
    // Hammers don't stack, so the second one takes an entry of its own.
    EXPECT_TRUE(s.bag->AddItem(kHammer));
    EXPECT_TRUE(s.bag->AddItem(kHammer));
    EXPECT_TRUE(s.bag->AddItem(7));   // a limit of 0 holds one unit per entry
    EXPECT_TRUE(s.bag->AddItem(7));
    EXPECT_EQ(Entries(*s.bag), (std::vector<std::pair<int, int>>{{kHammer, 1}, {kHammer, 1}, {7, 1}, {7, 1}}));
    // Item 19 is not in the table, so the bag refuses it however much room there is, and
    // CanAddItem agrees with AddItem.
    EXPECT_FALSE(s.bag->AddItem(19));
    EXPECT_FALSE(s.bag->CanAddItem(19));
    // RemoveItem takes the index of an entry, not an item id. Four entries are held, so 5 and -1
    // both fall outside and change nothing.
    EXPECT_FALSE(s.bag->RemoveItem(5));
    EXPECT_FALSE(s.bag->RemoveItem(-1));
}

TEST(OlderBag, AFullBagTakesOnlyWhatAnEntryStillHasRoomFor) {
    BagScene s;
    // The size counts entries, not units, so one entry still takes a full stack of 20 bricks.
    s.bag->SetBagSize(1);
    for (int i = 0; i < 20; ++i) EXPECT_TRUE(s.bag->AddItem(kBrick));
    EXPECT_FALSE(s.bag->CanAddItem(kBrick));
    EXPECT_FALSE(s.bag->AddItem(kBrick));
    EXPECT_FALSE(s.bag->AddItem(kSteel));
    // Three bricks leave entry 0, which makes 17. The entry has room for bricks again, but steel
    // would need a second entry and stays refused.
    ASSERT_TRUE(s.bag->RemoveItem(0, 3));
    EXPECT_TRUE(s.bag->CanAddItem(kBrick));
    EXPECT_FALSE(s.bag->CanAddItem(kSteel));
    EXPECT_EQ(s.bag->CountItem(kBrick), 17);
    // The exact number held is enough; one more is not.
    EXPECT_TRUE(s.bag->HaveItems(kBrick, 17));
    EXPECT_FALSE(s.bag->HaveItems(kBrick, 18));
}

TEST(OlderBag, RequirementsAreCheckedAndTakenUnitByUnit) {
    BagScene s;
    // AddResources takes the number first and the id second, the other way round from HaveItems.
    // The 25 bricks become entries of 20 and 5.
    s.bag->AddResources(25, kBrick);
    s.bag->AddResources(3, kSteel);
    EXPECT_TRUE(s.bag->CheckRequires(kHammer));
    EXPECT_FALSE(s.bag->CheckRequires(kAxe));   // no hammer yet
    // An unknown product can't be made, so the answer is false rather than true for want of
    // requirements.
    EXPECT_FALSE(s.bag->CheckRequires(40));
    EXPECT_TRUE(s.bag->RemoveItemByRequires(kHammer));
    // The four bricks come from the first brick entry, 20 - 4 = 16, and the entry of 5 is not
    // merged into it. All three steel are used, so their entry disappears.
    EXPECT_EQ(Entries(*s.bag), (std::vector<std::pair<int, int>>{{kBrick, 16}, {kBrick, 5}}));
    // There are bricks enough, but no steel is left, so the second attempt must fail.
    EXPECT_FALSE(s.bag->RemoveItemByRequires(kHammer));
}

TEST(OlderBag, ListenersHearAtOnceAndAfterEveryChangeInTheOrderTheyCame) {
    BagScene s;
    std::vector<std::string> journal;
    auto* first = s.Create("First")->AddComponent<Counter>();
    first->journal = &journal;
    first->name = "first";
    auto* second = s.Create("Second")->AddComponent<Counter>();
    second->journal = &journal;
    second->name = "second";
    // Adding a listener calls it straight away, so that it can show the present contents. The
    // journal therefore holds each name once before the bag has changed.
    s.bag->AddBagListener(first);
    s.bag->AddBagListener(second);
    EXPECT_EQ(journal, (std::vector<std::string>{"first", "second"}));
    journal.clear();
    // One unit added and one removed make two changes, and each goes through the listeners in the
    // order they were added.
    s.bag->AddItem(kBrick);
    s.bag->RemoveItemById(kBrick);
    EXPECT_FALSE(s.bag->RemoveItemById(kBrick));   // nothing left: no change, no call
    EXPECT_EQ(journal, (std::vector<std::string>{"first", "second", "first", "second"}));
    journal.clear();
    // The two listeners leave in different ways: one is removed by hand, the other is destroyed
    // without telling the bag. The frame lets the destruction take effect, and the next change
    // must reach neither.
    s.bag->RemoveBagListener(first);
    Destroy(second->gameObject());
    s.StepFrames(1);
    s.bag->AddItem(kBrick);
    EXPECT_TRUE(journal.empty());
}

namespace {

// The bag window (window > frame > grid with the BagUI) and the craft panel's item panel with
// three requirement rows and a craft button.
struct CraftScene : BagScene {
    GameObject* window = nullptr;
    BagUI* ui = nullptr;
    RequiresPanel* panel = nullptr;
    Button* craftButton = nullptr;
    CraftScene() {
        // The grid makes its cells through this factory. Each call builds a new cell with an image
        // and a count as children, already wired to the element's fields.
        Prefabs::Register("TestBagElement", [] {
            GameObject* cell = GameObject::Create("cell");
            auto* element = cell->AddComponent<BagElement>();
            GameObject* image = GameObject::Create("Image", cell->transform());
            element->_image = image->AddComponent<Image>();
            GameObject* count = GameObject::Create("Count", cell->transform());
            element->_count = count->AddComponent<Text>();
            return cell;
        });
        window = Create("Window");
        GameObject* frame = Create("Frame", window->transform());
        GameObject* grid = Create("Grid", frame->transform());
        // The grid wakes only after its size, bag and cell prefab are set, because it builds its
        // elements from them at that moment.
        grid->SetActive(false);
        ui = grid->AddComponent<BagUI>();
        ui->_bagSize = 4;
        ui->_bag = bag;
        ui->_element = Prefabs::Get("TestBagElement");
        grid->SetActive(true);

        GameObject* rows = Create("Requires");
        // Each row needs children named Icon and Count, and the rows exist before the panel is
        // added to their parent. Three rows against the hammer's two requirements leave one spare.
        for (int r = 0; r < 3; ++r) {
            GameObject* row = Create("Row", rows->transform());
            Create("Icon", row->transform())->AddComponent<Image>();
            Create("Count", row->transform())->AddComponent<Text>();
        }
        panel = rows->AddComponent<RequiresPanel>();
        craftButton = Create("Craft")->AddComponent<Button>();
        craftButton->gameObject()->AddComponent<Image>();
        panel->_craftButton = craftButton;
        panel->_craftButtonOn = "on";
        panel->_craftButtonOff = "off";
        panel->_bag = bag;
        panel->_bagUi = ui;
        // One frame lets the grid and the panel start, so the tests find them already listening
        // and laid out.
        StepFrames(1);
    }
    // The prefab registry outlives the scene, so the factory is taken out again before the next
    // test registers its own.
    ~CraftScene() { Prefabs::Clear(); }
    // The index must lie below the number of elements; nothing checks it here.
    BagElement* Element(int i) const { return ui->_bagItems[static_cast<size_t>(i)].get(); }
    std::string RowText(int r) const {
        return panel->transform()->GetChild(r)->Find("Count")->gameObject()->GetComponent<Text>()->text;
    }
};

}  // namespace

TEST(OlderBagGrid, ShowsEachEntryAndClearsTheElementsPastTheLastOne) {
    CraftScene s;
    // Four elements when created, then as many as the bag holds entries once it is heard.
    ASSERT_EQ(s.ui->_bagItems.size(), 20u);
    // Names count from 1 while the elements count from 0, so the first child is slot1.
    EXPECT_EQ(s.ui->transform()->GetChild(0)->gameObject()->name(), "slot1");
    // The entries are now bricks at 0, the hammer at 1 and the fish at 2, and each is drawn in the
    // element with the same index.
    s.bag->AddResources(3, kBrick);
    s.bag->AddItem(kHammer);
    s.bag->AddItem(kFish);
    // The grid writes a count of 1, whereas the instrument strip leaves it blank.
    EXPECT_EQ(s.Element(1)->_count->text, "1");
    EXPECT_EQ(s.Element(2)->_image->sprite, "icon15");
    EXPECT_TRUE(s.Element(2)->_image->gameObject()->activeSelf());

    // The hammer's entry goes: the fish moves up and the third element shows nothing.
    ASSERT_TRUE(s.bag->RemoveItemStash(1));
    EXPECT_EQ(s.Element(1)->_image->sprite, "icon15");
    EXPECT_EQ(s.Element(2)->_count->text, "");
    EXPECT_FALSE(s.Element(2)->_count->gameObject()->activeSelf());
    EXPECT_FALSE(s.Element(2)->_image->gameObject()->activeSelf());

    // A hidden window is not redrawn; a bigger bag brings more elements.
    s.ui->HideBag();
    // The hook becomes the third entry, but the third element stays blank while the window is
    // hidden. ShowBag then redraws from the bag, so a change missed in the meantime still appears.
    s.bag->AddItem(kHook);
    EXPECT_FALSE(s.Element(2)->_count->gameObject()->activeSelf());
    s.ui->ShowBag();
    EXPECT_EQ(s.Element(2)->_image->sprite, "icon8");
    s.bag->SetBagSize(22);
    EXPECT_EQ(s.ui->_bagItems.size(), 22u);
}

TEST(OlderCraftPanel, ShowsEachRequirementAgainstTheBagAndLightsTheButtonOnlyWhenAllAreHeld) {
    CraftScene s;
    s.bag->AddResources(4, kBrick);
    s.bag->AddResources(2, kSteel);
    const Item& hammer = *ItemTable::GetItem(kHammer);
    // A hammer needs 4 bricks and 3 steel. Each row reads held over needed, so the steel shows
    // 2/3, and the row without a requirement is hidden.
    s.panel->ShowRequires(hammer.Requires, hammer);
    EXPECT_EQ(s.RowText(0), "4/4");
    EXPECT_EQ(s.RowText(1), "2/3");
    EXPECT_FALSE(s.panel->transform()->GetChild(2)->gameObject()->activeSelf());
    EXPECT_FALSE(s.craftButton->interactable);
    EXPECT_EQ(s.craftButton->gameObject()->GetComponent<Image>()->sprite, "off");
    // Craft refuses while something is short, and it does so before taking any bricks.
    EXPECT_FALSE(s.panel->Craft());
    EXPECT_EQ(s.bag->CountItem(kBrick), 4);

    s.bag->AddItem(kSteel);
    // The panel is shown again so that the rows and the button are worked out with the third steel
    // in the bag.
    s.panel->ShowRequires(hammer.Requires, hammer);
    EXPECT_TRUE(s.craftButton->interactable);
    EXPECT_EQ(s.craftButton->gameObject()->GetComponent<Image>()->sprite, "on");
}

TEST(OlderCraftPanel, CraftingTakesTheIngredientsOnlyWhenTheProductFitsOnceTheyAreGone) {
    const struct {
        const char* what;
        int bagSize;
        int bricks, steel;
        bool crafted;
    } cases[] = {
        // 4 bricks and 3 steel leave the bag: their two entries free room for the hammer.
        {"the ingredients free an entry", 3, 4, 3, true},
        // 20 bricks and 20 steel keep their entries; the hook fills the third: no room.
        {"a full bag with nothing freed", 3, 20, 20, false},
        {"a bag with room to spare", 20, 20, 20, true},
    };
    for (const auto& c : cases) {
        // Every case gets a scene of its own, so nothing left by the one before takes up room.
        CraftScene s;
        s.bag->SetBagSize(c.bagSize);
        s.bag->AddResources(c.bricks, kBrick);
        s.bag->AddResources(c.steel, kSteel);
        // The hook comes last and fills the third entry, so with a size of 3 the bag is full
        // before crafting starts.
        s.bag->AddItem(kHook);
        const Item& hammer = *ItemTable::GetItem(kHammer);
        s.panel->ShowRequires(hammer.Requires, hammer);
        // Compares the whole layout after a refusal: the ingredients must not only be back in
        // number but sit in the same entries and order.
        const auto before = Entries(*s.bag);
        EXPECT_EQ(s.panel->Craft(), c.crafted) << c.what;
        if (!c.crafted) {
            EXPECT_EQ(Entries(*s.bag), before) << c.what;
            continue;
        }
        EXPECT_EQ(s.bag->CountItem(kHammer), 1) << c.what;
        EXPECT_EQ(s.bag->CountItem(kBrick), c.bricks - 4) << c.what;
        EXPECT_EQ(s.bag->CountItem(kSteel), c.steel - 3) << c.what;
    }
}

TEST(OlderCraftPanel, CraftingAHammerFromFourBricksAndThreeSteelLeavesOnlyTheHammer) {
    CraftScene s;
    s.bag->AddResources(4, kBrick);
    s.bag->AddResources(3, kSteel);
    const Item& hammer = *ItemTable::GetItem(kHammer);
    s.panel->ShowRequires(hammer.Requires, hammer);
    ASSERT_TRUE(s.panel->Craft());
    EXPECT_EQ(Entries(*s.bag), (std::vector<std::pair<int, int>>{{kHammer, 1}}));
    // Craft refreshes the rows and the button itself; the test doesn't call ShowRequires again.
    EXPECT_EQ(s.RowText(0), "0/4");
    EXPECT_FALSE(s.craftButton->interactable);
    // The grid follows too: the brick and steel entries are gone, so the hammer has moved to the
    // first element.
    EXPECT_EQ(s.Element(0)->_image->sprite, "icon0");
}

TEST(OlderCraftPanel, TheTabsShowOneCategoryAndAnElementShowsItsItem) {
    BagScene s;
    GameObject* window = s.Create("CraftWindow");
    auto* craft = window->AddComponent<CraftController>();
    GameObject* tools = s.Create("Tools", window->transform());
    GameObject* home = s.Create("Home", window->transform());
    GameObject* build = s.Create("Build", window->transform());
    GameObject* itemObject = s.Create("Item", window->transform());
    auto* item = itemObject->AddComponent<ItemPanel>();
    item->_name = s.Create("Name", itemObject->transform())->AddComponent<Text>();
    item->_image = s.Create("Icon", itemObject->transform())->AddComponent<Image>();
    craft->_craft1 = tools;
    craft->_craft2 = home;
    craft->_craft3 = build;
    craft->_itemPanel = item;
    // The cell sits under Home, the second tab, and its icon is its first child, which is where
    // the check below looks for it.
    GameObject* cell = s.Create("Cell", home->transform());
    s.Create("Icon", cell->transform())->AddComponent<Image>();
    auto* element = cell->AddComponent<CraftElement>();
    element->_id = kFish;
    // The element looks up its icon when it starts, so its id has to be set before this frame.
    s.StepFrames(1);
    EXPECT_EQ(cell->transform()->GetChild(0)->gameObject()->GetComponent<Image>()->sprite, "icon15");

    // Opening a tab hides the other two and closes the item panel, so an item from one category
    // doesn't stay open over another.
    craft->OpenCraft2();
    EXPECT_FALSE(tools->activeSelf());
    EXPECT_TRUE(home->activeSelf());
    EXPECT_FALSE(build->activeSelf());
    EXPECT_FALSE(itemObject->activeSelf());
    // A click opens the item panel and fills it from the element's id: 15 gives the fish's name
    // and icon.
    element->OnClick();
    EXPECT_TRUE(itemObject->activeSelf());
    EXPECT_EQ(item->_name->text, "Frash fish");
    EXPECT_EQ(item->_image->sprite, "icon15");
    craft->OpenCraft3();
    EXPECT_FALSE(home->activeSelf());
    EXPECT_FALSE(itemObject->activeSelf());
}

TEST(OlderIconRegistry, KeepsTheFirstRecordOfAnIdAndKnowsNoOthers) {
    testing_support::SceneFixture scene;
    GameObject* go = scene.Create("Registry");
    go->SetActive(false);
    auto* icons = go->AddComponent<ImageContaineer>();
    // Two records share id 1. The first is kept, so the lookup below gives brick and not other.
    icons->_itemsImages = {ItemsImage(1, "brick", "Brick"), ItemsImage(1, "other", "Other"), ItemsImage(2, "steel", "Steel")};
    auto* manager = go->AddComponent<ContaineerManager>();
    manager->_imageContaineer = icons;
    go->SetActive(true);
    // The records are moved out of the list on waking; after that they are reached through
    // GetImage.
    EXPECT_TRUE(icons->_itemsImages.empty());
    ASSERT_NE(ContaineerManager::GetInstance(), nullptr);
    EXPECT_EQ(manager->GetImage(1)->Image(), "brick");
    EXPECT_EQ(manager->GetImage(3), nullptr);
    Destroy(go);
    scene.StepFrames(1);
    // The shared instance goes away with its object. IconOf then gives an empty string instead of
    // failing, so items can still be drawn without a registry.
    EXPECT_EQ(ContaineerManager::GetInstance(), nullptr);
    EXPECT_EQ(ContaineerManager::IconOf(1), "");
}

TEST(InstrumentStrip, ShowsTheBagsUsableEntriesInOrderAndEmptiesTheRestKeepingTheirEntries) {
    BagScene s;
    GameObject* strip = s.Create("Strip");
    // The strip is filled and given its bag while inactive, so it finds both the cells and the
    // contents when it wakes.
    strip->SetActive(false);
    std::vector<InstrumentElement*> cells;
    for (int i = 0; i < 3; ++i) {
        GameObject* cell = s.Create("Cell", strip->transform());
        auto* element = cell->AddComponent<InstrumentElement>();
        element->_image = s.Create("Image", cell->transform())->AddComponent<Image>();
        element->_count = s.Create("Count", cell->transform())->AddComponent<Text>();
        element->_active = s.Create("Active", cell->transform())->AddComponent<Image>();
        cells.push_back(element);
    }
    auto* panel = strip->AddComponent<InstrumentPanel>();
    panel->_bag = s.bag;
    s.bag->AddResources(5, kBrick);   // a resource: not usable
    s.bag->AddItem(kHammer);
    s.bag->AddResources(3, kFish);
    strip->SetActive(true);
    s.StepFrames(1);
    ASSERT_EQ(panel->_elements.size(), 3u);
    // The bricks are the bag's first entry but are not usable, so the hammer takes the first cell:
    // cells follow the order of usable entries, not the bag's indexes.
    EXPECT_EQ(cells[0]->Item().ItemID, kHammer);
    EXPECT_EQ(cells[0]->_count->text, "");   // a single unit shows no count
    EXPECT_EQ(cells[0]->_image->sprite, "icon0");
    EXPECT_EQ(cells[1]->_count->text, "3");
    EXPECT_TRUE(cells[2]->IsEmpty());
    EXPECT_FALSE(cells[2]->_image->gameObject()->activeSelf());

    // The change reaches the strip at once, without a frame. The fish moves to the first cell, and
    // the second has nothing left to show.
    s.bag->RemoveItemById(kHammer);
    EXPECT_EQ(cells[0]->Item().ItemID, kFish);
    EXPECT_TRUE(cells[1]->IsEmpty());
    EXPECT_EQ(cells[1]->Item().ItemID, kFish);   // emptied, the entry kept
    EXPECT_FALSE(cells[1]->_count->gameObject()->activeSelf());
    // No cell has been chosen yet, so there is no value. Once one is chosen, the panel gives the
    // entry that cell holds, here three fish.
    EXPECT_FALSE(panel->ActiveElement().has_value());
    panel->_activeElement = cells[0];
    EXPECT_EQ(panel->ActiveElement()->Count, 3);
    cells[0]->SetElementActive(true);
    EXPECT_TRUE(cells[0]->_active->gameObject()->activeSelf());
    // An id of -1 marks the cell empty even though the count is 4: the id decides.
    cells[0]->SetItem({-1, 4});
    EXPECT_TRUE(cells[0]->IsEmpty());
}
