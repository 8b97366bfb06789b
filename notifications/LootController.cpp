#include "notifications/LootController.h"

#include "engine/core/Find.h"
#include "engine/core/Prefab.h"
#include "engine/log/Log.h"
#include "engine/physics/BoxCollider.h"
#include "framework/events/EventManagerGameObjectExtension.h"
#include "framework/events/EventNames.h"
#include "framework/helpers/Helpers.h"
#include "items/UI_Inventory.h"
#include "items/UI_ItemsBunch.h"
#include "notifications/NotificationController.h"
#include "persistence/FileManager.h"

using namespace engine;

namespace {
NotificationController* Notifications() {
    NotificationController* c = NotificationController::Instance();
    if (!c) Log::Warning("LootController: skipped a notification: the scene has no notification controller");
    return c;
}

void LogQuest() { Log::Info(std::to_string(FileManager::GetPlayerStatsFromFile().quest)); }
}  // namespace

void LootController::Awake() {
    Subscribe(this, GameEvents::ResourceLoot, &LootController::GetLoot);
    Subscribe(this, GameEvents::RewardLoot, &LootController::GetLootList);
}

void LootController::Start() {
    if (!inventory) inventory = FindObjectOfType<UI_Inventory>();
}

void LootController::GetLoot(Component*, const std::any& param) {
    const LootParam* loot = std::any_cast<LootParam>(&param);
    if (!loot) return;
    if (NotificationController* c = Notifications()) c->SetNotification(std::vector<LootParam>{*loot}, NotificationType::Loot);
}

void LootController::GetLootList(Component*, const std::any& param) {
    const auto* list = std::any_cast<std::vector<LootParam>>(&param);
    if (!list) return;
    // The quest number goes to the log twice, then each id as its items go in.
    LogQuest();
    LogQuest();
    // The items go in before anything is announced, so that the loot panel lists what the
    // player really has.
    std::vector<LootParam> stored;
    int leftovers = 0;
    for (const LootParam& loot : *list) {
        Log::Info("ID: " + std::to_string(loot.ItemID));
        const int taken = Grant(loot, leftovers);
        if (loot.Count > 0 && taken < loot.Count) ++leftovers;
        if (taken > 0) stored.emplace_back(loot.ItemID, taken);
    }
    NotificationController* c = Notifications();
    if (!c) return;
    c->SetNotification(std::vector<LootParam>{}, NotificationType::Reward);
    c->SetNotification(stored, NotificationType::Loot);
    if (leftovers > 0) c->SetNotification(std::string(kLeftoverMessage), NotificationType::Needs);
}

int LootController::Grant(const LootParam& loot, int leftoverIndex) {
    if (loot.Count <= 0) return 0;
    GameObject* go = MakeLeftover(leftoverIndex);
    auto* bunch = go->AddComponent<UI_ItemsBunch>();
    // Set after the bunch woke (which adds 1000 to its designer id): a bundle made at run time
    // would otherwise report the message bottle's id and count a diary note when taken.
    bunch->id = GlobalVars::BUNCH_ID_ADD + kLeftoverBundleId;
    bunch->AddBunch({ItemBunch(loot.ItemID, loot.Count, loot.Count)});
    if (UI_Inventory* inv = inventory.get()) inv->PickupBunch(go, false);
    const int left = bunch->CountOf(loot.ItemID);
    if (left > 0)
        Log::Info("LootController: " + std::to_string(left) + " of item " + std::to_string(loot.ItemID) +
                  " did not fit and wait in a bundle beside the player");
    return loot.Count - left;
}

GameObject* LootController::MakeLeftover(int leftoverIndex) {
    GameObject* go = nullptr;
    if (!leftoverTemplate.empty() && Prefabs::Has(leftoverTemplate)) go = Instantiate(leftoverTemplate);
    if (!go) {
        go = GameObject::Create("RewardLeftover");
        auto* box = go->AddComponent<BoxCollider>();
        box->set_isTrigger(true);
        box->set_size({0.6f, 0.4f, 0.6f});
    }
    // In front of the player at their feet, each further leftover a little to the side, so that
    // the aim finds each one.
    UI_Inventory* inv = inventory.get();
    GameObject* player = inv ? inv->player.get() : nullptr;
    if (player) {
        Transform* t = player->transform();
        Vector3 forward = t->forward();
        forward.y = 0;
        Vector3 right = t->right();
        right.y = 0;
        go->transform()->set_position(t->position() + forward * kLeftoverDistance + right * (0.7f * leftoverIndex) +
                                      Vector3{0, 0.2f, 0});
    }
    return go;
}
