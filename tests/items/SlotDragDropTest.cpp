// Moving stacks by dragging: between slots (move, merge, fill), out of the inventory (drop one),
// onto a hotbar button (link), and the hotbar's own links and keys.
#include <gtest/gtest.h>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "items/ItemLinks.h"
#include "tests/items/InventoryFixture.h"

using namespace engine;
using items_test::InventoryFixture;

namespace {
// Drags slot `from` and releases it over the given target, as the pointer events do.
enum class Over { Nothing, Slot, Button };
// Follows the order of the pointer events. The target has to set the drop id before DropItem reads
// it, and ResetStuff comes last because it clears the shared drag state. With Over::Nothing the
// target is ignored.
void Drag(InventoryFixture& f, int from, Over over, int target = -1) {
    UI_Slot* source = f.Slot(from);
    source->DragItem();
    if (over == Over::Slot) f.Slot(target)->SetDropID();
    if (over == Over::Button) f.Button(target)->SetDropID();
    source->DropItem();
    source->ResetStuff();
}
}  // namespace

TEST(SlotDrag, StacksMoveMergeOrFillAsTheTargetAllows) {
    const int W = InventoryFixture::kWood, S = InventoryFixture::kStone;
    struct Case {
        const char* what;
        std::pair<int, int> source, target;
        std::pair<int, int> sourceAfter, targetAfter;
    };
    // A stack holds at most 64 wood. In the first case 40 + 30 = 70, so the target fills to 64 and
    // 6 stay behind. An id of -1 means an empty slot, and stacks of different items are left where
    // they are.
    const Case cases[] = {
        {"fill up", {W, 40}, {W, 30}, {W, 6}, {W, 64}},
        {"merge", {W, 10}, {W, 20}, {-1, 0}, {W, 30}},
        {"move", {W, 10}, {-1, 0}, {-1, 0}, {W, 10}},
        {"other id", {W, 10}, {S, 3}, {W, 10}, {S, 3}},
    };
    for (const Case& c : cases) {
        InventoryFixture f(4);
        f.Put(0, c.source.first, c.source.second);
        if (c.target.first >= 0) f.Put(3, c.target.first, c.target.second);
        Drag(f, 0, Over::Slot, 3);
        EXPECT_EQ(std::make_pair(f.Id(0), f.Count(0)), c.sourceAfter) << c.what;
        EXPECT_EQ(std::make_pair(f.Id(3), f.Count(3)), c.targetAfter) << c.what;
        // The drag state is static and shared by all slots, so a value left here would act on the
        // next drag.
        EXPECT_EQ(UI_Inventory::dragItem, -1) << c.what;
        EXPECT_EQ(UI_Inventory::dropID, -1) << c.what;
    }
}

TEST(SlotDrag, AMergeExchangesTheEquippedMarksAndMovesTheHotbarLink) {
    InventoryFixture f(4);
    f.Put(0, InventoryFixture::kWood, 10);
    f.Put(2, InventoryFixture::kWood, 20);
    // Only the source is marked as equipped, and each slot has a button of its own, so the checks
    // can tell what went where.
    f.Slot(0)->isEquiped = true;
    UI_Slot::Link(f.Slot(0), f.Button(0));
    UI_Slot::Link(f.Slot(2), f.Button(3));
    Drag(f, 0, Over::Slot, 2);
    EXPECT_FALSE(f.Slot(0)->isEquiped);
    EXPECT_TRUE(f.Slot(2)->isEquiped);
    // The source's button follows the stack to slot 2. The target's old button 3 loses its link,
    // since a slot keeps one button, and both ends of each link must agree.
    EXPECT_EQ(f.Slot(2)->hotSlot.get(), f.Button(0));
    EXPECT_EQ(f.Button(0)->SlotReference.Reference.get(), f.Slot(2));
    EXPECT_FALSE(f.Slot(0)->hotSlot);
    EXPECT_FALSE(f.Button(3)->SlotReference.Reference);
}

TEST(SlotDrag, MovingKeepsTheDurability) {
    InventoryFixture f(3);
    f.Put(0, InventoryFixture::kHook, 1, 37.0f);
    // The durability belongs to the stack, so 37 has to arrive in slot 2 with it instead of a
    // fresh value.
    Drag(f, 0, Over::Slot, 2);
    EXPECT_EQ(f.Id(2), InventoryFixture::kHook);
    EXPECT_FLOAT_EQ(f.inventory->allDur(2), 37.0f);
}

TEST(SlotDrag, ReleasingOutsideEverySlotDropsOneUnit) {
    InventoryFixture f(3);
    f.Put(0, InventoryFixture::kWood, 5);
    UI_Slot::Link(f.Slot(0), f.Button(2));
    Drag(f, 0, Over::Nothing);
    // One unit goes and four remain, yet the hotbar link is cut even though the slot isn't empty.
    EXPECT_EQ(f.Count(0), 4);
    EXPECT_FALSE(f.Slot(0)->hotSlot);
}

TEST(SlotDrag, TheRespawnItemIsNotDroppedButLosesItsLinkAndMark) {
    InventoryFixture f(3);
    f.Put(0, InventoryFixture::kHook, 1, 100.0f);
    f.Slot(0)->isEquiped = true;
    UI_Slot::Link(f.Slot(0), f.Button(2));
    // The hook stays in its slot, but the release still clears the link and the equipped mark.
    Drag(f, 0, Over::Nothing);
    EXPECT_EQ(f.Id(0), InventoryFixture::kHook);
    EXPECT_EQ(f.Count(0), 1);
    EXPECT_FALSE(f.Slot(0)->hotSlot);
    EXPECT_FALSE(f.Slot(0)->isEquiped);
}

TEST(SlotDrag, WithoutDropOnDragOutNothingHappens) {
    InventoryFixture f(3);
    // With this setting off, a release outside the slots leaves all five units in place.
    f.inventory->dropWhenDragOutOfInv = false;
    f.Put(0, InventoryFixture::kWood, 5);
    Drag(f, 0, Over::Nothing);
    EXPECT_EQ(f.Count(0), 5);
}

TEST(SlotDrag, DroppingOnAButtonLinksTheSlotAndUnlinksTheButtonsOldSlot) {
    InventoryFixture f(8);
    f.Put(3, InventoryFixture::kWood, 2);
    f.Put(7, InventoryFixture::kStone, 2);
    // Button 1 starts out linked to slot 7. A button serves one slot, so linking slot 3 to it must
    // also clear slot 7's side.
    UI_Slot::Link(f.Slot(7), f.Button(1));
    Drag(f, 3, Over::Button, 1);
    EXPECT_EQ(f.Slot(3)->hotSlot.get(), f.Button(1));
    EXPECT_EQ(f.Button(1)->SlotReference.Reference.get(), f.Slot(3));
    EXPECT_FALSE(f.Slot(7)->hotSlot);
    // idHot is brought up to date during a frame, so it is read only after one: 1 for the new link
    // and -1 for the slot that lost it.
    f.StepFrames(1);
    EXPECT_EQ(f.Slot(3)->idHot, 1);
    EXPECT_EQ(f.Slot(7)->idHot, -1);
}

TEST(SlotDrag, LinkingTheSpearSlotPassesTheHotbarTask) {
    InventoryFixture f(4);
    std::vector<int> tasks;
    ItemLinks::passTaskCheck = [&](int t) { tasks.push_back(t); };
    // The lookup answers slot 2 for id 40 and -1 for others. Linking the wood in slot 0 therefore
    // reports no task, and only linking slot 2 reports task 5.
    ItemLinks::tutorialInventorySlot = [](int id) { return id == 40 ? 2 : -1; };
    f.Put(2, InventoryFixture::kSpear, 1);
    f.Put(0, InventoryFixture::kWood, 1);
    Drag(f, 0, Over::Button, 0);
    EXPECT_TRUE(tasks.empty());
    Drag(f, 2, Over::Button, 1);
    EXPECT_EQ(tasks, std::vector<int>{5});
}

TEST(Hotbar, ButtonsShowTheLinkedSlotAndDigitKeysUseIt) {
    InventoryFixture f(4);
    f.Put(1, InventoryFixture::kWater, 3);
    f.StepFrames(1);
    // Starting from 10, the 25 that the water gives make 35, so the check shows exactly one use.
    f.attributes->SetValue("WaterSatiety", 10.0f);
    f.inventory->UpdateInventoryUI();
    f.Slot(1)->ToHotBar(1);
    auto text = [&](int b) { return f.Button(b)->transform()->Find("Text")->gameObject()->GetComponent<Text>()->text; };
    auto sprite = [&](int b) { return f.Button(b)->transform()->Find("Image")->gameObject()->GetComponent<Image>()->sprite; };
    EXPECT_EQ(text(1), "3");
    EXPECT_EQ(sprite(1), "icon_water");
    // A button without a link shows its own empty picture and a count of 0.
    EXPECT_EQ(sprite(0), "empty_button");
    EXPECT_EQ(text(0), "0");

    // Digits count from 1 and buttons from 0, so key 2 uses button 1.
    InputFeed::KeyDown(KeyCode::Alpha2);
    f.StepFrames(1);
    EXPECT_FLOAT_EQ(f.Attribute("WaterSatiety"), 35.0f);
    InputFeed::KeyUp(KeyCode::Alpha2);
    InputFeed::KeyDown(KeyCode::Alpha9);   // no ninth button: nothing
    f.StepFrames(1);
}

TEST(Hotbar, RestoringALinkLeavesNoDropTargetBehind) {
    InventoryFixture f(4);
    f.Put(0, InventoryFixture::kWood, 5);
    // ToHotBar makes a link without a drag. If it left the shared drop id set, the next release
    // would take the button for its target.
    f.Slot(0)->ToHotBar(2);
    Drag(f, 0, Over::Nothing);   // must drop one, not link again
    EXPECT_EQ(f.Count(0), 4);
}

TEST(Hotbar, DraggingALinkedButtonOffEverySlotUnlinksIt) {
    InventoryFixture f(4);
    f.Put(0, InventoryFixture::kWood, 5);
    UI_Slot::Link(f.Slot(0), f.Button(0));
    f.Button(0)->DragItem();
    f.Button(0)->SetDropID();
    // Setting and then resetting the drop id plays the pointer entering and leaving the button, so
    // EndDrag finds no target and cuts the link. The five units stay: dragging a button never
    // drops items.
    f.Button(0)->ResetDropID();   // the pointer left the button
    f.Button(0)->EndDrag();
    EXPECT_FALSE(f.Slot(0)->hotSlot);
    EXPECT_FALSE(f.Button(0)->SlotReference.Reference);
    EXPECT_EQ(f.Count(0), 5);

    UI_Slot::Link(f.Slot(0), f.Button(0));
    f.Button(0)->DragItem();
    f.Slot(2)->SetDropID();   // released over a slot: nothing changes
    f.Button(0)->EndDrag();
    EXPECT_EQ(f.Slot(0)->hotSlot.get(), f.Button(0));
}

TEST(Hotbar, AButtonWhoseSlotEmptiedByCraftingShowsItEmpty) {
    InventoryFixture f(4);
    f.Put(0, InventoryFixture::kWood, 5);
    f.Slot(0)->ToHotBar(0);
    // Crafting empties the slot but doesn't cut the link, so the button still belongs to slot 0
    // and merely shows it as empty.
    f.inventory->DecreaseItem(InventoryFixture::kWood, 5);
    f.hotbar->UpdateHotbarUI();
    EXPECT_EQ(f.Slot(0)->hotSlot.get(), f.Button(0));
    EXPECT_EQ(f.Button(0)->SlotReference.Preview, "empty_slot");
    EXPECT_EQ(f.Button(0)->SlotReference.CountObject, "0");
}

TEST(SlotSelection, OpeningThePanelSelectsTheLowestFilledSlot) {
    InventoryFixture f(5);
    f.Put(2, InventoryFixture::kWood, 1);
    f.Put(4, InventoryFixture::kStone, 1);
    // The selection is made when the panel is activated, so it is switched off and on after the
    // slots are filled. Slots 2 and 4 hold items, and the lower one wins.
    f.panel->SetActive(false);
    f.panel->SetActive(true);
    EXPECT_EQ(UI_Inventory::selectedSlot, 2);
    EXPECT_EQ(f.inventory->itemName->text, "wood");
}

TEST(SlotSelection, AClickSelectsOrUsesAtOnceWithoutThePreviewWindow) {
    InventoryFixture f(3);
    f.Put(1, InventoryFixture::kSpear, 1);
    // While the preview window is allowed, a click only selects. With it off, the same click uses
    // the item, which equips the spear.
    f.Slot(1)->UseItem();
    EXPECT_EQ(UI_Inventory::selectedSlot, 1);
    EXPECT_FALSE(f.equipment->IsEquiped());
    f.inventory->allowPreviewWin = false;
    f.Slot(1)->UseItem();
    EXPECT_TRUE(f.equipment->IsEquiped());
    f.Slot(0)->UseItem();   // an empty slot: nothing
}

TEST(Hotbar, DigitKeysWithoutAButtonDoNothing) {
    struct Case {
        KeyCode key;
        bool used;
    };
    const Case cases[] = {{KeyCode::Alpha1, true}, {KeyCode::Alpha5, true}, {KeyCode::Alpha6, false},
                          {KeyCode::Alpha7, false}, {KeyCode::Alpha8, false}, {KeyCode::Alpha9, false}};
    for (const Case& c : cases) {
        // Six slots but five buttons, so key 6 has no button although a sixth slot exists.
        InventoryFixture f(6, 5);
        for (int b = 0; b < 5; ++b) {
            f.Put(b, InventoryFixture::kWater, 1);
            f.Slot(b)->ToHotBar(b);
        }
        // If a key went straight to a slot instead of through a button, key 6 would drink this
        // water and the coins would show it.
        f.Put(5, InventoryFixture::kWater, 1);   // a filled slot past the buttons' reach
        InputFeed::KeyDown(c.key);
        f.StepFrames(1);
        // The key is released before the next case, so that a held key doesn't carry over.
        InputFeed::KeyUp(c.key);
        f.StepFrames(1);
        // The test water gives 5 coins when drunk: the coins tell whether any slot was used.
        EXPECT_FLOAT_EQ(f.Attribute("Coins"), c.used ? 5.0f : 0.0f) << static_cast<int>(c.key);
    }
}
