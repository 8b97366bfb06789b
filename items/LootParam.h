#pragma once
// What the player received: an item id and a count. Posted with "ResourceLoot" once per item id
// taken from a bunch, and listed in quest rewards ("RewardLoot").

class LootParam {
public:
    int ItemID = 0;
    int Count = 0;

    LootParam() = default;
    LootParam(int itemId, int count) : ItemID(itemId), Count(count) {}
    bool operator==(const LootParam&) const = default;
};
