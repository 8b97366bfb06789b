#pragma once
// A crafting tab bound to its queue and to where its finished items go: the player's inventory
// (no container) or a station's output slots. Designer-listed for the player's own tabs, made by
// UI_Crafting::AddQueue for stations.
#include <vector>

#include "crafting/CraftingQueue.h"
#include "engine/core/GameObject.h"
#include "items/BaseContainer.h"

class UI_CraftInfo;

struct QueueEditorSetup {
    engine::Ref<UI_CraftInfo> craftingInfo;
    int queueLimit = 1;
    QueueType type = QueueType::Default;
    engine::Ref<BaseContainer> container;
    engine::Ref<CraftingQueue> craftingQueue;
    // Finished items whose target had no room: they wait here, and the tab stays Done, until
    // they fit.
    std::vector<int> waiting;

    UI_CraftInfo* CraftingInfo() const { return craftingInfo.get(); }
    int QueueLimit() const { return queueLimit; }
    QueueType Type() const { return type; }
    BaseContainer* Container() const { return container.get(); }
    CraftingQueue* GetCraftingQueue() const { return craftingQueue.get(); }

    // Stores the four values, then Setup(onItemCrafted, queuesHolder).
    void Setup(UI_CraftInfo* tab, int limit, BaseContainer* target, QueueType queueType,
               CraftingQueue::CraftEnd onItemCrafted, engine::GameObject* queuesHolder);
    // Adds a new CraftingQueue to `queuesHolder` and sets it up with this record's limit and type.
    void Setup(CraftingQueue::CraftEnd onItemCrafted, engine::GameObject* queuesHolder);
};

// "CRAFT_CHANGEPROGRESS": which tab's queue started or stopped crafting.
struct queueInProgressResponse {
    engine::Ref<UI_CraftInfo> receiver;
    bool isInProgress = false;
};
