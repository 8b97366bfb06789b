#pragma once
// The inventory's slots as plain data: a row of slots, each holding up to a stack's worth of
// units of one catalogue item, with one durability for the whole stack. It knows nothing of
// objects, panels or sounds, so its rules (stacking, taking, counting, finding room, splitting,
// moving a stack onto another) are the same in a scene and in a test.
//
// A slot is empty exactly when it holds no item, and then its count is 0; a filled slot holds
// 1 to maxStack units. Emptying a slot keeps its durability: it is only read while the slot
// holds a durable item, and every way of filling a slot with one writes it first.
//
// What an item's stack limit or weight is belongs to the catalogue: the operations that need it
// are told (maxStack) or ask (a weight per item), so a changed catalogue entry counts at once.
//
// Slot numbers outside the row are refused: reads give an empty slot, writes do nothing.
#include <optional>
#include <vector>

struct InventorySlot {
    static constexpr int kEmpty = -1;
    int item = kEmpty;         // catalogue id, kEmpty when the slot holds nothing
    int count = 0;
    float durability = 0.0f;
    bool Filled() const { return item != kEmpty; }
};

// What moving one slot's stack onto another did.
enum class StackMove {
    Refused,    // same slot, a slot outside the row, an empty source, or another item there
    Moved,      // the whole stack went into an empty slot
    Merged,     // the whole stack joined the same item's stack there
    Topped,     // the stack there was filled to maxStack; the rest stayed behind
};

class InventoryModel {
public:
    InventoryModel() = default;
    explicit InventoryModel(int slots) : slots_(static_cast<size_t>(slots > 0 ? slots : 0)) {}

    int Size() const { return static_cast<int>(slots_.size()); }
    bool Valid(int slot) const { return slot >= 0 && slot < Size(); }
    // A new empty slot at the end of the row.
    void AddSlot() { slots_.emplace_back(); }
    // No slots at all.
    void Clear() { slots_.clear(); }

    // The slot, or an empty one outside the row.
    const InventorySlot& At(int slot) const { return Valid(slot) ? slots_[static_cast<size_t>(slot)] : kNoSlot; }
    bool IsFilled(int slot) const { return At(slot).Filled(); }
    int ItemIn(int slot) const { return At(slot).item; }
    int CountIn(int slot) const { return At(slot).count; }
    float DurabilityIn(int slot) const { return At(slot).durability; }

    // Writes a slot as given (a refill from a record, a test); an item of kEmpty or a count
    // below 1 empties it instead.
    void Set(int slot, int item, int count, float durability);
    // Sets the count of a filled slot; a count below 1 empties it.
    void SetCount(int slot, int count);
    void SetDurability(int slot, float durability);
    // The slot holds nothing; its durability stays.
    void Empty(int slot);

    // The first slot (lowest index) that is empty or holds `item` below `maxStack`; -1 when
    // none.
    int FindRoom(int item, int maxStack) const;
    // The lowest empty slot, -1 when none.
    int FirstEmpty() const;
    // Adds one unit of `item` to `slot`, which must be empty or hold `item` (else nothing
    // happens and false comes back). An empty slot starts from one unit. `durability`, when
    // given (a durable item), becomes the whole stack's: a new unit makes a worn stack as good
    // as itself.
    bool AddUnit(int slot, int item, std::optional<float> durability = std::nullopt);
    // Removes one unit from a filled slot; true when that emptied it.
    bool RemoveUnit(int slot);
    // Removes `amount` units of `item`, draining slots from the lowest index; every slot of that
    // item empties when fewer are held. Returns the slots it emptied, lowest first.
    std::vector<int> Take(int item, int amount);
    // Units of `item` over all slots.
    int Count(int item) const;
    // True when no slot is empty (stacks with room do not count).
    bool Full() const { return FirstEmpty() < 0; }
    // True when some slot holds something.
    bool HoldsAnything() const;

    // Whether Split can act: more than one unit there and an empty slot for half.
    bool CanSplit(int slot) const;
    // Moves half the stack (rounded down) into the lowest empty slot, with the stack's
    // durability (the two halves are the same units); returns that slot, or -1 when it cannot.
    int Split(int slot);
    // Moves the stack of `from` onto `to` (see StackMove); a stack moved whole takes its
    // durability along.
    StackMove MoveStack(int from, int to, int maxStack);

    // Sum over filled slots of the item's weight (`weightOf(item)`) times its count.
    template <class WeightOf>
    float Weight(WeightOf weightOf) const {
        float weight = 0.0f;
        for (const InventorySlot& s : slots_)
            if (s.Filled()) weight += weightOf(s.item) * static_cast<float>(s.count);
        return weight;
    }

private:
    InventorySlot* Mutable(int slot) { return Valid(slot) ? &slots_[static_cast<size_t>(slot)] : nullptr; }
    static constexpr InventorySlot kNoSlot{};   // what a slot number outside the row reads as
    std::vector<InventorySlot> slots_;
};
