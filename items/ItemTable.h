#pragma once
// The older item model's catalogue: 19 fixed items with their descriptions, types and recipes,
// and the most units of each that one bag entry holds. Its ids are its own (id 15 here is the
// fresh fish) and unrelated to the inventory's catalogue. Both tables are built once, on first
// use, and never change.
#include <cstdint>
#include <string>
#include <vector>

struct Require {
    int ItemID = 0;
    int ItemNeed = 0;
};

struct Item {
    static constexpr std::uint8_t Consumable = 0;
    static constexpr std::uint8_t Usable = 1;

    int ID = 0;
    std::string Name;
    std::string Discription;
    std::vector<Require> Requires;
    std::uint8_t Type = Consumable;

    // A copy with the same id, name, description and requirements.
    Item Clone() const { return *this; }
};

class ItemTable {
public:
    ItemTable() = delete;
    static constexpr int kCount = 19;
    // The item of `id`, or nullptr for an id outside the table.
    static const Item* GetItem(int id);
    // The item named `name` exactly, or nullptr.
    static const Item* GetItem(const std::string& name);
    static const std::vector<Item>& Items();
};

struct ItemStashInfo {
    int ItemID = 0;
    int StashInBag = 0;   // a limit of 0 behaves as 1: every unit takes its own entry
};

class StashTable {
public:
    StashTable() = delete;
    // The stash record of `itemId`, or nullptr for an id outside the table.
    static const ItemStashInfo* GetItemStashInfo(int itemId);
};
