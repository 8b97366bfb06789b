/*
 * Binds a tab to a new queue: the long Setup stores the record's values, then the short one
 * creates the component from them.
 */
#include "crafting/QueueEditorSetup.h"

#include "crafting/UI_CraftInfo.h"

void QueueEditorSetup::Setup(UI_CraftInfo* tab, int limit, BaseContainer* target, QueueType queueType,
                             CraftingQueue::CraftEnd onItemCrafted, engine::GameObject* queuesHolder) {
    craftingInfo = tab;
    queueLimit = limit;
    container = target;
    type = queueType;
    Setup(std::move(onItemCrafted), queuesHolder);
}

void QueueEditorSetup::Setup(CraftingQueue::CraftEnd onItemCrafted, engine::GameObject* queuesHolder) {
    // Without a holder no queue is created and craftingQueue keeps its earlier value.
    if (!queuesHolder) return;
    CraftingQueue* queue = queuesHolder->AddComponent<CraftingQueue>();
    queue->Setup(queueLimit, std::move(onItemCrafted), type);
    craftingQueue = queue;
}
