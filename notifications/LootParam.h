#pragma once
// One line of loot: an item of the catalogue and how many of it. Quest rewards are lists of these,
// and a bundle picked up from the sea is announced as one per item id.
struct LootParam {
    int ItemID = 0;
    int Count = 0;

    LootParam() = default;
    LootParam(int itemId, int count) : ItemID(itemId), Count(count) {}
    bool operator==(const LootParam&) const = default;
};
