#include "content/scenes/Scenes.h"

#include "content/Content.h"
#include "content/audio/AudioObjects.h"
#include "content/building/RaftPlot.h"
#include "content/creatures/Sharks.h"
#include "content/crafting/CraftingUi.h"
#include "content/hud/Hud.h"
#include "content/hud/SaveNotice.h"
#include "content/islands/TravelContent.h"
#include "content/items/InventoryUi.h"
#include "content/items/OlderBagUi.h"
#include "content/menus/MenuScenes.h"
#include "content/notifications/NotificationPanels.h"
#include "content/ocean/OceanSpawners.h"
#include "content/rewards/RewardsContent.h"
#include "content/scenes/OceanVisuals.h"
#include "content/scenes/OceanWorld.h"
#include "content/scenes/SceneStorage.h"
#include "content/tools/HookTemplates.h"
#include "content/tutorial/TutorialContent.h"
#include "engine/Engine.h"
#include "framework/events/EventManagerGameObjectExtension.h"
#include "items/UI_Inventory.h"
#include "player/AttributeController.h"
#include "player/Unit.h"
#include "rewards/DeveloperCodes.h"

using namespace engine;

namespace content {

// The ocean scene with the raft: the services, the bus, the sea and sky, the raft to build on with
// the player standing on it, its ladder, the sea floor and a sandbank, the HUD with the inventory's
// hotbar, the crafting panel and its button, the action button and the damage flash, the day and
// night ambience, and the storage controller that loads the saved game (or hands a new life its
// hook).
void BuildOceanScene() {
    BuildServices();
    EventManagerGameObjectExtension::Bus();

    BuildOceanSky();
    BuildOceanWater();
    BuildRaftPlot(RaftBlocks());
    BuildSampleHud();

    GameObject* player = BuildOceanWorld();
    BuildSharks(player);
    GameObject* plot = GameObject::Find("Plot");
    BuildSeaResources(plot ? plot->transform() : nullptr);
    BuildHookThrowPoint();
    Transform* canvas = GameObject::Find("HUD")->transform();
    BuildHud(canvas, player->GetComponent<AttributeController>());
    GameObject* codeField = BuildDeveloperCodeField(canvas, nullptr);
    GameObject* inventoryRoot = BuildInventoryUi(canvas, player);
    if (DeveloperCodeField* field = codeField ? codeField->GetComponent<DeveloperCodeField>() : nullptr)
        field->inventory = inventoryRoot ? inventoryRoot->GetComponent<UI_Inventory>() : nullptr;
    BuildCraftingUi(inventoryRoot, canvas);
    // Loot lines, the reward banner and the tutorial and needs panels, over the HUD.
    BuildNotifications(canvas, inventoryRoot);
    BuildActionButton(canvas);
    // The older bag and its craft panel are a developer view (F6).
    if (Application::developerMode()) BuildOlderBagUi(canvas);
    BuildTutorial(canvas);
    BuildShellsButton(canvas);
    // Built last so that the flash covers the whole interface, not only the game view.
    if (Unit* unit = player->GetComponent<Unit>())
        unit->hurtNotifier = BuildHurtFlash(canvas);
    BuildAmbience();
    BuildInGameMenu();
    BuildTravelPanels(canvas);
    BuildOceanTravel(canvas);
    GameObject::Create("SaveNotice")->AddComponent<SaveNotice>();
    // Last: the saved game is loaded into everything built above.
    BuildStorageController(player, inventoryRoot);
    // The player looks around with the mouse from the start; Escape hands the cursor back.
    Cursor::set_lockState(CursorLockMode::Locked);
}

}  // namespace content
