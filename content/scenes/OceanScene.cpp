#include "content/scenes/Scenes.h"

#include "content/hud/Hud.h"
#include "content/items/InventoryUi.h"
#include "content/player/PlayerSurvival.h"
#include "content/scenes/OceanVisuals.h"
#include "engine/audio/AudioSource.h"
#include "player/AttributeController.h"
#include "tools/EquipmentController.h"
#include "engine/Engine.h"
#include "engine/render/Camera.h"
#include "framework/events/EventManagerGameObjectExtension.h"

using namespace engine;

namespace content {

// Until the walking player arrives: an object carrying the attributes, the survival loop, the
// equipment controller and a source for tool sounds, riding with the camera.
static GameObject* BuildPlayerStandIn(GameObject* cameraObject) {
    GameObject* player = GameObject::Create("Player", cameraObject->transform()->parent());
    player->set_tag("Player");
    AddPlayerSurvival(player);
    player->AddComponent<AudioSource>();
    player->AddComponent<EquipmentController>();
    return player;
}

// The ocean scene with the raft: the services, the bus, the sea and sky, a small raft and a camera
// at standing height on it, and a sample HUD.
void BuildOceanScene() {
    BuildServices();
    EventManagerGameObjectExtension::Bus();

    BuildOceanSky();
    BuildOceanWater();
    Transform* raft = BuildSampleRaft();

    GameObject* cameraObject = GameObject::Create("Main Camera");
    cameraObject->set_tag("MainCamera");
    // Standing on the back row of the raft, eyes 1.7 m above the deck, looking a little down
    // over the raft towards the horizon. As a child of the raft it rides the swell with it.
    cameraObject->transform()->SetParent(raft, WorldPose::Reset);
    cameraObject->transform()->set_localPosition({0, kRaftDeckHeight + 1.7f, -1.9f});
    cameraObject->transform()->set_localEulerAngles({13, 0, 0});
    Camera* camera = cameraObject->AddComponent<Camera>();
    camera->nearClipPlane = 0.1f;
    camera->farClipPlane = 1500.0f;

    BuildSampleHud();
    GameObject* player = BuildPlayerStandIn(cameraObject);
    Transform* canvas = GameObject::Find("HUD")->transform();
    BuildHud(canvas, player->GetComponent<AttributeController>());
    BuildInventoryUi(canvas, player);
    BuildActionButton(canvas);
    // The player looks around with the mouse from the start; Escape hands the cursor back.
    Cursor::set_lockState(CursorLockMode::Locked);
}

}  // namespace content
