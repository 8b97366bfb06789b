/*
 * Builds a small world for the hook and rod tests: a raft with the flight point, a player with a
 * hand that holds tools, and a real inventory. The constructor sets these up in order and runs one
 * frame; a test then adds a sea or a drifting bunch and equips a tool through the inventory, as
 * the player would. Player location, inventory state and the tool and item links are shared by the
 * whole process, so the destructor resets them for the next test.
 */
#include "tests/tools/HookRodWorld.h"

#include <cmath>

#include <gtest/gtest.h>

#include "content/Content.h"
#include "content/items/InventoryUi.h"
#include "content/player/PlayerSurvival.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "equipment/EquipmentExtensions.h"
#include "items/ItemLinks.h"
#include "items/UI_ItemsBunch.h"
#include "persistence/PlayerLocation.h"
#include "tools/CatchUpResourses.h"
#include "tools/ToolLinks.h"

using namespace engine;

namespace hookrod_test {

HookRodWorld::HookRodWorld() {
    // Clears what an earlier test may have left behind, before the content and the inventory are
    // built on top of it.
    PlayerLocation::Forget();
    UI_Inventory::ResetSharedState();
    std::string problem;
    EXPECT_TRUE(content::RegisterAll(problem)) << problem;

    raft = scene.Create("Raft");
    scene.Create("HoockThrow", raft->transform());

    player = scene.Create("Player");
    player->transform()->set_position({0, 1, 0});
    unit = content::AddPlayerSurvival(player);
    hand = scene.Create("Hand", player->transform());
    // This is a world position although the hand is a child of the player, so the player's height
    // of 1 is not added to it.
    hand->transform()->set_position(kHand);
    hand->AddComponent<AudioSource>()->playOnAwake = false;
    equipment = hand->AddComponent<EquipmentController>();
    if (unit) unit->equipmentController = equipment;

    GameObject* canvas = scene.Create("Canvas");
    canvas->AddComponent<RectTransform>();
    canvas->AddComponent<Canvas>();
    inventory = content::BuildInventoryUi(canvas->transform(), player, 10)->GetComponent<UI_Inventory>();
    scene.StepFrames(1);
}

// The links can hold callbacks that refer to a test's local variables, so they must not outlive
// the test.
HookRodWorld::~HookRodWorld() {
    ToolLinks::Clear();
    ItemLinks::Clear();
    PlayerLocation::Forget();
    UI_Inventory::ResetSharedState();
}

GameObject* HookRodWorld::Sea() {
    GameObject* sea = scene.Create("Sea");
    sea->set_layer(2);
    sea->set_tag("Water");
    sea->transform()->set_position({0, -2.5f, 19});
    // Centre and size put the surface at y 0 and stretch the water over x -30 to 30 and z -2 to
    // 40.
    auto* box = sea->AddComponent<BoxCollider>();
    box->set_isTrigger(true);
    box->set_size({60, 5, 42});
    return sea;
}

GameObject* HookRodWorld::Bunch(const Vector3& position, int itemId, int count) {
    GameObject* go = scene.Create("Bunch");
    // Kept inactive until the items and the collider are set, so the components wake up with their
    // final values.
    go->SetActive(false);
    go->transform()->set_position(position);
    auto* bunch = go->AddComponent<UI_ItemsBunch>();
    bunch->bunches = {ItemBunch(itemId, count, count)};
    auto* box = go->AddComponent<BoxCollider>();
    box->set_isTrigger(true);
    box->set_size({0.6f, 0.4f, 0.6f});
    go->AddComponent<Rigidbody>()->set_isKinematic(true);
    go->AddComponent<CatchUpResourses>();
    go->SetActive(true);
    return go;
}

// Takes the first slot that holds the item and returns the equipped tool after one frame, or null
// if the inventory refuses the item.
IEquipmentItem* HookRodWorld::Equip(int itemId) {
    if (!inventory->PickupItem(itemId)) return nullptr;
    for (int slot = 0; slot < inventory->SlotCount(); ++slot)
        if (inventory->Slots().ItemIn(slot) == itemId) {
            inventory->ContextMenuEquip(slot);
            break;
        }
    scene.StepFrames(1);
    return equipment->equiped.get();
}

// Height is ignored: offsets of 3 in x and 4 in z give 5, however far the point lies below the
// player.
float HookRodWorld::Horizontal(const Vector3& position) const {
    const Vector3 p = player->transform()->position();
    return std::hypot(p.x - position.x, p.z - position.z);
}

}  // namespace hookrod_test
