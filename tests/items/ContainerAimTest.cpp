// The inventory and the world: the action button aimed at containers and bunches in view,
// opening and closing a container with it, dragging stacks into a container's slots, and walking
// over an item that is picked up by itself.
#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "items/BaseContainer.h"
#include "items/UI_ItemsBunch.h"
#include "tests/items/InventoryFixture.h"
#include "equipment/MultiButtonHandle.h"

using namespace engine;
using items_test::InventoryFixture;

namespace {

// A storage container of its own slots that records how it was opened and closed.
class FakeContainer : public BaseContainer {
public:
    // The three lists run in parallel: one index is one slot in all of them, and an empty Ref
    // marks an empty slot whatever the other two hold.
    std::vector<Ref<UI_Item>> templates = std::vector<Ref<UI_Item>>(4);
    std::vector<int> stacks = std::vector<int>(4, 0);
    std::vector<float> durabilities = std::vector<float>(4, 0.0f);
    // One pair per ToggleContainer call, status first and invToggle second, so tests can check who
    // closed the container and how.
    std::vector<std::pair<bool, bool>> toggles;
    bool open = false;
    int redraws = 0;

    bool IsOpen() const override { return open; }
    // This and the two accessors below return references, so the inventory's drag code changes the
    // fake's lists directly and the tests read the result from the fields.
    std::vector<int>& StackSlots() override { return stacks; }
    std::vector<Ref<UI_Item>>& ContainerSlots() override { return templates; }
    std::vector<float>& AllDur() override { return durabilities; }
    bool IsFull() const override {
        for (const auto& t : templates)
            if (!t) return false;
        return true;
    }
    // Records the call and sets the state, but shows no panel of its own. It names itself as the
    // opened container on closing too, as UI_Container does. The drag tests call it directly,
    // since that is how the inventory learns which container a stack is dropped into.
    void ToggleContainer(bool status, bool invToggle) override {
        toggles.emplace_back(status, invToggle);
        open = status;
        UI_Inventory::openedContainer = gameObject();
    }
    void UpdateContainerUI() override { ++redraws; }
    bool PickupItem(int) override { return false; }
};

// Adds to an inventory of four slots what aiming needs: a camera at the origin looking along +z,
// the action button, and the panel that is shown while a container is open.
struct WorldScene : InventoryFixture {
    WorldScene() : InventoryFixture(4) {
        GameObject* eye = Create("Main Camera");
        eye->set_tag("MainCamera");
        eye->AddComponent<Camera>();
        GameObject* b = Create("ActionButton");
        // The object stays inactive until the Image and the Button are on it, so that
        // MultiButtonHandle does not wake before the components beside it exist.
        b->SetActive(false);
        b->AddComponent<Image>();
        b->AddComponent<engine::Button>();
        button = b->AddComponent<MultiButtonHandle>();
        b->SetActive(true);
        containerPanel = Create("ContainerPanel");
        // The inventory shows and hides this object together with the opened container, so it
        // starts hidden to make the opening visible.
        inventory->selectedGO = containerPanel;
        containerPanel->SetActive(false);
    }
    // Puts a chest straight ahead of the camera. It is built inactive so that layer, position and
    // collider are final when it wakes. The distance is that of its centre, and the near face of
    // the box lies half a unit closer.
    FakeContainer* Chest(float distance, int layer = 0) {
        GameObject* go = Create("Chest");
        go->SetActive(false);
        go->set_layer(layer);
        go->transform()->set_position({0, 0, distance});
        go->AddComponent<BoxCollider>();
        auto* chest = go->AddComponent<FakeContainer>();
        go->SetActive(true);
        return chest;
    }
    // Holds the key for one frame and leaves it up for another, so that two calls in a row count
    // as two separate presses.
    void Press(KeyCode key) {
        InputFeed::KeyDown(key);
        StepFrames(1);
        InputFeed::KeyUp(key);
        StepFrames(1);
    }
    MultiButtonHandle* button = nullptr;
    GameObject* containerPanel = nullptr;
};

}  // namespace

TEST(Aiming, AContainerIsOfferedOnlyWhenCloseAndNotAPartOfTheRaftUnderConstruction) {
    struct Case {
        float distance;
        int layer;
        bool offered;
    };
    // The first two cases differ only in distance and put the reach somewhere from 3 up to 5.5.
    // The third repeats the accepted distance, so only the layer can be the reason for its
    // refusal.
    const Case cases[] = {{3.0f, 0, true}, {5.5f, 0, false}, {3.0f, 12, false}};
    for (const Case& c : cases) {
        WorldScene scene;
        scene.Chest(c.distance + 0.5f, c.layer);   // the box's near face at `distance`
        scene.StepFrames(2);
        const UpdateImageRequest* top = scene.button->Top();
        EXPECT_EQ(top != nullptr, c.offered) << c.distance << " " << c.layer;
        if (top) {
            EXPECT_EQ(top->image, "use");
            EXPECT_EQ(top->priority, EPriority::Primary);
        }
    }
}

TEST(Aiming, LookingAwayTakesTheOfferBack) {
    WorldScene scene;
    FakeContainer* chest = scene.Chest(3.0f);
    scene.StepFrames(2);
    ASSERT_NE(scene.button->Top(), nullptr);
    // Moving the chest aside has the same effect as turning the camera: nothing is left in front
    // of the eye.
    chest->transform()->set_position({40, 0, 0});
    scene.StepFrames(3);
    EXPECT_EQ(scene.button->Top(), nullptr);
    // The inventory's own flag has to fall together with the request, or the two would disagree
    // about whether an offer stands.
    EXPECT_FALSE(scene.inventory->imageAdded);
}

TEST(Aiming, ThePressOpensAndClosesTheContainerAndItsPanel) {
    WorldScene scene;
    FakeContainer* chest = scene.Chest(3.0f);
    scene.StepFrames(2);
    scene.Press(KeyCode::Z);
    ASSERT_EQ(chest->toggles.size(), 1u);
    // The action button toggles with invToggle true, so the inventory follows the container. The
    // inventory key in the next test passes false.
    EXPECT_EQ(chest->toggles[0], std::make_pair(true, true));
    EXPECT_TRUE(scene.containerPanel->activeSelf());
    scene.Press(KeyCode::Z);
    ASSERT_EQ(chest->toggles.size(), 2u);
    EXPECT_EQ(chest->toggles[1], std::make_pair(false, true));
    EXPECT_FALSE(scene.containerPanel->activeSelf());
}

TEST(Aiming, TheInventoryKeyClosesAnOpenContainerFirst) {
    WorldScene scene;
    // At 30 units the chest is out of reach and makes no offer. It is opened by a direct call,
    // which is the first of the two recorded toggles.
    FakeContainer* chest = scene.Chest(30.0f);
    chest->ToggleContainer(true, false);
    scene.Press(KeyCode::I);
    ASSERT_EQ(chest->toggles.size(), 2u);
    EXPECT_EQ(chest->toggles[1], std::make_pair(false, false));
    EXPECT_FALSE(chest->open);
}

TEST(Aiming, ABunchInViewWinsOverTheToolAndIsTaken) {
    WorldScene scene;
    GameObject* go = scene.Create("Bundle");
    go->SetActive(false);
    // Twenty units is farther than the 5.5 at which a container is refused, so bunches are offered
    // from a longer distance.
    go->transform()->set_position({0, 0, 20});
    go->AddComponent<BoxCollider>();
    go->AddComponent<UI_ItemsBunch>()->bunches = {ItemBunch(InventoryFixture::kRope, 3, 3)};
    go->SetActive(true);
    scene.Put(0, InventoryFixture::kAxe, 1, 10.0f);
    scene.inventory->Consume(0);   // the axe asks for the button too
    scene.StepFrames(2);
    EXPECT_EQ(scene.button->Top()->image, "take");
    scene.Press(KeyCode::Z);
    EXPECT_EQ(scene.inventory->CountItem(InventoryFixture::kRope), 3);
    // The press went to the bunch alone: the axe in the hand was not asked to interact.
    EXPECT_EQ(dynamic_cast<TestTool*>(scene.equipment->equiped.get())->interactions, 0);
}

TEST(ContainerDrag, StacksGoIntoAContainersSlotAsTheyFit) {
    WorldScene scene;
    FakeContainer* chest = scene.Chest(30.0f);
    chest->ToggleContainer(true, false);
    chest->templates[1] = scene.list->Get(InventoryFixture::kWood);
    chest->stacks[1] = 30;
    scene.Put(0, InventoryFixture::kWood, 50);
    scene.Slot(0)->DragItem();
    // dropConID stands for the container slot under the pointer. It is set between DragItem and
    // DropItem, and DropItem is called on the slot where the drag began.
    UI_Inventory::dropConID = 1;
    scene.Slot(0)->DropItem();
    // A stack of wood holds 64: 30 + 50 = 80 fills the slot and leaves 16 in the inventory.
    EXPECT_EQ(chest->stacks[1], 64);
    EXPECT_EQ(scene.Count(0), 16);

    scene.Put(2, InventoryFixture::kAxe, 1, 55.0f);
    scene.inventory->Consume(2);   // in the hand (the use wears it by 4)
    scene.Slot(2)->DragItem();
    UI_Inventory::dropConID = 3;
    scene.Slot(2)->DropItem();
    EXPECT_EQ(chest->templates[3].get(), scene.list->Get(InventoryFixture::kAxe));
    // The tool takes its current wear along, not its starting value: 55 - 4 = 51.
    EXPECT_FLOAT_EQ(chest->durabilities[3], 51.0f);
    EXPECT_EQ(scene.Id(2), -1);
    EXPECT_FALSE(scene.Slot(2)->isEquiped);
    EXPECT_FALSE(scene.equipment->IsEquiped());
    EXPECT_GE(chest->redraws, 2);

    scene.Put(3, InventoryFixture::kStone, 2);
    scene.Slot(3)->DragItem();
    UI_Inventory::dropConID = 1;   // holds wood
    scene.Slot(3)->DropItem();
    // The stone meets a slot that holds another item, so nothing moves, merges or swaps.
    EXPECT_EQ(scene.Count(3), 2);
}

TEST(ContainerDrag, TheHookNeverGoesIntoAContainerAndStaysInTheHand) {
    WorldScene scene;
    FakeContainer* chest = scene.Chest(30.0f);
    chest->ToggleContainer(true, false);
    scene.Put(1, InventoryFixture::kHook, 1, 80.0f);
    scene.inventory->Consume(1);
    ASSERT_TRUE(scene.equipment->IsEquiped());
    // Equipping and opening may have redrawn the container already, so only the change from here
    // on is compared.
    const int redraws = chest->redraws;
    scene.Slot(1)->DragItem();
    UI_Inventory::dropConID = 0;
    scene.Slot(1)->DropItem();
    EXPECT_FALSE(chest->templates[0]);
    EXPECT_EQ(chest->stacks[0], 0);
    EXPECT_EQ(scene.Id(1), InventoryFixture::kHook);
    EXPECT_TRUE(scene.Slot(1)->isEquiped);
    EXPECT_TRUE(scene.equipment->IsEquiped());
    // A refused drop still ends the drag and, as the last check shows, still redraws the
    // container.
    EXPECT_EQ(UI_Inventory::dragItem, -1);
    EXPECT_GT(chest->redraws, redraws);
}

// The tool leaves the hand before its stack leaves the inventory, so nothing in the hand is
// ever without its item.
TEST(ContainerDrag, AnEquippedStackIsPutAwayBeforeItMoves) {
    WorldScene scene;
    FakeContainer* chest = scene.Chest(30.0f);
    chest->ToggleContainer(true, false);
    scene.Put(0, InventoryFixture::kSpear, 1);
    scene.inventory->Consume(0);
    auto* spear = dynamic_cast<TestTool*>(scene.equipment->equiped.get());
    ASSERT_NE(spear, nullptr);
    bool heldWhenGone = false;
    scene.Slot(0)->DragItem();
    UI_Inventory::dropConID = 2;
    // The spear reports being put away; by then the slot must still hold it.
    spear->onPutAway = [&] { heldWhenGone = scene.Id(0) == InventoryFixture::kSpear; };
    // onPutAway runs inside this call. The flag starts false, so the test also fails if the spear
    // is never told that it is put away.
    scene.Slot(0)->DropItem();
    EXPECT_TRUE(heldWhenGone);
    EXPECT_FALSE(scene.equipment->IsEquiped());
    EXPECT_EQ(chest->templates[2].get(), scene.list->Get(InventoryFixture::kSpear));
}

TEST(WorldItem, WalkingOverAnItemThatIsTakenByItselfStoresIt) {
    InventoryFixture scene(2);
    GameObject* item = scene.Create("Coconut");
    // Inactive until the trigger and the item data are set, so the item does not wake with default
    // values.
    item->SetActive(false);
    auto* trigger = item->AddComponent<BoxCollider>();
    trigger->set_isTrigger(true);
    auto* data = item->AddComponent<UI_Item>();
    data->itemID = InventoryFixture::kFood;
    data->pickUpWhenOver = true;
    item->SetActive(true);
    // A Ref turns empty when its object is destroyed, which a raw pointer cannot show. The last
    // check relies on that.
    Ref<GameObject> world = item;

    GameObject* walker = scene.Create("Walker");
    walker->set_tag("Player");
    walker->transform()->set_position({0, 0, 5});
    walker->AddComponent<BoxCollider>();
    // Trigger contacts need a Rigidbody on one of the two objects. A kinematic one is moved by the
    // test alone and not by gravity.
    walker->AddComponent<Rigidbody>()->set_isKinematic(true);
    scene.StepSeconds(0.1);
    // Five units away the walker touches nothing, so the pickup below is due to the overlap and
    // not to the start of the scene.
    EXPECT_EQ(scene.Id(0), -1);
    walker->transform()->set_position({0, 0, 0});
    scene.StepSeconds(0.1);
    EXPECT_EQ(scene.Id(0), InventoryFixture::kFood);
    EXPECT_FALSE(world);
}
