/*
 * Builds the older item list from one literal table and answers lookups by id or by exact name,
 * with a parallel list of bag limits beside it. An item's id doubles as its index, so the rows
 * must stay in id order without gaps. Both lists are function-local statics filled on first use,
 * so the pointers handed out stay valid while the game runs.
 */
#include "items/ItemTable.h"

#include <map>

namespace {

struct Row {
    int id;
    const char* name;
    const char* description;
    std::uint8_t type;
    // Pairs of item id and amount: the Hammer's {1, 4}, {2, 3} means four Brick and three Steel.
    std::vector<Require> needs;
};

std::vector<Item> Build() {
    // Requirements as (id, amount).
    const std::vector<Row> rows = {
        {0, "Hammer", "It's just a hammer", 1, {{1, 4}, {2, 3}}},
        {1, "Brick", "Build block :)", 0, {}},
        {2, "Steel", "Steel", 0, {}},
        {3, "Axe", "This is AXE", 1, {{0, 1}, {1, 3}, {2, 3}}},
        {4, "Spear", "This is SPEAR", 1, {{0, 1}, {2, 2}}},
        {5, "Cup", "Empty cup", 1, {{2, 2}, {1, 2}}},
        {6, "Cup Of Sea Water", "Cup with water, don't push for drink", 1, {}},
        {7, "Platform", "Platform", 0, {{1, 5}, {2, 1}}},
        {8, "Hoock", "Hoock", 1, {{2, 2}, {1, 2}}},
        {9, "WaterCleaner", "WaterCleaner", 1, {{2, 6}, {1, 6}}},
        {10, "Mangal", "Mangal", 1, {{2, 6}, {1, 6}}},
        {11, "Chair", "Chair", 1, {{1, 10}}},
        {12, "Table", "Table", 1, {{1, 15}}},
        {13, "Fish-rod", "Fishing rod", 1, {{0, 1}, {2, 1}, {1, 4}}},
        {14, "Cup Of Water", "Cup with water, push for drink", 1, {}},
        {15, "Frash fish", "Just frash fish", 1, {{2, 5}}},
        {16, "Coocked fish", "Coocked fish, push to eat", 1, {}},
        {17, "Column", "Column", 0, {{1, 10}, {2, 3}}},
        {18, "Ladder", "Ladder", 0, {{1, 12}, {2, 4}}},
    };
    std::vector<Item> items;
    // Item is filled by position and has its requirements before its type, the reverse of Row, so
    // the arguments must keep this order.
    for (const Row& r : rows) items.push_back(Item{r.id, r.name, r.description, r.needs, r.type});
    return items;
}

}  // namespace

const std::vector<Item>& ItemTable::Items() {
    static const std::vector<Item> items = Build();
    return items;
}

const Item* ItemTable::GetItem(int id) {
    const auto& items = Items();
    if (id < 0 || id >= static_cast<int>(items.size())) return nullptr;
    return &items[static_cast<size_t>(id)];
}

const Item* ItemTable::GetItem(const std::string& name) {
    // The map is built once, from name to id. Matching is exact, including case and the table's
    // spelling, so "Hoock" finds id 8 and "Hook" finds nothing.
    static const std::map<std::string, int> byName = [] {
        std::map<std::string, int> m;
        for (const Item& item : Items()) m.emplace(item.Name, item.ID);
        return m;
    }();
    const auto it = byName.find(name);
    return it == byName.end() ? nullptr : GetItem(it->second);
}

const ItemStashInfo* StashTable::GetItemStashInfo(int itemId) {
    static const std::vector<ItemStashInfo> table = [] {
        // Position is the item id: Brick (1) and Steel (2) stack to 20, both fish (15 and 16) to
        // 10. A new item needs a row, a larger kCount and a limit here; a limit left out becomes
        // 0.
        const int limits[ItemTable::kCount] = {1, 20, 20, 1, 1, 1, 1, 0, 1, 1, 1, 1, 1, 1, 1, 10, 10, 0, 0};
        std::vector<ItemStashInfo> t;
        for (int id = 0; id < ItemTable::kCount; ++id) t.push_back({id, limits[id]});
        return t;
    }();
    if (itemId < 0 || itemId >= static_cast<int>(table.size())) return nullptr;
    return &table[static_cast<size_t>(itemId)];
}
