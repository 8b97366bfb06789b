#pragma once
// The crafting registry on the inventory root "Tidewell": every crafting tab bound to its queue
// and to where its finished items go (the inventory, or a station's output slots), the tab
// panels, and the recipe entries by group.
//
// A finished item whose target has no room is not lost: it waits in its tab's setup (the tab
// stays Done, and the preview panel offers GRAB) and is delivered as soon as the target has
// room, at the latest on the next frame after room appears.
//
// Crafts still running when the registry goes (the scene ends, or a station is taken down)
// give their ingredients back to the inventory, and items waiting for room go to it as well.
#include <any>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "crafting/CraftBoostConfig.h"
#include "crafting/QueueEditorSetup.h"
#include "engine/core/Component.h"

class UI_Inventory;
class UI_ItemsList;
class UI_CraftInfo;
class UI_CraftItemUI;
class UI_CraftItemsHolder;

class UI_Crafting : public engine::Component {
public:
    std::vector<QueueEditorSetup> queues;                   // designer-listed; stations append
    engine::Ref<UI_Inventory> inv;
    engine::Ref<UI_ItemsList> itemList;
    std::vector<engine::Ref<engine::GameObject>> allTabs;   // designer-listed; stations append
    // Every group a recipe's ItemGroup may name (the player's tabs and the station kinds' tab
    // templates), found by object name.
    std::vector<engine::Ref<UI_CraftItemsHolder>> groups;
    // The recipe entries by group (the inventory's craftingUIs).
    std::map<const UI_CraftItemsHolder*, std::vector<engine::Ref<UI_CraftItemUI>>> craftingUIs;
    std::shared_ptr<const CraftBoostConfig> craftBoostConfig;
    // The station kinds' output panels, which each placed station copies, found by name.
    std::vector<engine::Ref<engine::GameObject>> stationPanels;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // One entry per craftable catalogue template in its group, in id order; blueprint-gated
    // entries are hidden and linked to their blueprint. A template without a group is skipped
    // with the error "Object <name> have no item group!". Runs once; later calls do nothing.
    void AddCraftItemUI();
    // Registers entries under `holder` (stations, for their tab copies).
    void AddCraftItemUI(UI_CraftItemsHolder* holder, const std::vector<UI_CraftItemUI*>& entries);
    // The group whose object is named `name`, or nullptr.
    UI_CraftItemsHolder* FindGroup(const std::string& name) const;
    engine::GameObject* FindStationPanel(const std::string& name) const;

    // Makes a queue for the tab and appends it, and the tab's object to allTabs.
    void AddQueue(UI_CraftInfo* craftingTab, int queueLimit, BaseContainer* container, QueueType type);
    // Takes a tab off the registry: its running crafts are refunded, its waiting items go to the
    // inventory, its queue, tab and entries are forgotten. Nothing for an unknown tab.
    void RemoveQueue(UI_CraftInfo* craftingTab);
    QueueEditorSetup* GetSetup(const UI_CraftInfo* tab);
    QueueEditorSetup* GetQueueSetup(const CraftingQueue* queue);
    CraftingQueue* GetQueue(const UI_CraftInfo* tab);
    BaseContainer* GetContainer(const UI_CraftInfo* tab);
    engine::GameObject* QueueSetupToTabGO(const QueueEditorSetup& setup) const;
    bool IsQueueFull(const UI_CraftInfo* tab);
    // The station's slots are all filled, or (without a station) no inventory slot is empty.
    bool IsContainerFull(const UI_CraftInfo* tab);
    bool AddItemToQueue(int id, UI_CraftInfo* noticeUI);
    bool AddBoost(const UI_Item* item, const UI_CraftInfo* tab, float boost);
    bool FullBoost(const UI_Item* item, const UI_CraftInfo* tab);
    float GetCraftingTime(const UI_Item* item, const UI_CraftInfo* tab);
    // The completion callback: stores the item in the tab's target, or keeps it waiting.
    void Crafted(int id, CraftingQueue* queue);
    // Finished items of this tab that still wait for room.
    bool IsWaiting(const UI_CraftInfo* tab);
    // Delivers what waits as far as there is room; true when nothing waits any more.
    bool DeliverWaiting(const UI_CraftInfo* tab);
    // Gives back the ingredients of every craft still running, in every tab (the scene ends).
    void RefundInProgress();
    // Puts the ingredients of `item` that crafting took back into the inventory.
    void Refund(const UI_Item* item);
    // "CRAFT_INPROGRESS": relays the queue's flag to its tab as "CRAFT_CHANGEPROGRESS".
    void InProgress(engine::Component* sender, const std::any& param);

private:
    bool HasRoom(const QueueEditorSetup& setup, int id) const;
    bool Deliver(const QueueEditorSetup& setup, int id);
    bool entriesBuilt_ = false;
};
