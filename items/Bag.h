#pragma once
// The older item model's bag: a limited number of entries (BagSize), each holding units of one
// id up to that id's StashInBag (a limit of 0 holds one unit per entry), in the order they were
// made. The rules live in BagContents, a plain value, so that a craft can try its removal and
// its product on a copy before it touches the bag. Bag is the component: it holds the contents,
// tells its listeners after every change (in the order they registered) and starts, before its
// first frame, with one hook (id 8), ten bricks (1) and ten steel (2).
#include <vector>

#include "engine/core/Component.h"
#include "items/ItemTable.h"

struct BagItem {
    int ItemID = -1;
    int Count = 0;
};

class IOnBagChanged {
public:
    virtual ~IOnBagChanged() = default;
    virtual void OnBagChanged() = 0;
};

struct BagContents {
    int size = 20;
    std::vector<BagItem> items;

    // One unit of `itemId`: into the first entry of that id below its limit, else a new entry
    // while there is room. False for an id without a stash record or when nothing takes it.
    bool AddItem(int itemId);
    bool CanAddItem(int itemId) const;
    // Entry `numb` loses `count` units, or goes when it holds no more than that. False for an
    // entry that does not exist.
    bool RemoveItem(int numb, int count);
    // The first entry of `id` loses one unit; false when there is none.
    bool RemoveItemById(int id);
    int CountItem(int id) const;
    bool HaveItems(int id, int count) const;
    // Every requirement of table item `id` is held (an id outside the table: false).
    bool CheckRequires(int id) const;
};

class Bag : public engine::Component {
public:
    int _bagSize = 20;

    void Start() override;

    int BagSize() const { return contents_.size; }
    void SetBagSize(int size);
    // A copy of the entries, in order.
    std::vector<BagItem> BagItems() const { return contents_.items; }
    // The entries whose table item is Usable.
    std::vector<BagItem> BagItemsUsable() const;
    const BagContents& Contents() const { return contents_; }

    bool AddItem(int itemId);
    bool CanAddItem(int itemId) const { return contents_.CanAddItem(itemId); }
    // `val` units of `id`, one at a time.
    void AddResources(int val, int id);
    bool RemoveItem(int numb) { return RemoveItem(numb, 1); }
    bool RemoveItem(int numb, int count);
    // Removes entry `numb` whole.
    bool RemoveItemStash(int numb);
    bool RemoveItemById(int id);
    // Takes the requirements of table item `id` unit by unit when they are all held.
    bool RemoveItemByRequires(int id);
    bool HaveItems(int id, int count) const { return contents_.HaveItems(id, count); }
    int CountItem(int id) const { return contents_.CountItem(id); }
    bool CheckRequires(int id) const { return contents_.CheckRequires(id); }

    // Registers a listener (a component) and calls its OnBagChanged at once. A listener whose
    // component is gone is skipped and dropped.
    void AddBagListener(IOnBagChanged* listener);
    void RemoveBagListener(IOnBagChanged* listener);

private:
    void Notify();
    BagContents contents_;
    bool sized_ = false;
    struct Listener {
        engine::Ref<engine::Component> owner;
        IOnBagChanged* target = nullptr;
    };
    std::vector<Listener> listeners_;
};
