// The slots' own rules, with no scene: finding room, stacking, taking, counting, splitting,
// moving a stack onto another, and the weight sum.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "items/InventoryModel.h"

namespace {

// The model takes ids as plain numbers and is handed limits and weights by the caller, so these
// need no catalogue behind them.
constexpr int kWood = 0, kStone = 1, kAxe = 3;
constexpr int kEmpty = InventorySlot::kEmpty;

// Durability comes last and defaults to 0, so cases that do not care about wear can leave it out.
struct Content {
    int item, count;
    float durability = 0.0f;
};

// The row is exactly as long as the list, and an empty list gives a model with no slots.
InventoryModel Make(const std::vector<Content>& slots) {
    InventoryModel model(static_cast<int>(slots.size()));
    for (int i = 0; i < model.Size(); ++i) model.Set(i, slots[i].item, slots[i].count, slots[i].durability);
    return model;
}

// Leaves durability out, so tests that care about wear check it separately with DurabilityIn.
std::vector<std::pair<int, int>> Read(const InventoryModel& model) {
    std::vector<std::pair<int, int>> out;
    for (int i = 0; i < model.Size(); ++i) out.emplace_back(model.ItemIn(i), model.CountIn(i));
    return out;
}

}  // namespace

// Empty slots and unfinished stacks of the same item rank equally, so the lowest index decides.
// With stone 3, an empty slot and wood 4, a unit of wood goes to slot 1, although slot 2 could
// take it as well. The answer is -1 when no slot qualifies.
TEST(InventoryModel, FindsTheFirstSlotThatIsEmptyOrHoldsTheItemBelowItsStack) {
    struct Case {
        const char* label;
        std::vector<Content> slots;
        int item, maxStack, expected;
    };
    // Seventeen is one more than a multiple of 4, 8 and 16, so a search that works in blocks has a
    // lone slot left over at index 16. The two variants below put the only room there.
    const std::vector<Content> fullWood(17, Content{kWood, 10});
    std::vector<Content> lastHasRoom = fullWood;
    lastHasRoom.back() = {kWood, 9};
    std::vector<Content> lastEmpty = fullWood;
    lastEmpty.back() = {kEmpty, 0};
    // The lowered limit case holds 12 against a limit of 10. Only a less-than test passes that
    // slot over; a test for "not equal to the limit" would wrongly pick slot 0.
    const Case cases[] = {
        {"an empty row takes the first slot", {{kEmpty, 0}, {kEmpty, 0}}, kWood, 10, 0},
        {"a stack with room comes before a later empty slot", {{kStone, 3}, {kEmpty, 0}, {kWood, 4}}, kWood, 10, 1},
        {"the lowest of empty and stack with room wins", {{kStone, 3}, {kWood, 4}, {kEmpty, 0}}, kWood, 10, 1},
        {"a full stack is passed over", {{kWood, 10}, {kWood, 2}}, kWood, 10, 1},
        {"another item's short stack is never room", {{kStone, 1}, {kStone, 1}}, kWood, 10, -1},
        {"nothing when every stack is full", fullWood, kWood, 10, -1},
        {"the short stack after whole blocks of full ones", lastHasRoom, kWood, 10, 16},
        {"the empty slot after whole blocks of full ones", lastEmpty, kStone, 10, 16},
        {"a stack over a lowered limit has no room", {{kWood, 12}, {kEmpty, 0}}, kWood, 10, 1},
        {"no slots, no room", {}, kWood, 10, -1},
    };
    for (const Case& c : cases) EXPECT_EQ(Make(c.slots).FindRoom(c.item, c.maxStack), c.expected) << c.label;
}

// AddUnit is given no stack limit, so keeping to it is up to the caller, who can ask FindRoom
// first. The result says whether the unit went in, and a refused unit leaves the row unchanged, as
// the last line checks.
TEST(InventoryModel, AUnitStartsAnEmptySlotAtOneOrJoinsItsOwnStackOnly) {
    InventoryModel model = Make({{kEmpty, 0}, {kStone, 2}});
    model.Set(0, kEmpty, 7, 0.0f);   // a stale count beside an empty slot is not carried over
    EXPECT_TRUE(model.AddUnit(0, kWood));
    EXPECT_EQ(model.CountIn(0), 1);
    EXPECT_TRUE(model.AddUnit(1, kStone));
    EXPECT_EQ(model.CountIn(1), 3);
    EXPECT_FALSE(model.AddUnit(1, kWood));   // another item's slot
    EXPECT_FALSE(model.AddUnit(5, kWood));   // outside the row
    EXPECT_EQ(Read(model), (std::vector<std::pair<int, int>>{{kWood, 1}, {kStone, 3}}));
}

// Durability belongs to the slot, not to each unit. Two axes at 15 joined by one at 80 become
// three at 80, not the average of about 36.7.
TEST(InventoryModel, ANewDurableUnitMakesTheWholeStackAsGoodAsItself) {
    InventoryModel model = Make({{kAxe, 2, 15.0f}});
    model.AddUnit(0, kAxe, 80.0f);
    EXPECT_FLOAT_EQ(model.DurabilityIn(0), 80.0f);
    model.AddUnit(0, kAxe);   // no durability given: the stack keeps its own
    EXPECT_FLOAT_EQ(model.DurabilityIn(0), 80.0f);
    EXPECT_EQ(model.CountIn(0), 4);
}

// Taking 8 wood from stacks of 5 and 6 drains slot 0, takes the other 3 from slot 2 and leaves 3
// there, so only slot 0 is reported. The result does not tell how much was taken: asking for 99
// removes the 11 held and returns just the two emptied slots. A caller who needs the full amount
// has to count first.
TEST(InventoryModel, TakingDrainsFromTheLowestSlotAndReportsTheSlotsItEmptied) {
    struct Case {
        const char* label;
        int item, amount;
        std::vector<std::pair<int, int>> after;
        std::vector<int> emptied;
    };
    const Case cases[] = {
        {"part of the first stack", kWood, 3, {{kWood, 2}, {kStone, 4}, {kWood, 6}}, {}},
        {"exactly the first stack", kWood, 5, {{kEmpty, 0}, {kStone, 4}, {kWood, 6}}, {0}},
        {"across two stacks, other items untouched", kWood, 8, {{kEmpty, 0}, {kStone, 4}, {kWood, 3}}, {0}},
        {"more than is held empties every stack", kWood, 99, {{kEmpty, 0}, {kStone, 4}, {kEmpty, 0}}, {0, 2}},
        {"nothing of an item not held", kAxe, 2, {{kWood, 5}, {kStone, 4}, {kWood, 6}}, {}},
        {"a zero amount takes nothing", kWood, 0, {{kWood, 5}, {kStone, 4}, {kWood, 6}}, {}},
    };
    for (const Case& c : cases) {
        InventoryModel model = Make({{kWood, 5}, {kStone, 4}, {kWood, 6}});
        EXPECT_EQ(model.Take(c.item, c.amount), c.emptied) << c.label;
        EXPECT_EQ(Read(model), c.after) << c.label;
        EXPECT_EQ(model.Count(kStone), 4) << c.label;
    }
}

TEST(InventoryModel, CountsFullnessAndWeightOverFilledSlotsOnly) {
    // The middle slot is empty but carries a count of 3, which must not leak into any sum. The
    // weight is 9 wood at 0.5, or 4.5; counting the stray 3 at the other weight of 2 would add 6.
    InventoryModel model = Make({{kWood, 5}, {kEmpty, 3}, {kWood, 4}});
    EXPECT_EQ(model.Count(kWood), 9);
    EXPECT_EQ(model.Count(kStone), 0);
    EXPECT_FALSE(model.Full());
    EXPECT_EQ(model.FirstEmpty(), 1);
    auto weightOf = [](int item) { return item == kWood ? 0.5f : 2.0f; };
    EXPECT_FLOAT_EQ(model.Weight(weightOf), 4.5f);
    // The slot starts at one unit, not at 3 plus one, so the weight rises by 2 to 6.5.
    model.AddUnit(1, kStone);
    EXPECT_TRUE(model.Full());   // stacks with room do not count
    EXPECT_FLOAT_EQ(model.Weight(weightOf), 6.5f);
    EXPECT_TRUE(model.HoldsAnything());
    EXPECT_FALSE(InventoryModel(3).HoldsAnything());
}

// RemoveUnit returns true only for the call that empties the slot: going from 2 to 1 is false,
// from 1 to 0 true, and a further call on the empty slot false again. The old durability stays
// behind, so code comparing slots should ignore it on empty ones.
TEST(InventoryModel, RemovingTheLastUnitEmptiesTheSlotButKeepsItsDurability) {
    InventoryModel model = Make({{kAxe, 2, 40.0f}});
    EXPECT_FALSE(model.RemoveUnit(0));
    EXPECT_TRUE(model.RemoveUnit(0));
    EXPECT_FALSE(model.IsFilled(0));
    EXPECT_EQ(model.CountIn(0), 0);
    EXPECT_FLOAT_EQ(model.DurabilityIn(0), 40.0f);
    EXPECT_FALSE(model.RemoveUnit(0));   // nothing left to remove
    model.Set(0, kWood, 3, 0.0f);
    model.SetCount(0, 0);   // a count below one empties the slot
    EXPECT_FALSE(model.IsFilled(0));
}

// Seven units split into 4 that stay and 3 that move, since 7 / 2 rounds down to 3. The target is
// the lowest empty slot, which may lie before the source, as in the even case. The answer is the
// target's index, or -1 with the row untouched.
TEST(InventoryModel, SplittingMovesHalfRoundedDownIntoTheLowestEmptySlot) {
    struct Case {
        const char* label;
        std::vector<Content> slots;
        int slot, target;
        std::vector<std::pair<int, int>> after;
    };
    const Case cases[] = {
        {"an odd stack keeps the larger half", {{kWood, 7, 0}, {kStone, 1}, {kEmpty, 0}, {kEmpty, 0}}, 0, 2,
         {{kWood, 4}, {kStone, 1}, {kWood, 3}, {kEmpty, 0}}},
        {"an even stack halves", {{kEmpty, 0}, {kWood, 6}}, 1, 0, {{kWood, 3}, {kWood, 3}}},
        {"a single unit stays", {{kWood, 1}, {kEmpty, 0}}, 0, -1, {{kWood, 1}, {kEmpty, 0}}},
        {"no empty slot, no split", {{kWood, 6}, {kStone, 2}}, 0, -1, {{kWood, 6}, {kStone, 2}}},
        {"an empty slot has nothing to split", {{kEmpty, 0}, {kEmpty, 0}}, 0, -1, {{kEmpty, 0}, {kEmpty, 0}}},
        {"outside the row", {{kWood, 6}, {kEmpty, 0}}, 4, -1, {{kWood, 6}, {kEmpty, 0}}},
    };
    for (const Case& c : cases) {
        InventoryModel model = Make(c.slots);
        // Asked before Split, because the split itself changes the row and could use up the only
        // empty slot.
        EXPECT_EQ(model.CanSplit(c.slot), c.target >= 0) << c.label;
        EXPECT_EQ(model.Split(c.slot), c.target) << c.label;
        EXPECT_EQ(Read(model), c.after) << c.label;
    }
    // The empty slot starts with a durability of 100, so a split that forgot to copy the wear
    // would show.
    InventoryModel worn = Make({{kAxe, 4, 35.0f}, {kEmpty, 0, 100.0f}});
    worn.Split(0);
    EXPECT_FLOAT_EQ(worn.DurabilityIn(1), 35.0f);   // both halves are the same units
}

// With a limit of 10, moving 7 onto 6 finds room for 4, so the target ends at 10 and 3 stay
// behind: Topped. Merged means that the source was emptied, even when the target lands exactly on
// the limit. A refused move changes neither slot.
TEST(InventoryModel, MovingAStackFillsAnEmptySlotJoinsItsOwnItemOrTopsItUp) {
    struct Case {
        const char* label;
        std::vector<Content> slots;
        int from, to;
        StackMove expected;
        std::vector<std::pair<int, int>> after;
    };
    const Case cases[] = {
        {"into an empty slot", {{kWood, 4}, {kEmpty, 0}}, 0, 1, StackMove::Moved, {{kEmpty, 0}, {kWood, 4}}},
        {"onto its own item with room", {{kWood, 4}, {kWood, 5}}, 0, 1, StackMove::Merged, {{kEmpty, 0}, {kWood, 9}}},
        {"exactly to the limit", {{kWood, 4}, {kWood, 6}}, 0, 1, StackMove::Merged, {{kEmpty, 0}, {kWood, 10}}},
        {"over the limit the rest stays", {{kWood, 7}, {kWood, 6}}, 0, 1, StackMove::Topped, {{kWood, 3}, {kWood, 10}}},
        {"onto another item", {{kWood, 4}, {kStone, 1}}, 0, 1, StackMove::Refused, {{kWood, 4}, {kStone, 1}}},
        {"onto itself", {{kWood, 4}, {kEmpty, 0}}, 0, 0, StackMove::Refused, {{kWood, 4}, {kEmpty, 0}}},
        {"from an empty slot", {{kEmpty, 0}, {kWood, 2}}, 0, 1, StackMove::Refused, {{kEmpty, 0}, {kWood, 2}}},
        {"outside the row", {{kWood, 4}, {kEmpty, 0}}, 0, 2, StackMove::Refused, {{kWood, 4}, {kEmpty, 0}}},
    };
    for (const Case& c : cases) {
        InventoryModel model = Make(c.slots);
        EXPECT_EQ(model.MoveStack(c.from, c.to, 10), c.expected) << c.label;
        EXPECT_EQ(Read(model), c.after) << c.label;
    }
    InventoryModel worn = Make({{kAxe, 1, 12.0f}, {kEmpty, 0, 100.0f}});
    worn.MoveStack(0, 1, 1);
    EXPECT_FLOAT_EQ(worn.DurabilityIn(1), 12.0f);   // the wear goes with the stack
}

TEST(InventoryModel, SlotsOutsideTheRowReadEmptyAndIgnoreWrites) {
    InventoryModel model(2);
    // Covers below the row, the first index past a row of two, and far outside.
    for (int slot : {-1, 2, 100}) {
        model.Set(slot, kWood, 3, 50.0f);
        model.SetDurability(slot, 10.0f);
        model.Empty(slot);
        EXPECT_FALSE(model.IsFilled(slot)) << slot;
        EXPECT_EQ(model.ItemIn(slot), kEmpty) << slot;
        EXPECT_EQ(model.CountIn(slot), 0) << slot;
    }
    EXPECT_FALSE(model.HoldsAnything());
    // Index 2 now exists and must be empty, which shows that the earlier write to it was dropped
    // and not kept for later.
    model.AddSlot();
    EXPECT_EQ(model.Size(), 3);
    EXPECT_FALSE(model.IsFilled(2));
}
