/*
 * Works the slot row as plain data: FindRoom picks a slot and AddUnit fills it one unit at a time,
 * while RemoveUnit, Take, Split and MoveStack draw stacks down or shift them. A slot that runs out
 * goes through Empty, so its item and count are cleared together. FindRoom and MoveStack are told
 * the stack limit; Set, SetCount and AddUnit check none, so their caller must.
 */
#include "items/InventoryModel.h"

void InventoryModel::Set(int slot, int item, int count, float durability) {
    InventorySlot* s = Mutable(slot);
    if (!s) return;
    // Written before the empty check, so a slot that is emptied here still takes the given
    // durability.
    s->durability = durability;
    if (item == InventorySlot::kEmpty || count < 1) {
        Empty(slot);
        return;
    }
    s->item = item;
    s->count = count;
}

void InventoryModel::SetCount(int slot, int count) {
    InventorySlot* s = Mutable(slot);
    if (!s || !s->Filled()) return;
    if (count < 1) {
        Empty(slot);
        return;
    }
    s->count = count;
}

void InventoryModel::SetDurability(int slot, float durability) {
    if (InventorySlot* s = Mutable(slot)) s->durability = durability;
}

void InventoryModel::Empty(int slot) {
    if (InventorySlot* s = Mutable(slot)) {
        s->item = InventorySlot::kEmpty;
        s->count = 0;
    }
}

int InventoryModel::FindRoom(int item, int maxStack) const {
    // Every pickup scans the row, and a nearly full inventory is mostly full stacks. A filled
    // slot holds at least one unit, so a count at maxStack rules a slot out whatever it holds:
    // whole blocks of such slots are skipped eight at a time, with no early exit inside a block.
    const int n = Size();
    const InventorySlot* s = slots_.data();
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        int room = 0;
        for (int k = 0; k < 8; ++k) room |= s[i + k].count < maxStack;
        if (room) break;
    }
    // Starts at the first block with a count below maxStack, or at the leftover slots. That count
    // may belong to another item, so each slot is still checked. With 20 full slots, 0 to 15 are
    // skipped as two blocks and 16 to 19 are looked at singly.
    for (; i < n; ++i) {
        if (s[i].count >= maxStack) continue;
        if (!s[i].Filled() || s[i].item == item) return i;
    }
    return -1;
}

int InventoryModel::FirstEmpty() const {
    for (int i = 0; i < Size(); ++i)
        if (!slots_[static_cast<size_t>(i)].Filled()) return i;
    return -1;
}

bool InventoryModel::AddUnit(int slot, int item, std::optional<float> durability) {
    InventorySlot* s = Mutable(slot);
    if (!s || item == InventorySlot::kEmpty || (s->Filled() && s->item != item)) return false;
    // An empty slot starts from nothing, whatever count a stale write left beside it.
    if (!s->Filled()) {
        s->item = item;
        s->count = 0;
    }
    s->count += 1;
    if (durability) s->durability = *durability;
    return true;
}

bool InventoryModel::RemoveUnit(int slot) {
    InventorySlot* s = Mutable(slot);
    // False covers both an empty slot and one that still holds units.
    if (!s || !s->Filled()) return false;
    s->count -= 1;
    if (s->count > 0) return false;
    Empty(slot);
    return true;
}

std::vector<int> InventoryModel::Take(int item, int amount) {
    std::vector<int> emptied;
    for (int i = 0; i < Size() && amount > 0; ++i) {
        InventorySlot& s = slots_[static_cast<size_t>(i)];
        if (!s.Filled() || s.item != item) continue;
        // An equal amount must take the path below, or the slot would stay filled with a count of
        // 0. Taking 4 from stacks of 3 and 5 empties the first and leaves 4 in the second.
        if (amount < s.count) {
            s.count -= amount;
            break;
        }
        amount -= s.count;
        Empty(i);
        emptied.push_back(i);
    }
    return emptied;
}

int InventoryModel::Count(int item) const {
    int total = 0;
    for (const InventorySlot& s : slots_)
        if (s.Filled() && s.item == item) total += s.count;
    return total;
}

bool InventoryModel::HoldsAnything() const {
    for (const InventorySlot& s : slots_)
        if (s.Filled()) return true;
    return false;
}

bool InventoryModel::CanSplit(int slot) const { return IsFilled(slot) && CountIn(slot) > 1 && !Full(); }

int InventoryModel::Split(int slot) {
    if (!CanSplit(slot)) return -1;
    const int to = FirstEmpty();
    InventorySlot& from = slots_[static_cast<size_t>(slot)];
    // A stack of 5 sends 2 and keeps 3; CanSplit requires at least 2 units, so neither half is 0.
    const int half = from.count / 2;
    slots_[static_cast<size_t>(to)] = InventorySlot{from.item, half, from.durability};
    from.count -= half;
    return to;
}

StackMove InventoryModel::MoveStack(int from, int to, int maxStack) {
    InventorySlot* source = Mutable(from);
    InventorySlot* target = Mutable(to);
    if (!source || !target || from == to || !source->Filled()) return StackMove::Refused;
    if (!target->Filled()) {
        *target = *source;
        Empty(from);
        return StackMove::Moved;
    }
    if (target->item != source->item) return StackMove::Refused;
    // With maxStack 10, moving 5 onto 7 gives a total of 12: the target becomes 10 and the source
    // keeps 2. The target's own durability stays in force for the joined stack.
    const int total = target->count + source->count;
    if (total > maxStack) {
        target->count = maxStack;
        source->count = total - maxStack;
        return StackMove::Topped;
    }
    target->count = total;
    Empty(from);
    return StackMove::Merged;
}
