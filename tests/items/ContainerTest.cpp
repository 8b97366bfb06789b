// The storage container: its slot lists and panel, opening and closing (range, lid animation,
// sounds), dragging its stacks back into the inventory, and the take-all button.
#include <gtest/gtest.h>

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "items/PickupButtonHandler.h"
#include "items/UI_Container.h"
#include "items/UI_ContainerSlot.h"
#include "tests/items/InventoryFixture.h"

using namespace engine;
using items_test::InventoryFixture;

namespace {

// Adds a real UI_Container to an inventory of four slots. The chest is put together while inactive
// and wakes at the end of the constructor, when it builds its slot lists from the children of the
// row. Tests then fill those lists directly and drive the chest through ToggleContainer and
// through DragItem and DropItem on its slots.
struct ChestScene : InventoryFixture {
    explicit ChestScene(int chestSlots = 4) : InventoryFixture(4) {
        go = Create("Chest");
        // The chest must not wake before its row, player, animator and sounds are assigned below,
        // since it sizes its lists from the row when it wakes.
        go->SetActive(false);
        GameObject* row = Create("ChestSlots");
        for (int i = 0; i < chestSlots; ++i) {
            // Every slot needs children with exactly these names, as the icon and the count are
            // looked up by "Image" and "Text".
            GameObject* slot = Create("ChestSlot", row->transform());
            Create("Image", slot->transform())->AddComponent<Image>();
            Create("Text", slot->transform())->AddComponent<Text>();
            slot->AddComponent<UI_ContainerSlot>();
        }
        row->SetActive(false);
        auto controller = std::make_shared<AnimatorController>("Chest");
        // "Shut" is added first and is the state the animator starts in. The two others last half
        // a second, so a test that steps one second is past their end.
        controller->AddState("Shut", 1.0f);
        controller->AddState("containerOpen", 0.5f);
        controller->AddState("containerClose", 0.5f);
        animator = go->AddComponent<Animator>();
        animator->runtimeAnimatorController = controller;
        source = go->AddComponent<AudioSource>();
        // Without this the source could already be playing when the chest wakes, and isPlaying
        // would say nothing about ToggleContainer.
        source->playOnAwake = false;
        chest = go->AddComponent<UI_Container>();
        chest->containerUI = row;
        chest->containerHolder = row->transform();
        chest->player = player;
        chest->inventoryGO = root;
        chest->anims = animator;
        chest->sounds = source;
        chest->defaultEmpty = "empty";
        // The clip is short enough to be over within the half second that the sound test waits.
        chest->openSound = AudioClip::Create("open", std::vector<float>(441, 0.5f));
        // The chest wakes here. Its slot lists have their size only from this point on, so Fill
        // and ChestSlot must not be used earlier.
        go->SetActive(true);
        // The inventory panel starts hidden, so a test can see whether opening the chest brings it
        // up.
        panel->SetActive(false);
    }
    UI_ContainerSlot* ChestSlot(int i) { return chest->slotsGO[i]->GetComponent<UI_ContainerSlot>(); }
    // Writes the three parallel lists directly, with no stack limit, no merging and no redraw. All
    // three entries are set together so that a slot never mixes the values of two items.
    void Fill(int slot, int id, int count, float durability = 0.0f) {
        chest->containerSlots[slot] = list->Get(id);
        chest->stackSlots[slot] = count;
        chest->allDur[slot] = durability;
    }
    // Gives -1 for an empty slot, the same value the inventory side uses, so both sides compare
    // alike.
    int ChestId(int slot) const { return chest->containerSlots[slot] ? chest->containerSlots[slot]->itemID : -1; }
    GameObject* go = nullptr;
    UI_Container* chest = nullptr;
    Animator* animator = nullptr;
    AudioSource* source = nullptr;
};

}  // namespace

TEST(Container, WakesWithOneEmptySlotPerPanelChildAndNumbersThem) {
    ChestScene scene(6);
    ASSERT_EQ(scene.chest->SlotCount(), 6);
    for (int i = 0; i < 6; ++i) {
        EXPECT_FALSE(scene.chest->containerSlots[i]);
        EXPECT_EQ(scene.chest->stackSlots[i], 0);
        // The fixture sets none of slotID, conScript and inv. The chest has to fill them in as it
        // wakes, numbering the slots in the order of the row's children.
        EXPECT_EQ(scene.ChestSlot(i)->slotID, i);
        EXPECT_EQ(scene.ChestSlot(i)->conScript.get(), scene.chest);
        EXPECT_EQ(scene.ChestSlot(i)->inv.get(), scene.inventory);
    }
}

TEST(Container, IsFullOnlyWhenNoSlotIsEmptyWhateverRoomTheStacksHave) {
    ChestScene scene(6);
    // Five of six slots hold a single unit. One free slot is enough for "not full", and once it is
    // taken the chest counts as full although none of its stacks is near 64.
    for (int i = 0; i < 5; ++i) scene.Fill(i, InventoryFixture::kWood, 1);
    EXPECT_FALSE(scene.chest->IsFull());
    scene.Fill(5, InventoryFixture::kStone, 3);
    EXPECT_TRUE(scene.chest->IsFull());
}

TEST(Container, RedrawShowsIconsAndCountsAndTheEmptySprite) {
    ChestScene scene(2);
    scene.Fill(1, InventoryFixture::kRope, 7);
    scene.chest->UpdateContainerUI();
    // Reads what the player would see from the slot's child objects, not from the chest's lists,
    // so a missing redraw would show.
    auto text = [&](int i) { return scene.chest->slotsGO[i]->transform()->Find("Text")->gameObject()->GetComponent<Text>()->text; };
    auto sprite = [&](int i) { return scene.chest->slotsGO[i]->transform()->Find("Image")->gameObject()->GetComponent<Image>()->sprite; };
    // An empty slot shows the number 0 and not a blank text.
    EXPECT_EQ(text(0), "0");
    EXPECT_EQ(sprite(0), "empty");
    EXPECT_EQ(text(1), "7");
    EXPECT_EQ(sprite(1), scene.list->Get(InventoryFixture::kRope)->itemPreview);
}

TEST(Container, StorageTakesNoItemsByPickup) {
    ChestScene scene;
    // All slots are free here, so the refusal is a rule of storage and not a lack of room.
    EXPECT_FALSE(scene.chest->PickupItem(InventoryFixture::kWood));
    EXPECT_FALSE(scene.chest->containerSlots[0]);
}

TEST(ContainerToggle, OpensItsPanelWithTheInventoryAndRecordsItselfAsOpened) {
    ChestScene scene;
    // The second argument says whether the inventory panel follows the chest. It is true here and
    // false for the closing below.
    scene.chest->ToggleContainer(true, true);
    EXPECT_TRUE(scene.chest->IsOpen());
    EXPECT_TRUE(scene.chest->containerUI->activeSelf());
    EXPECT_TRUE(scene.panel->activeSelf());
    EXPECT_EQ(UI_Inventory::openedContainer.get(), scene.go);
    scene.chest->ToggleContainer(false, false);
    EXPECT_FALSE(scene.chest->containerUI->activeSelf());
    EXPECT_TRUE(scene.panel->activeSelf());   // the inventory stays when not asked to follow
    // Closing does not clear openedContainer. A set reference therefore does not mean that a
    // container is open, and code that reads it has to ask IsOpen as well.
    EXPECT_EQ(UI_Inventory::openedContainer.get(), scene.go);
}

TEST(ContainerToggle, WalkingBeyondTheOpenRangeClosesItAndTheInventory) {
    struct Case {
        float distance;
        bool staysOpen;
    };
    // The range includes its limit: at exactly 10 the chest stays open, at 10.5 it closes.
    for (const Case c : {Case{10.0f, true}, Case{10.5f, false}}) {
        ChestScene scene;
        scene.chest->ToggleContainer(true, true);
        // The player is placed relative to the chest, so the distance holds wherever the chest
        // stands.
        scene.player->transform()->set_position(scene.go->transform()->position() + Vector3(0, 0, c.distance));
        // Nobody calls ToggleContainer here. The chest has to notice the distance by itself as
        // frames pass.
        scene.StepFrames(2);
        EXPECT_EQ(scene.chest->IsOpen(), c.staysOpen) << c.distance;
        EXPECT_EQ(scene.panel->activeSelf(), c.staysOpen) << c.distance;
    }
}

TEST(ContainerToggle, TheLidAnimationsFollowTheCloseAnimationSetting) {
    struct Case {
        bool useCloseAnim;
        const char* afterClose;     // the state once closed
        const char* afterReopen;    // the state once opened again
    };
    for (const Case c : {Case{true, "containerClose", "containerOpen"}, Case{false, "containerOpen", "containerOpen"}}) {
        ChestScene scene;
        scene.chest->animated = true;
        scene.chest->useCloseAnim = c.useCloseAnim;
        // One frame lets the animator enter its first state before anything is asked of it.
        scene.StepFrames(1);
        EXPECT_TRUE(scene.animator->GetCurrentAnimatorStateInfo(0).IsName("Shut"));
        scene.chest->ToggleContainer(true, false);
        // No frame passes between the toggle and this check, so the state has to change within the
        // call itself.
        EXPECT_TRUE(scene.animator->GetCurrentAnimatorStateInfo(0).IsName("containerOpen"));
        scene.StepSeconds(1);
        scene.chest->ToggleContainer(false, false);
        EXPECT_TRUE(scene.animator->GetCurrentAnimatorStateInfo(0).IsName(c.afterClose)) << c.useCloseAnim;
        scene.StepSeconds(1);
        // Taken while the chest is closed. If the reopening played the state from the start, its
        // time would fall back to 0, below this value.
        const float before = scene.animator->GetCurrentAnimatorStateInfo(0).normalizedTime;
        scene.chest->ToggleContainer(true, false);
        const AnimatorStateInfo state = scene.animator->GetCurrentAnimatorStateInfo(0);
        EXPECT_TRUE(state.IsName(c.afterReopen)) << c.useCloseAnim;
        // Without a closing animation the lid stays up: it is not played again from the start.
        if (!c.useCloseAnim) {
            EXPECT_GE(state.normalizedTime, before);
        }
    }
}

TEST(ContainerToggle, WithoutTheCloseAnimationTheOpenSoundPlaysOnTheFirstOpeningOnly) {
    for (const bool useCloseAnim : {true, false}) {
        ChestScene scene;
        scene.chest->useCloseAnim = useCloseAnim;
        scene.chest->ToggleContainer(true, false);
        EXPECT_TRUE(scene.source->isPlaying());
        scene.chest->ToggleContainer(false, false);
        scene.StepSeconds(0.5);
        // An assertion that stops the test, because a first sound still running would make the
        // check after the second opening meaningless.
        ASSERT_FALSE(scene.source->isPlaying());
        scene.chest->ToggleContainer(true, false);
        // With the close animation every opening in this test sounds. Without it the lid never
        // went down, so the second opening is silent.
        EXPECT_EQ(scene.source->isPlaying(), useCloseAnim) << useCloseAnim;
    }
}

TEST(ContainerDrag, AStackDraggedOutOfTheChestFollowsTheDropRules) {
    // Where the pointer is when the stack is let go. Each place but Nothing sets one of the drop
    // ids before DropItem reads them.
    enum class Over { InventorySlot, ChestSlot, Hotbar, Nothing };
    struct Case {
        const char* what;
        int id, count;             // in chest slot 0
        int invId, invCount;       // in inventory slot 1 (-1: empty)
        Over over;
        bool dropOutside;
        int wantInvId, wantInvCount, wantChestCount;   // chest count 0: the slot emptied
    };
    const int W = InventoryFixture::kWood, S = InventoryFixture::kStone, H = InventoryFixture::kHook;
    // In the first case 50 + 30 = 80 exceeds the limit of 64, so the inventory slot fills up and
    // 16 go back to the chest. Releasing over nothing costs one unit and not the stack: 5 become
    // 4, and 1 becomes an empty slot.
    const Case cases[] = {
        {"tops a stack up and keeps the rest", W, 30, W, 50, Over::InventorySlot, true, W, 64, 16},
        {"merges into a stack with room", W, 10, W, 20, Over::InventorySlot, true, W, 30, 0},
        {"moves into an empty slot", W, 12, -1, 0, Over::InventorySlot, true, W, 12, 0},
        {"leaves another item alone", W, 12, S, 3, Over::InventorySlot, true, S, 3, 12},
        {"stays when dropped on another chest slot", W, 12, -1, 0, Over::ChestSlot, true, -1, 0, 12},
        {"stays when dropped on a hotbar button", W, 12, -1, 0, Over::Hotbar, true, -1, 0, 12},
        {"loses one unit released over nothing", W, 5, -1, 0, Over::Nothing, true, -1, 0, 4},
        {"empties when its last unit is dropped", W, 1, -1, 0, Over::Nothing, true, -1, 0, 0},
        {"stays whole when drops outside are off", W, 5, -1, 0, Over::Nothing, false, -1, 0, 5},
        {"never loses the hook", H, 1, -1, 0, Over::Nothing, true, -1, 0, 1},
    };
    for (const Case& c : cases) {
        ChestScene scene;
        scene.inventory->dropWhenDragOutOfInv = c.dropOutside;
        scene.chest->ToggleContainer(true, false);
        // Filled only after the chest is open, and without a redraw, so the drag has to read the
        // lists and not the icons.
        scene.Fill(0, c.id, c.count);
        if (c.invId != -1) scene.Put(1, c.invId, c.invCount);
        scene.ChestSlot(0)->DragItem();
        // DragItem leaves the item id and the starting chest slot in statics of UI_Inventory,
        // which is how DropItem later knows what is being moved and from where.
        EXPECT_EQ(UI_Inventory::dragItem, c.id) << c.what;
        EXPECT_EQ(UI_Inventory::dragStartConID, 0) << c.what;
        // SetDropID does what the pointer entering a slot would do. At most one of these three
        // lines applies, and for Nothing the ids stay unset.
        if (c.over == Over::InventorySlot) scene.Slot(1)->SetDropID();
        if (c.over == Over::ChestSlot) scene.ChestSlot(2)->SetDropID();
        if (c.over == Over::Hotbar) UI_Inventory::dropHotID = 0;
        // DropItem is called on the slot where the drag began. The target is known only through
        // the drop ids.
        scene.ChestSlot(0)->DropItem();
        EXPECT_EQ(scene.Id(1), c.wantInvId) << c.what;
        EXPECT_EQ(scene.Count(1), c.wantInvCount) << c.what;
        EXPECT_EQ(scene.chest->stackSlots[0], c.wantChestCount) << c.what;
        // The item must leave the slot exactly when its count reaches zero. A template left behind
        // with a count of 0 would still make the slot look taken to IsFull.
        EXPECT_EQ(scene.ChestId(0), c.wantChestCount ? c.id : -1) << c.what;
        EXPECT_EQ(scene.ChestId(2), -1) << c.what;
        // The statics outlive the drag, so they are reset after refused drops as well. A leftover
        // id would send the next drag to the wrong place.
        EXPECT_EQ(UI_Inventory::dragItem, -1) << c.what;
        EXPECT_EQ(UI_Inventory::dropConID, -1) << c.what;
    }
}

TEST(ContainerDrag, AToolTakesItsDurabilityAlongIntoTheInventory) {
    ChestScene scene;
    scene.chest->ToggleContainer(true, false);
    scene.Fill(3, InventoryFixture::kAxe, 1, 6.5f);
    scene.ChestSlot(3)->DragItem();
    scene.Slot(2)->SetDropID();
    scene.ChestSlot(3)->DropItem();
    EXPECT_EQ(scene.Id(2), InventoryFixture::kAxe);
    // Durability is stored beside the item and not in it, so it has to be copied on its own when
    // the tool changes lists.
    EXPECT_FLOAT_EQ(scene.inventory->allDur(2), 6.5f);
    // The inventory slot is redrawn as part of the drop, without a call from the test.
    EXPECT_EQ(scene.SlotText(2), "1");
}

TEST(ContainerDrag, AnInventoryStackGoesInAndComesBackWhole) {
    ChestScene scene;
    scene.chest->ToggleContainer(true, false);
    scene.Put(0, InventoryFixture::kRope, 9);
    scene.Slot(0)->DragItem();
    scene.ChestSlot(1)->SetDropID();
    // Going in, the inventory slot ends the drag. Coming back, the chest slot does. The two
    // directions run through different classes but share the same statics.
    scene.Slot(0)->DropItem();
    EXPECT_EQ(scene.ChestId(1), InventoryFixture::kRope);
    EXPECT_EQ(scene.chest->stackSlots[1], 9);
    EXPECT_EQ(scene.Id(0), -1);
    scene.ChestSlot(1)->DragItem();
    scene.Slot(3)->SetDropID();
    scene.ChestSlot(1)->DropItem();
    EXPECT_EQ(scene.Id(3), InventoryFixture::kRope);
    EXPECT_EQ(scene.Count(3), 9);
    EXPECT_EQ(scene.ChestId(1), -1);
}

TEST(PickupButton, TakesWholeStacksAndLeavesWhatDoesNotFit) {
    ChestScene scene;
    auto* button = scene.Create("TakeAll")->AddComponent<PickupButtonHandler>();
    button->inv = scene.inventory;
    button->Container(scene.chest);
    ASSERT_EQ(button->Container(), scene.chest);
    // Three of the four inventory slots are full: the fourth takes 10 ropes at most.
    scene.Put(0, InventoryFixture::kWood, 64);
    scene.Put(1, InventoryFixture::kStone, 64);
    // A single unit is enough to occupy the third slot for any other item.
    scene.Put(2, InventoryFixture::kFood, 1);
    scene.Fill(0, InventoryFixture::kRope, 7);    // all 7 go into the empty slot
    scene.Fill(1, InventoryFixture::kRope, 6);    // 3 fit beside them
    scene.Fill(3, InventoryFixture::kWood, 5);    // no room left: stays
    // Chest slots are taken in order. The first rope stack puts 7 into the free slot, which leaves
    // room for 3 of the 6 in the second, so 3 stay behind. The order decides which stack is
    // emptied.
    button->Pickup();
    EXPECT_EQ(scene.inventory->CountItem(InventoryFixture::kRope), 10);
    // The wood stack is at 64 and the ropes have used up the free slot, so the 5 pieces in the
    // chest stay untouched.
    EXPECT_EQ(scene.inventory->CountItem(InventoryFixture::kWood), 64);
    EXPECT_EQ(scene.ChestId(0), -1);
    EXPECT_EQ(scene.chest->stackSlots[0], 0);
    EXPECT_EQ(scene.ChestId(1), InventoryFixture::kRope);
    EXPECT_EQ(scene.chest->stackSlots[1], 3);
    EXPECT_EQ(scene.ChestId(3), InventoryFixture::kWood);
    EXPECT_EQ(scene.chest->stackSlots[3], 5);
}

TEST(PickupButton, WithoutAContainerNothingHappens) {
    ChestScene scene;
    auto* button = scene.Create("TakeAll")->AddComponent<PickupButtonHandler>();
    // Only the inventory is assigned. Pickup has to return quietly when its container is null,
    // even with a chest present in the scene.
    button->inv = scene.inventory;
    button->Pickup();
    EXPECT_EQ(scene.Id(0), -1);
}
