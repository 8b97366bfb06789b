#pragma once
// The loot panel: lists received items, one line per entry, "<count>x <name>" beside the item's
// picture. Each list runs its own routine: the lines are made at once, shown one per second,
// kept for timeToItemHide seconds and then hidden (each line goes a second after its hide). Two
// lists arriving close together interleave their lines in the panel.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "items/UI_Inventory.h"
#include "notifications/LootItem.h"
#include "notifications/INotification.h"

class LootNotification : public engine::Component, public INotification {
public:
    static constexpr float kSecondsPerLine = 1.0f;

    std::vector<LootParam> lootItems;              // the last list received
    engine::Ref<engine::Transform> lootItemsPanel;   // designer-set: where the lines go
    engine::Ref<LootItem> lootItem;                 // designer-set: the template of one line
    engine::Ref<UI_Inventory> invertory;            // designer-set: reaches the item catalogue
    float timeToItemHide = 3.0f;

    void GetNotification(const std::string&) override {}
    void GetNotification(const std::vector<LootParam>& lootlist) override;
    void DisableNotification() override {}

    // The text of one line: the count in decimal, "x " and the catalogue item's name; empty for
    // an id the catalogue does not hold.
    static std::string LineText(const LootParam& loot, const UI_Inventory* inventory);

protected:
    // What the reward panel adds around the lines: its own show (with the fanfare) and hide.
    virtual void BeforeLines() {}
    virtual void AfterLines() {}

private:
    engine::Routine Send(std::vector<LootParam> list);
};
