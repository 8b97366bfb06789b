// What the player does with one chosen slot: the preview panel, equipping, consuming, building,
// wear, dropping and splitting.
#include <gtest/gtest.h>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/events/EventManagerGameObjectExtension.h"
#include "framework/events/EventNames.h"
#include "items/ItemLinks.h"
#include "items/UI_ContextButton.h"
#include "tests/items/InventoryFixture.h"
#include "equipment/MultiButtonHandle.h"

using namespace engine;
using items_test::InventoryFixture;

namespace {
// Records the posts of the events item actions send.
class Listener : public Component {
public:
    // The posts in the order they came. ids grows only with those that carry an item id, so the
    // two lists can differ in length and their positions do not match.
    std::vector<std::string> events;
    std::vector<int> ids;
    // Recording starts when the component wakes, so a test adds the listener before the action it
    // wants to observe.
    void Awake() override {
        Subscribe(this, GameEvents::ITEM_CONSUME_EQUIP, &Listener::Consume);
        Subscribe(this, GameEvents::ITEM_DROP, &Listener::Drop);
        Subscribe(this, GameEvents::ITEMDROPED, &Listener::Dropped);
        Subscribe(this, GameEvents::TOOLEVENT_ITEMCHANGEPre, &Listener::Block);
    }
    void Consume(Component*, const std::any& p) { Note("consume", p); }
    void Drop(Component*, const std::any&) { events.push_back("drop"); }
    void Dropped(Component*, const std::any& p) { Note("dropped", p); }
    void Block(Component*, const std::any&) { events.push_back("block"); }

private:
    void Note(const char* what, const std::any& p) {
        events.push_back(what);
        // any_cast throws std::bad_any_cast when the payload is not an int, so a post with another
        // type does not pass unnoticed.
        ids.push_back(std::any_cast<int>(p));
    }
};

// Looks at the object's own switch only; an inactive parent does not matter here.
bool Shown(const Ref<GameObject>& go) { return go->activeSelf(); }
// The label is the Text on the button's first child, so the order of its children matters.
std::string UseLabel(const InventoryFixture& f) {
    return f.inventory->ecButton->transform()->GetChild(0)->gameObject()->GetComponent<Text>()->text;
}
// Gives null when the hand is empty as well as when it holds something other than a TestTool.
TestTool* Held(const InventoryFixture& f) { return dynamic_cast<TestTool*>(f.equipment->equiped.get()); }
// Selects a slot without a pointer. The static is set first because ActivateItemPreview takes the
// slot to show from it.
void Select(int slot, InventoryFixture& f) {
    UI_Inventory::selectedSlot = slot;
    f.inventory->ActivateItemPreview();
}
}  // namespace

TEST(ItemPreview, TheDropButtonsFollowTheCountAndTheRespawnItemShowsNeither) {
    struct Case {
        // The item and its count in slot 0, then whether each of the two drop buttons should be
        // visible.
        int id, count;
        bool drop, dropAll;
    };
    // Drop all is offered only for more than one unit, since a single unit needs just the plain
    // drop. The hook is the respawn item and offers neither.
    const Case cases[] = {{InventoryFixture::kWood, 1, true, false},
                          {InventoryFixture::kWood, 5, true, true},
                          {InventoryFixture::kHook, 1, false, false}};
    for (const Case& c : cases) {
        InventoryFixture f(3);
        f.Put(1, InventoryFixture::kWood, 5);
        // Five units switch both buttons on, so the next selection has to switch them off again
        // where they do not belong.
        Select(1, f);   // a previous selection showed both
        f.Put(0, c.id, c.count);
        Select(0, f);
        EXPECT_EQ(Shown(f.inventory->dropButton), c.drop) << c.id;
        EXPECT_EQ(Shown(f.inventory->dropallButton), c.dropAll) << c.id;
        // The first child of a slot is its selection mark. It has to go on for the new slot and
        // off for the one selected before.
        EXPECT_TRUE(f.Slot(0)->transform()->GetChild(0)->gameObject()->activeSelf());
        EXPECT_FALSE(f.Slot(1)->transform()->GetChild(0)->gameObject()->activeSelf());
    }
}

TEST(ItemPreview, TheUseButtonIsLabelledByCategory) {
    struct Case {
        int id;
        bool shown;
        const char* label;
    };
    // Tools are equipped, water is consumed and blocks are built. Wood has no use, so its button
    // is hidden and its label is not checked.
    const Case cases[] = {{InventoryFixture::kAxe, true, "EQUIP"},
                          {InventoryFixture::kWater, true, "CONSUME"},
                          {InventoryFixture::kBlock, true, "BUILD"},
                          {InventoryFixture::kWood, false, ""}};
    for (const Case& c : cases) {
        InventoryFixture f(2);
        f.Put(0, c.id, 1);
        Select(0, f);
        EXPECT_EQ(Shown(f.inventory->ecButton), c.shown) << c.id;
        if (c.shown) {
            EXPECT_EQ(UseLabel(f), c.label);
        }
        EXPECT_EQ(f.inventory->itemName->text, f.list->Get(c.id)->name);
        EXPECT_EQ(f.inventory->itemPreview->text, f.list->Get(c.id)->desc);
    }
    InventoryFixture f(2);
    // The axe loses 4 with each use, so a durability of 10 leaves it at 6 after being equipped and
    // it is still there to be previewed.
    f.Put(0, InventoryFixture::kAxe, 1, 10.0f);
    f.inventory->ContextMenuEquip(0);
    Select(0, f);
    EXPECT_EQ(UseLabel(f), "UNEQUIP");
}

TEST(ItemPreview, TheDurabilityBarShowsTheWearInThreeColours) {
    struct Case {
        float durability;
        int colour;   // 0 full, 1 half, 2 low
    };
    // The values sit on both sides of the two limits. A limit belongs to the lower colour: 50 is
    // half and 50.5 is full, 20 is low and 20.5 is half.
    const Case cases[] = {{50.0f, 1}, {50.5f, 0}, {20.0f, 2}, {20.5f, 1}, {100.0f, 0}, {0.5f, 2}};
    for (const Case& c : cases) {
        InventoryFixture f(2);
        f.Put(0, InventoryFixture::kHook, 1, c.durability);
        Select(0, f);
        Image* bar = f.inventory->durBar.get();
        // The order must match the colour numbers in Case, which index this array.
        const Vector4 expected[] = {f.inventory->fullDur, f.inventory->halfDur, f.inventory->lowDur};
        EXPECT_TRUE(bar->gameObject()->activeSelf());
        EXPECT_EQ(bar->color, expected[c.colour]) << c.durability;
        // Wear shortens the bar along y only: a durability of 50 gives a y scale of 0.5, while x
        // stays 1.
        EXPECT_FLOAT_EQ(bar->transform()->localScale().y, c.durability / 100.0f);
        EXPECT_FLOAT_EQ(bar->transform()->localScale().x, 1.0f);
    }
}

TEST(ItemPreview, HidingClearsThePanelAndTheSelection) {
    InventoryFixture f(2);
    // A worn hook also shows the durability bar, so hiding has that to clear as well as the texts
    // and buttons.
    f.Put(0, InventoryFixture::kHook, 1, 80.0f);
    Select(0, f);
    f.inventory->HideSlotPreview();
    // No slot is selected at -1, so a later press of a preview button cannot act on the slot that
    // was shown.
    EXPECT_EQ(UI_Inventory::selectedSlot, -1);
    EXPECT_EQ(f.inventory->itemName->text, "");
    EXPECT_FALSE(Shown(f.inventory->ecButton));
    EXPECT_FALSE(Shown(f.inventory->dropButton));
    EXPECT_FALSE(f.inventory->durBar->gameObject()->activeSelf());
    EXPECT_FALSE(f.Slot(0)->transform()->GetChild(0)->gameObject()->activeSelf());
}

TEST(ItemUse, EquippingPutsACopyOfTheToolInTheHandAndMarksTheSlot) {
    InventoryFixture f(3);
    auto* listener = f.Create("Listener")->AddComponent<Listener>();
    f.Put(1, InventoryFixture::kSpear, 1);
    f.inventory->Consume(1);
    ASSERT_NE(Held(f), nullptr);
    EXPECT_TRUE(f.Slot(1)->isEquiped);
    EXPECT_EQ(f.equipment->slotId, 1);
    EXPECT_EQ(f.Count(1), 1);   // the item stays in the inventory
    EXPECT_EQ(listener->events, std::vector<std::string>{"consume"});
    // The copy still carries the slot's UI_Item until the frame ends. After that the tool in the
    // hand no longer counts as an inventory item.
    f.StepFrames(1);
    EXPECT_EQ(Held(f)->gameObject()->GetComponent<UI_Item>(), nullptr);

    f.inventory->Consume(1);   // a second use puts it away
    EXPECT_FALSE(f.equipment->IsEquiped());
    EXPECT_FALSE(f.Slot(1)->isEquiped);
}

TEST(ItemUse, EquippingAnotherToolMovesTheMark) {
    InventoryFixture f(3);
    f.Put(0, InventoryFixture::kSpear, 1);
    f.Put(2, InventoryFixture::kHook, 1, 100.0f);
    f.inventory->Consume(0);
    // Nothing unequips the spear by hand: equipping the hook has to clear the mark of slot 0 and
    // set that of slot 2, so that only one slot is marked.
    f.inventory->Consume(2);
    EXPECT_FALSE(f.Slot(0)->isEquiped);
    EXPECT_TRUE(f.Slot(2)->isEquiped);
    EXPECT_EQ(f.equipment->slotId, 2);
}

TEST(ItemUse, ABusyToolKeepsBothMarksAsTheyWere) {
    InventoryFixture f(3);
    f.Put(0, InventoryFixture::kSpear, 1);
    f.Put(1, InventoryFixture::kHook, 1, 100.0f);
    f.inventory->Consume(0);
    // A busy tool refuses to be changed. The marks may move only when the change in the hand
    // succeeds, or the slots would show a tool that is not held.
    Held(f)->busy = true;
    f.StepFrames(1);
    f.inventory->Consume(1);
    EXPECT_TRUE(f.Slot(0)->isEquiped);
    EXPECT_FALSE(f.Slot(1)->isEquiped);
    EXPECT_EQ(f.equipment->slotId, 0);
    f.inventory->Consume(0);   // nor can it be unequipped
    EXPECT_TRUE(f.Slot(0)->isEquiped);
    EXPECT_TRUE(f.equipment->IsEquiped());
}

TEST(ItemUse, AToolWearsWithEveryUseAndGoesWhenWornOut) {
    InventoryFixture f(2);
    f.Put(0, InventoryFixture::kAxe, 1, 10.0f);
    f.inventory->Consume(0);   // equip
    // Each use costs 4, and putting the tool away counts as a use too: 10 goes to 6 and then to 2.
    EXPECT_FLOAT_EQ(f.inventory->allDur(0), 6.0f);
    f.inventory->Consume(0);   // unequip
    EXPECT_FLOAT_EQ(f.inventory->allDur(0), 2.0f);
    f.inventory->Consume(0);   // 2 - 4 is not above 0: the unit goes, and with it the tool in the hand
    EXPECT_EQ(f.Id(0), -1);
    EXPECT_FALSE(f.equipment->IsEquiped());
    EXPECT_FALSE(f.Slot(0)->isEquiped);
}

TEST(ItemUse, ConsumingAppliesEveryKnownEffect) {
    InventoryFixture f(2);
    f.StepFrames(1);
    f.attributes->SetValue("WaterSatiety", 50.0f);
    std::vector<int> tasks;
    // The test's own function takes the task check and notes which task each effect reports.
    ItemLinks::passTaskCheck = [&](int t) { tasks.push_back(t); };
    f.Put(0, InventoryFixture::kWater, 2);
    // The coins are read before use, so the check is on the gain of 5 and not on the starting
    // amount.
    const float coins = f.Attribute("Coins");
    f.inventory->Consume(0);
    EXPECT_FLOAT_EQ(f.Attribute("WaterSatiety"), 75.0f);
    EXPECT_FLOAT_EQ(f.Attribute("Coins"), coins + 5.0f);
    EXPECT_EQ(tasks, std::vector<int>{3});
    EXPECT_EQ(f.Count(0), 2);   // consumables without destroyOnUse stay
}

TEST(ItemUse, ASingleUseItemIsTakenOnUse) {
    auto items = items_test::DefaultItems();
    // The definition is changed before the fixture is built from the list.
    items[InventoryFixture::kFood].destroyOnUse = true;
    InventoryFixture f(2, 5, items);
    f.Put(0, InventoryFixture::kFood, 1);
    f.inventory->Consume(0);
    EXPECT_EQ(f.Id(0), -1);
}

TEST(ItemUse, BuildingWithoutAHammerDoesNothingButSayingSo) {
    InventoryFixture f(2);
    f.Put(0, InventoryFixture::kBlock, 3);
    LogCapture log;
    f.inventory->Consume(0);
    EXPECT_TRUE(log.Contains("U dont have a hammer to build"));
    // A refused build must cost no block.
    EXPECT_EQ(f.Count(0), 3);
}

TEST(ItemUse, BuildingEquipsTheHammerOnceAndTakesOneBlock) {
    InventoryFixture f(3);
    auto* listener = f.Create("Listener")->AddComponent<Listener>();
    int handed = 0;
    // The test takes the place of the building code here. It receives the object made for the
    // block, which must still carry the block's UI_Item, and returns a value that goes on with the
    // event.
    ItemLinks::junctionManagerOf = [&](GameObject* block) {
        ++handed;
        EXPECT_EQ(block->GetComponent<UI_Item>()->itemID, InventoryFixture::kBlock);
        return std::any(block->GetInstanceID());
    };
    f.Put(0, InventoryFixture::kBlock, 3);
    f.Put(2, InventoryFixture::kHammer, 1);
    // One use does the whole job: it finds the hammer in slot 2, equips it, hands over a block and
    // takes one from the stack, 3 to 2.
    f.inventory->Consume(0);
    EXPECT_TRUE(f.Slot(2)->isEquiped);
    EXPECT_EQ(f.Count(0), 2);
    TestTool* hammer = Held(f);
    ASSERT_NE(hammer, nullptr);

    f.inventory->Consume(0);   // the hammer is already in the hand
    // The same pointer shows that the hammer was left alone. Using it again would have put it away
    // or made a new copy.
    EXPECT_EQ(Held(f), hammer);
    EXPECT_EQ(f.Count(0), 1);
    EXPECT_EQ(handed, 2);
    EXPECT_EQ(std::count(listener->events.begin(), listener->events.end(), "block"), 2);
    EXPECT_EQ(std::count(listener->events.begin(), listener->events.end(), "drop"), 0);   // no drop sound
}

TEST(ItemDrop, DroppingOneUnitAndTheLastUnit) {
    InventoryFixture f(2);
    auto* listener = f.Create("Listener")->AddComponent<Listener>();
    f.Put(0, InventoryFixture::kWood, 2);
    // Linking sets both ends, the slot's hotSlot and the button's SlotReference, and both have to
    // be cleared when the slot empties.
    UI_Slot::Link(f.Slot(0), f.Button(1));
    UI_Inventory::selectedSlot = 0;
    f.inventory->DropItemButton(true);
    EXPECT_EQ(f.Count(0), 1);
    // The link stays as long as one unit is left.
    EXPECT_EQ(f.Slot(0)->hotSlot.get(), f.Button(1));
    f.inventory->DropItemButton(true);
    EXPECT_EQ(f.Id(0), -1);
    EXPECT_FALSE(f.Slot(0)->hotSlot);
    EXPECT_FALSE(f.Button(1)->SlotReference.Reference);
    // Each dropped unit posts "drop", but "dropped" comes only when the slot becomes empty. It
    // alone carries the item id, so ids has a single entry.
    EXPECT_EQ(listener->events, (std::vector<std::string>{"drop", "drop", "dropped"}));
    EXPECT_EQ(listener->ids, std::vector<int>{InventoryFixture::kWood});
}

TEST(ItemDrop, DroppingTheEquippedToolPutsItAway) {
    InventoryFixture f(2);
    f.Put(0, InventoryFixture::kSpear, 1);
    f.inventory->Consume(0);
    UI_Inventory::selectedSlot = 0;
    // The tool in the hand is a copy, so removing the item does not remove it by itself; the drop
    // has to unequip it too.
    f.inventory->DropAllButton();
    EXPECT_EQ(f.Id(0), -1);
    EXPECT_FALSE(f.equipment->IsEquiped());
    EXPECT_FALSE(f.Slot(0)->isEquiped);   // an empty slot is not "in the hand"
}

TEST(ItemDrop, TheRespawnItemCannotBeDroppedAnyWay) {
    InventoryFixture f(2);
    f.Put(0, InventoryFixture::kHook, 1, 100.0f);
    UI_Inventory::selectedSlot = 0;
    f.inventory->DropItemButton(true);
    f.inventory->DropAllButton();
    f.inventory->contextMenu = f.Create("Context");
    // ContextMenuDrop takes its slot from this component and not from selectedSlot, so the third
    // way of dropping needs a menu of its own.
    f.inventory->contextMenu->AddComponent<UI_ContextButton>()->slotID = 0;
    f.inventory->ContextMenuDrop();
    EXPECT_EQ(f.Id(0), InventoryFixture::kHook);
    EXPECT_EQ(f.Count(0), 1);
}

TEST(ItemDrop, DroppingAllTakesTheWholeStack) {
    InventoryFixture f(2);
    LogCapture log;
    f.Put(1, InventoryFixture::kStone, 7);
    UI_Inventory::selectedSlot = 1;
    f.inventory->DropAllButton();
    EXPECT_EQ(f.Id(1), -1);
    // The log has to contain the id of the dropped item.
    EXPECT_TRUE(log.Contains(std::to_string(InventoryFixture::kStone)));
}

TEST(ItemSplit, SplittingPutsTheSmallerHalfInTheFirstEmptySlot) {
    struct Case {
        int count, kept, moved;
    };
    // The half that moves is rounded down: 7 / 2 = 3 moves and 4 stay. For a single unit it is 0,
    // so nothing moves and slot 1 stays empty.
    const Case cases[] = {{7, 4, 3}, {2, 1, 1}, {1, 1, 0}};
    for (const Case& c : cases) {
        InventoryFixture f(4);
        // Slot 0 is taken, so the first empty slot is 1. It holds the same item, which shows that
        // the half goes to an empty slot and does not join an existing stack.
        f.Put(0, InventoryFixture::kWood, 1);
        f.Put(2, InventoryFixture::kWood, c.count);
        GameObject* menu = f.Create("Context");
        menu->AddComponent<UI_ContextButton>()->slotID = 2;
        f.inventory->contextMenu = menu;
        f.inventory->ContextMenuSplit();
        EXPECT_EQ(f.Count(2), c.kept) << c.count;
        EXPECT_EQ(f.Count(1), c.moved) << c.count;
        EXPECT_EQ(f.Id(1), c.moved ? InventoryFixture::kWood : -1);
        // The menu closes in each case, even when there was nothing to split.
        EXPECT_FALSE(menu->activeSelf());
    }
}

TEST(ItemSplit, WithNoEmptySlotNothingChanges) {
    InventoryFixture f(2);
    f.Put(0, InventoryFixture::kWood, 6);
    // The second slot holds another item, so there is no room for the half and the stack of six
    // must stay whole.
    f.Put(1, InventoryFixture::kStone, 1);
    GameObject* menu = f.Create("Context");
    menu->AddComponent<UI_ContextButton>()->slotID = 0;
    f.inventory->contextMenu = menu;
    f.inventory->ContextMenuSplit();
    EXPECT_EQ(f.Count(0), 6);
    EXPECT_EQ(f.Count(1), 1);
}

TEST(ItemSplit, BothHalvesKeepTheStacksDurability) {
    auto items = items_test::DefaultItems();
    items[InventoryFixture::kRope].durable = true;   // a durable stack of ten
    InventoryFixture f(3, 5, items);
    f.Put(0, InventoryFixture::kRope, 6, 35.0f);
    f.inventory->Slots().SetDurability(1, 100.0f);   // what an earlier stack left there
    GameObject* menu = f.Create("Context");
    menu->AddComponent<UI_ContextButton>()->slotID = 0;
    f.inventory->contextMenu = menu;
    f.inventory->ContextMenuSplit();
    EXPECT_EQ(f.Count(0), 3);
    EXPECT_EQ(f.Count(1), 3);
    // 35 is the durability of the stack that was split; 100 would mean the new half had kept the
    // old value of slot 1.
    EXPECT_FLOAT_EQ(f.inventory->allDur(1), 35.0f);
}

// Whatever empties the slot of the tool in the hand puts the tool away and clears the mark, so
// the next item stored in that slot is not taken for the tool in the hand.
TEST(ItemDrop, EveryWayOfEmptyingTheEquippedSlotPutsTheToolAway) {
    enum class Way { DropButton, DropAll, ContextMenu, DragOutside, Crafting, WornOut };
    const Way ways[] = {Way::DropButton, Way::DropAll, Way::ContextMenu, Way::DragOutside, Way::Crafting, Way::WornOut};
    for (Way way : ways) {
        InventoryFixture f(3);
        // Equipping costs 4. The worn-out case goes from 12 to 8 here and reaches 0 two uses
        // later; the others start at 100, so wear cannot be what empties their slot.
        f.Put(1, InventoryFixture::kAxe, 1, way == Way::WornOut ? 12.0f : 100.0f);
        f.inventory->Consume(1);   // equip (wears it by 4)
        ASSERT_TRUE(f.equipment->IsEquiped());
        // The two buttons read this selection and the context menu reads its own slotID. Both are
        // set up for every way, and each way uses the one it needs.
        UI_Inventory::selectedSlot = 1;
        GameObject* menu = f.Create("Context");
        menu->AddComponent<UI_ContextButton>()->slotID = 1;
        f.inventory->contextMenu = menu;
        switch (way) {
            case Way::DropButton: f.inventory->DropItemButton(true); break;
            case Way::DropAll: f.inventory->DropAllButton(); break;
            case Way::ContextMenu: f.inventory->ContextMenuDrop(); break;
            case Way::DragOutside:
                // No slot is reached between the drag and the drop, so the item counts as dropped
                // outside.
                f.Slot(1)->DragItem();
                f.Slot(1)->DropItem();
                break;
            // Crafting takes items by id and not by slot, so the slot is emptied without having
            // been selected or clicked.
            case Way::Crafting: f.inventory->DecreaseItem(InventoryFixture::kAxe, 1); break;
            case Way::WornOut:
                f.inventory->Consume(1);   // put away: 8 - 4
                f.inventory->Consume(1);   // in the hand again, and 4 - 4 is not above 0: the unit goes
                break;
        }
        EXPECT_EQ(f.Id(1), -1) << static_cast<int>(way);
        EXPECT_FALSE(f.equipment->IsEquiped()) << static_cast<int>(way);
        EXPECT_FALSE(f.Slot(1)->isEquiped) << static_cast<int>(way);
    }
}
