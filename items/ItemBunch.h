#pragma once
// One line of an item bunch: an item id and the range its count is drawn from. A plain value.

class ItemBunch {
public:
    int itemID = 0;
    int minItemCount = 0;
    int maxItemCount = 0;

    ItemBunch() = default;
    ItemBunch(int id, int minItemCount, int maxItemCount)
        : itemID(id), minItemCount(minItemCount), maxItemCount(maxItemCount) {}

    int ItemID() const { return itemID; }
    // A fresh draw from minItemCount (inclusive) to maxItemCount (exclusive); equal ends, or
    // ends given upside down, give minItemCount. Uses the world's seeded generator.
    int ItemCount() const;
};
