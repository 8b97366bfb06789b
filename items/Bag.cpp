/*
 * Keeps the bag's entries and tells listeners when they change. BagContents applies the stacking
 * rules to a plain list; Bag calls it and notifies only when it reports success. Until SetBagSize
 * has been called, _bagSize sets the number of entries. An entry's number is its position in the
 * list, so erasing one moves those behind it down by one.
 */
#include "items/Bag.h"

#include <algorithm>

using namespace engine;

namespace {
int LimitOf(const ItemStashInfo& info) { return std::max(info.StashInBag, 1); }
}  // namespace

bool BagContents::AddItem(int itemId) {
    const ItemStashInfo* info = StashTable::GetItemStashInfo(itemId);
    if (!info) return false;
    // Filling an entry comes before the room check, so a full bag can still take a unit. With a
    // limit of 10, the eleventh unit finds the first entry full and needs a second one.
    for (BagItem& entry : items)
        if (entry.ItemID == itemId && entry.Count < LimitOf(*info)) {
            ++entry.Count;
            return true;
        }
    if (static_cast<int>(items.size()) >= size) return false;
    items.push_back({itemId, 1});
    return true;
}

bool BagContents::CanAddItem(int itemId) const {
    const ItemStashInfo* info = StashTable::GetItemStashInfo(itemId);
    if (!info) return false;
    // A free place takes any id with a stash record; otherwise an entry of the same id must be
    // below its limit, as in AddItem.
    if (static_cast<int>(items.size()) < size) return true;
    return std::any_of(items.begin(), items.end(),
                       [&](const BagItem& e) { return e.ItemID == itemId && e.Count < LimitOf(*info); });
}

bool BagContents::RemoveItem(int numb, int count) {
    if (numb < 0 || numb >= static_cast<int>(items.size())) return false;
    BagItem& entry = items[static_cast<size_t>(numb)];
    // An entry is erased rather than left at 0. Taking 9 from an entry of 5 erases it, and the
    // other 4 are not taken from elsewhere.
    if (count < entry.Count)
        entry.Count -= count;
    else
        items.erase(items.begin() + numb);
    return true;
}

bool BagContents::RemoveItemById(int id) {
    for (size_t i = 0; i < items.size(); ++i)
        if (items[i].ItemID == id) return RemoveItem(static_cast<int>(i), 1);
    return false;
}

int BagContents::CountItem(int id) const {
    int total = 0;
    for (const BagItem& e : items)
        if (e.ItemID == id) total += e.Count;
    return total;
}

bool BagContents::HaveItems(int id, int count) const {
    int total = 0;
    for (const BagItem& e : items)
        if (e.ItemID == id && (total += e.Count) >= count) return true;
    // Reached when the entries fall short or the id is absent; a need of 0 is met even then.
    return count <= 0;
}

bool BagContents::CheckRequires(int id) const {
    const Item* item = ItemTable::GetItem(id);
    if (!item) return false;
    // An item without requirements passes, because all_of is true for an empty list.
    return std::all_of(item->Requires.begin(), item->Requires.end(),
                       [&](const Require& r) { return CountItem(r.ItemID) >= r.ItemNeed; });
}

void Bag::Start() {
    // A size already set through SetBagSize wins over the field.
    if (!sized_) contents_.size = _bagSize;
    AddItem(8);
    AddResources(10, 1);
    AddResources(10, 2);
}

void Bag::SetBagSize(int size) {
    contents_.size = size;
    _bagSize = size;
    sized_ = true;
    Notify();
}

std::vector<BagItem> Bag::BagItemsUsable() const {
    std::vector<BagItem> usable;
    for (const BagItem& e : contents_.items)
        if (const Item* item = ItemTable::GetItem(e.ItemID); item && item->Type == Item::Usable) usable.push_back(e);
    return usable;
}

bool Bag::AddItem(int itemId) {
    // Units can be added before Start has run, so the size is taken over here as well.
    if (!sized_) contents_.size = _bagSize;
    if (!contents_.AddItem(itemId)) return false;
    Notify();
    return true;
}

void Bag::AddResources(int val, int id) {
    // Each added unit notifies on its own: ten units mean ten calls to each listener. Units that
    // find no place are not added.
    for (int i = 0; i < val; ++i) AddItem(id);
}

bool Bag::RemoveItem(int numb, int count) {
    if (!contents_.RemoveItem(numb, count)) return false;
    Notify();
    return true;
}

bool Bag::RemoveItemStash(int numb) {
    if (numb < 0 || numb >= static_cast<int>(contents_.items.size())) return false;
    contents_.items.erase(contents_.items.begin() + numb);
    Notify();
    return true;
}

bool Bag::RemoveItemById(int id) {
    if (!contents_.RemoveItemById(id)) return false;
    Notify();
    return true;
}

bool Bag::RemoveItemByRequires(int id) {
    // The check also proves that the table item exists, which the lookup in the loop relies on.
    if (!CheckRequires(id)) return false;
    // Going unit by unit lets a need span entries: a need of 3 empties an entry of 2 and then one
    // of 1.
    for (const Require& r : ItemTable::GetItem(id)->Requires)
        for (int n = 0; n < r.ItemNeed; ++n) RemoveItemById(r.ItemID);
    return true;
}

void Bag::AddBagListener(IOnBagChanged* listener) {
    // The raw interface pointer cannot tell whether its object still lives, so the component
    // behind it is kept as a Ref. A listener that is no component is not registered.
    auto* owner = dynamic_cast<Component*>(listener);
    if (!owner) return;
    listeners_.push_back({Ref<Component>(owner), listener});
    listener->OnBagChanged();
}

void Bag::RemoveBagListener(IOnBagChanged* listener) {
    std::erase_if(listeners_, [&](const Listener& l) { return l.target == listener; });
}

void Bag::Notify() {
    std::erase_if(listeners_, [](const Listener& l) { return !l.owner; });
    // A listener may register or leave while told; the copy keeps the walk valid.
    const std::vector<Listener> now = listeners_;
    // The owner is tested again because an earlier listener may have destroyed this one during the
    // walk. One that only unregistered meanwhile is still in the copy and gets this last call.
    for (const Listener& l : now)
        if (l.owner) l.target->OnBagChanged();
}
