#include "content/player/NewLife.h"

#include "engine/Engine.h"
#include "engine/core/Find.h"
#include "items/ItemCatalogue.h"
#include "items/UI_Inventory.h"
#include "persistence/FileManager.h"

namespace content {

void NewLifeKit::Update() {
    // Until the raft and the inventory are saved, the record keeps saying that each start is a
    // new life; a hook already in hand (a developer key, say) is not doubled.
    if (UI_Inventory* inventory = engine::FindObjectOfType<UI_Inventory>();
        inventory && FileManager::GetPlayerStatsFromFile().isRespawning &&
        inventory->CountItem(FixedItemIds::RespawnItem) == 0)
        inventory->PickupItem(FixedItemIds::RespawnItem);
    engine::Destroy(gameObject());
}

void BuildNewLifeKit() { engine::GameObject::Create("NewLifeKit")->AddComponent<NewLifeKit>(); }

}  // namespace content
