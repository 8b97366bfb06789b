#pragma once
// A world object that is taken as a whole: a floating bundle, a catch, loot. Its bunches say
// which ids it holds and how many of each are drawn; Items holds the counts still left.
//
// When created, the designer id gets GlobalVars::BUNCH_ID_ADD (1000) added, so a bunch made at
// run time reports 1000, and the counts are drawn once (CalcBunches).
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "items/IItem.h"
#include "items/ItemBunch.h"

class UI_ItemsBunch : public engine::Component, public IItem {
public:
    std::vector<ItemBunch> bunches;
    int id = 0;
    // Item id → count still held, in the order the ids were first listed.
    std::vector<std::pair<int, int>> Items;

    void Awake() override;
    int ID() const override { return id; }

    // Appends the records and draws every count anew.
    void AddBunch(const std::vector<ItemBunch>& records);
    // Clears Items and draws a count for each record in list order. A second record of an id
    // already listed adds its count to that id's entry, so nothing it holds is lost. A record
    // with a negative id, or whose draw is not above zero, is skipped with a log line.
    void CalcBunches();
    // Takes one unit of `itemId` from Items (used after each unit the inventory stored); nothing
    // happens for an id the bunch does not hold or holds no more of.
    void DecreaseItemsAmout(int itemId);
    // Gives up every unit of `itemId` (an id that cannot be stored anywhere).
    void Discard(int itemId);
    // The count still held of `itemId` (0 when not held).
    int CountOf(int itemId) const;
};
