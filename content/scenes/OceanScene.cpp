#include "content/scenes/Scenes.h"

#include "content/hud/Hud.h"
#include "content/items/InventoryUi.h"
#include "content/scenes/OceanVisuals.h"
#include "content/scenes/OceanWorld.h"
#include "engine/Engine.h"
#include "framework/events/EventManagerGameObjectExtension.h"
#include "player/AttributeController.h"

using namespace engine;

namespace content {

// The ocean scene with the raft: the services, the bus, the sea and sky, the raft with the player
// standing on it, the ladder, the sea floor and a sandbank, and the HUD with the inventory's
// hotbar and the action button.
void BuildOceanScene() {
    BuildServices();
    EventManagerGameObjectExtension::Bus();

    BuildOceanSky();
    BuildOceanWater();
    BuildSampleRaft();
    BuildSampleHud();

    GameObject* player = BuildOceanWorld();
    Transform* canvas = GameObject::Find("HUD")->transform();
    BuildHud(canvas, player->GetComponent<AttributeController>());
    BuildInventoryUi(canvas, player);
    BuildActionButton(canvas);
    // The player looks around with the mouse from the start; Escape hands the cursor back.
    Cursor::set_lockState(CursorLockMode::Locked);
}

}  // namespace content
