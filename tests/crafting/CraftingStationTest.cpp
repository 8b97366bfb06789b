// Crafting stations: a placed object that is both a container and a crafting tab of its own,
// with its queue of one, its output slots, its fire indicator and its end.
#include <gtest/gtest.h>

#include "crafting/UI_CraftBuildingContainer.h"
#include "tests/crafting/CraftingFixture.h"

using namespace engine;
using crafting_test::CraftingFixture;

namespace {

// Not a gtest class itself, so that a test can build a new scene for every case in a loop; Station
// below joins it with ::testing::Test for the tests that need one scene.
struct StationScene : CraftingFixture {
    // A station object as the blocks carry it: children 0 and 1 and the indicator at 2.
    UI_CraftBuildingContainer* Place(const std::string& name, const char* kind = "Fireplace") {
        GameObject* go = GameObject::Create(name);
        // The order of these children matters, as Indicator() finds the fire by its index 2. It
        // starts inactive, so being lit later must be the station's doing.
        GameObject::Create("Junction", go->transform());
        GameObject::Create("Fire", go->transform());
        GameObject::Create("Indicator", go->transform())->SetActive(false);
        auto* station = go->AddComponent<UI_CraftBuildingContainer>();
        station->stationKind = kind;
        station->useSounds = false;
        // The station sets itself up only after kCheckDelay, hence the step slightly longer than
        // that. Kind and sound setting are assigned before it so that they are in place by then.
        StepSeconds(UI_CraftBuildingContainer::kCheckDelay + 0.1);
        return station;
    }
    GameObject* Indicator(UI_CraftBuildingContainer* s) const { return s->transform()->GetChild(2)->gameObject(); }
    // Opens the station and picks its cooking recipe.
    void Cook(UI_CraftBuildingContainer* s) {
        s->ToggleContainer(true, true);
        StepFrames(1);
        // A fatal failure here leaves Cook but not the test that called it. The check makes sure
        // the preview shows the station's own tab, since Press acts on whatever recipe is shown.
        ASSERT_EQ(preview->CurrentInfo(), s->Info());
        Press();
    }
};

struct Station : ::testing::Test, StationScene {};

// The copies are named after the station's kind and not after the object, which is "Fireplace 3"
// here. The cooking entry must belong to the station's own group, so that its crafts go to its own
// queue of one.
TEST_F(Station, RegistersItsOwnTabQueueAndPanelCopies) {
    UI_CraftBuildingContainer* s = Place("Fireplace 3");
    ASSERT_TRUE(s->IsSetUp());
    EXPECT_EQ(s->Info()->gameObject()->name(), "Fireplace(Clone)");
    EXPECT_EQ(s->Info()->Type, CraftInfoType::Building);
    EXPECT_EQ(s->craftingTab.get()->gameObject()->name(), "FireplaceTab(Clone)");
    EXPECT_EQ(s->containerUI.get()->name(), "FireplaceSlots(Clone)");
    EXPECT_EQ(s->SlotCount(), content::kStationSlots);
    QueueEditorSetup* setup = crafting->GetSetup(s->Info());
    ASSERT_NE(setup, nullptr);
    EXPECT_EQ(setup->QueueLimit(), 1);
    EXPECT_EQ(setup->Type(), QueueType::Default);
    EXPECT_EQ(setup->Container(), s);
    EXPECT_EQ(crafting->allTabs.back().get(), s->Info()->gameObject());
    EXPECT_FALSE(s->Group()->IsBase);
    ASSERT_EQ(crafting->craftingUIs[s->Group()].size(), 1u);
    EXPECT_EQ(crafting->craftingUIs[s->Group()][0].get()->id, kCooked);
    EXPECT_EQ(crafting->craftingUIs[s->Group()][0].get()->Tab.get(), s->Group());
}

TEST_F(Station, OnlyFireplacesAndOvensShowAFireWhileCooking) {
    struct Case {
        const char* name;
        bool fire;
    };
    // All three are placed with the default kind "Fireplace", so it is the object's name that
    // decides about the fire. A number after the name does not matter.
    for (Case c : {Case{"Fireplace 7", true}, Case{"Oven", true}, Case{"Storehouse", false}}) {
        UI_CraftBuildingContainer* s = Place(c.name);
        EXPECT_EQ(s->Group()->fire.get() == Indicator(s), c.fire) << c.name;
    }
    UI_CraftBuildingContainer* s = Place("Fireplace 8");
    Put(0, kFish, 1);
    Cook(s);
    StepSeconds(1);
    EXPECT_TRUE(Indicator(s)->activeSelf());
    StepSeconds(5);
    EXPECT_FALSE(Indicator(s)->activeSelf());
}

TEST_F(Station, OpeningShowsOnlyItsTabAndClosingReturnsToTheFirst) {
    UI_CraftBuildingContainer* s = Place("Fireplace");
    // Checks every tab in the list, not just the station's, because opening has to hide whichever
    // was shown before. Closing must also clear the shared openedContainer.
    s->ToggleContainer(true, true);
    for (auto& tab : crafting->allTabs) EXPECT_EQ(tab.get()->activeSelf(), tab.get() == s->Info()->gameObject()) << tab.get()->name();
    EXPECT_TRUE(s->containerUI.get()->activeSelf());
    EXPECT_EQ(UI_Inventory::openedContainer.get(), s->gameObject());
    s->ToggleContainer(false, true);
    EXPECT_TRUE(crafting->allTabs[0].get()->activeSelf());
    EXPECT_FALSE(s->Info()->gameObject()->activeSelf());
    EXPECT_EQ(UI_Inventory::openedContainer.get(), nullptr);
    EXPECT_FALSE(s->IsOpen());
}

TEST_F(Station, TwoCraftsOfOneItemStackInOneSlotAndTheTabWaitsForGrab) {
    UI_CraftBuildingContainer* s = Place("Fireplace");
    Put(0, kFish, 2);
    Cook(s);
    // The first unit comes from a real craft and the second through PickupItem, the call a
    // delivery would make. Both belong in slot 0 as a stack of 2, with slot 1 left empty.
    StepSeconds(6);
    EXPECT_EQ(Label(), "GRAB");
    EXPECT_EQ(s->Info()->State, CraftInfoState::Done);
    // Collected later: the station keeps what it made meanwhile.
    ASSERT_TRUE(s->PickupItem(kCooked));
    EXPECT_EQ(s->stackSlots[0], 2);
    EXPECT_EQ(s->containerSlots[0].get()->itemID, kCooked);
    EXPECT_EQ(s->containerSlots[1].get(), nullptr);
}

// GRAB used to store one unit per slot whatever its count, and emptied the slot even when
// nothing had been stored.
TEST(StationGrab, MovesWholeStacksAndLeavesWhatDoesNotFit) {
    struct Case {
        int inSlot;
        int room;   // units of cooked the inventory can take
        int left;
    };
    // Each case moves the smaller of stack and room: 5 units with room for 3 move 3 and leave 2.
    // With no room the slot keeps all 3 and the button goes on reading "GRAB".
    for (Case c : {Case{2, 64, 0}, Case{5, 3, 2}, Case{3, 0, 3}}) {
        StationScene f;
        UI_CraftBuildingContainer* s = f.Place("Fireplace");
        f.Put(0, StationScene::kFish, 1);
        f.Cook(s);
        f.StepSeconds(6);
        ASSERT_EQ(f.Label(), "GRAB");
        // The count is overwritten after a real craft, so that the tab is truly in its GRAB state
        // whatever size the case asks for.
        s->stackSlots[0] = c.inSlot;
        f.list->Get(StationScene::kCooked)->maxStack = 64;
        f.Fill();
        // With every other slot filled, slot 0 alone sets the room: a stack of 61 out of 64 leaves
        // room for 3, and a stone takes the slot altogether. The units placed here are why the
        // result is measured against a count taken before the press.
        f.inventory->ClearSlot(0);
        if (c.room > 0) f.Put(0, StationScene::kCooked, 64 - c.room);
        else f.Put(0, StationScene::kStone, 1);
        const int before = f.inventory->CountItem(StationScene::kCooked);
        f.Press();
        EXPECT_EQ(f.inventory->CountItem(StationScene::kCooked) - before, c.inSlot - c.left) << c.inSlot << " " << c.room;
        EXPECT_EQ(s->stackSlots[0], c.left);
        EXPECT_EQ(s->containerSlots[0].get() != nullptr, c.left > 0);
        EXPECT_EQ(f.Label(), c.left > 0 ? "GRAB" : "CRAFT");
    }
}

TEST_F(Station, AStationWithEveryOutputSlotFilledRefusesToCraft) {
    UI_CraftBuildingContainer* s = Place("Fireplace");
    for (int i = 0; i < s->SlotCount(); ++i) {
        // Stone rather than cooked fish, so that the new item can neither find an empty slot nor
        // join a stack.
        s->containerSlots[static_cast<size_t>(i)] = list->Get(kStone);
        s->stackSlots[static_cast<size_t>(i)] = 1;
    }
    Put(0, kFish, 1);
    s->ToggleContainer(true, true);
    StepFrames(1);
    EXPECT_FALSE(CanPress());
    // Pressed in spite of the locked button: the fish must not be taken and nothing may be queued.
    Press();
    EXPECT_EQ(inventory->CountItem(kFish), 1);
    EXPECT_TRUE(crafting->GetQueue(s->Info())->queueList.empty());
}

// A station taken down stayed registered, and a craft running on it was later delivered to a
// destroyed object.
TEST_F(Station, ADestroyedStationRefundsItsCraftHandsOverItsSlotsAndLeavesTheRegistry) {
    UI_CraftBuildingContainer* s = Place("Fireplace");
    const size_t tabsBefore = crafting->allTabs.size();
    Put(0, kFish, 1);
    // One unit is stored before cooking so that there is something to hand over. It also sets the
    // expected total: a count of 2 later would mean the refunded craft had been delivered too.
    s->PickupItem(kCooked);
    Cook(s);
    StepSeconds(2);
    ASSERT_EQ(inventory->CountItem(kFish), 0);
    // Held as Ref, which reads as null once its object is destroyed; raw pointers could not be
    // tested after that. s itself must not be used past the Destroy.
    Ref<GameObject> tabCopy = s->Info()->gameObject();
    Ref<GameObject> panelCopy = s->containerUI.get();
    Destroy(s->gameObject());
    StepFrames(2);
    EXPECT_EQ(inventory->CountItem(kFish), 1) << "the running craft's ingredients come back";
    EXPECT_EQ(inventory->CountItem(kCooked), 1) << "what the slots held goes to the inventory";
    EXPECT_EQ(crafting->queues.size(), 4u);
    EXPECT_EQ(crafting->allTabs.size(), tabsBefore - 1);
    EXPECT_FALSE(tabCopy.get());
    EXPECT_FALSE(panelCopy.get());
    // Long enough for the craft to have finished had it lived on, so a late delivery would be
    // caught here.
    StepSeconds(6);
    EXPECT_EQ(inventory->CountItem(kCooked), 1) << "nothing is delivered afterwards";
}

}  // namespace
