#pragma once
// One line of loot: an item of the catalogue and how many of it. Quest rewards are lists of these
// ("RewardLoot"), and a bundle picked up from the sea is announced as one per item id taken from
// it ("ResourceLoot"). It lives with the inventory, which posts it; the notification panels read
// it through notifications/LootParam.h.
struct LootParam {
    int ItemID = 0;
    int Count = 0;

    LootParam() = default;
    LootParam(int itemId, int count) : ItemID(itemId), Count(count) {}
    bool operator==(const LootParam&) const = default;
};
