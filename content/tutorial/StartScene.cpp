/*
 * Builds the scene a new game opens with: sky, water, raft, player and HUD first, then a hook to
 * pick up, a post to tap and the tutorial that points at both. The helpers each make one object
 * and return it, and BuildStartScene passes those objects on, so its order matters. The props hang
 * under the raft's transform, the HUD reads the player's attributes, and the tutorial needs the
 * transforms of the finished props.
 */
#include "content/tutorial/TutorialContent.h"

#include <memory>

#include "content/audio/AudioObjects.h"
#include "content/building/BlockMeshes.h"
#include "content/building/RaftPlot.h"
#include "content/hud/Hud.h"
#include "content/items/InventoryUi.h"
#include "content/notifications/NotificationPanels.h"
#include "content/scenes/OceanVisuals.h"
#include "content/scenes/OceanWorld.h"
#include "content/scenes/Scenes.h"
#include "content/ui/UiParts.h"
#include "engine/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Text.h"
#include "framework/events/EventManagerGameObjectExtension.h"
#include "player/AttributeController.h"
#include "player/HockPickup.h"
#include "tutorial/StartLanding.h"

using namespace engine;

namespace content {
namespace {

// One material serves all props of the scene. It is made at the first call and kept for the run;
// the props differ only by the colours of their box parts.
std::shared_ptr<Material> PropMaterial() {
    static auto material = std::make_shared<Material>("StartProps");
    return material;
}

// The root carries the position and the behaviour, the child "Look" only the mesh. Callers add
// colliders and scripts to the returned root.
GameObject* Prop(const char* name, Transform* parent, const Vector3& position, const std::vector<BoxPart>& look) {
    GameObject* go = GameObject::Create(name, parent);
    go->transform()->set_localPosition(position);
    GameObject* shape = GameObject::Create("Look", go->transform());
    shape->AddComponent<MeshFilter>()->sharedMesh = MergeBoxes(name, look);
    shape->AddComponent<MeshRenderer>()->set_sharedMaterial(PropMaterial());
    return go;
}

// The hook lying on the deck straight ahead of the player: looking down at it offers the pick-up.
GameObject* BuildLooseHook(Transform* raft) {
    const Vector4 metal{0.7f, 0.72f, 0.76f, 1}, rope{0.8f, 0.7f, 0.5f, 1};
    // Part positions are box centres and sizes are full lengths. The shaft is 0.06 thick, so with
    // the origin 0.05 over the deck its underside lies 0.02 above the planks.
    GameObject* hook = Prop(kStartSceneHook, raft, {0, kRaftDeckHeight + 0.05f, 0.4f},
                            {{{0, 0, 0}, {0.06f, 0.06f, 0.5f}, metal},
                             {{0.12f, 0, 0.22f}, {0.22f, 0.05f, 0.05f}, metal, {0, 35, 0}},
                             {{-0.12f, 0, 0.22f}, {0.22f, 0.05f, 0.05f}, metal, {0, -35, 0}},
                             {{0.25f, -0.01f, -0.35f}, {0.5f, 0.03f, 0.03f}, rope, {0, 50, 0}}});
    auto* box = hook->AddComponent<BoxCollider>();
    // Much taller than the thin hook, to make it easy to aim at: 0.3 high around 0.1 reaches from
    // 0.05 below the origin, which is deck level, to 0.25 above it.
    box->set_center({0, 0.1f, 0});
    box->set_size({0.7f, 0.3f, 0.8f});
    hook->AddComponent<HockPickup>()->pickupImage = "inv/take";
    return hook;
}

// The mooring post at the raft's front edge: tapped, the player climbs aboard for good.
GameObject* BuildLanding(Transform* raft, GameObject* loadingPanel) {
    const Vector4 post{0.45f, 0.3f, 0.16f, 1}, rope{0.85f, 0.75f, 0.5f, 1};
    GameObject* landing = Prop(kStartSceneLanding, raft, {0, kRaftDeckHeight, 2.1f},
                               {{{0, 0.8f, 0}, {0.24f, 1.6f, 0.24f}, post},
                                {{0, 1.35f, 0}, {0.3f, 0.1f, 0.3f}, rope},
                                {{0, 0.5f, 0}, {0.3f, 0.1f, 0.3f}, rope}});
    landing->set_layer(StartLanding::kLayer);
    auto* box = landing->AddComponent<BoxCollider>();
    // A trigger does not block movement, so the post can be tapped but never stops the player.
    box->set_isTrigger(true);
    box->set_center({0, 0.85f, 0});
    box->set_size({0.6f, 1.7f, 0.6f});
    // May be null here: BuildStartScene makes the panel later and sets the field then.
    landing->AddComponent<StartLanding>()->loadingPanel = loadingPanel;
    return landing;
}

GameObject* BuildLoadingPanel(Transform* canvas) {
    GameObject* panel = FillParent("StartLoading", canvas);
    AddImage(panel, "", {0.02f, 0.05f, 0.08f, 0.85f}, Pointer::Catches);
    AddText(FillParent("Label", panel->transform()), "Climbing aboard...", 30, TextAnchor::MiddleCenter, {1, 1, 1, 1});
    // Stays hidden until it is switched on; once shown, its image catches the pointer and keeps
    // taps from the HUD below.
    panel->SetActive(false);
    return panel;
}

}  // namespace

void BuildStartScene() {
    BuildServices();
    EventManagerGameObjectExtension::Bus();
    BuildOceanSky();
    BuildOceanWater();
    Transform* raft = BuildRaftPlot(kDefaultRaftBlocks);
    BuildSampleHud();
    GameObject* player = BuildOceanWorld();
    Transform* canvas = GameObject::Find("HUD")->transform();
    BuildHud(canvas, player->GetComponent<AttributeController>());
    BuildActionButton(canvas);
    // The tutorial panel tells the quest's line here too.
    BuildNotifications(canvas, nullptr);
    GameObject* hook = BuildLooseHook(raft);
    // The loading panel does not exist yet, as it has to be the canvas's last child; the null is
    // replaced below.
    GameObject* landing = BuildLanding(raft, nullptr);
    BuildAmbience();
    // The keys must match the parent names in the tutorial data letter for letter, since
    // BuildTutorial looks them up to place the hints of the hook and landing quests.
    BuildTutorial(canvas, {{"HintParent:Hook", hook->transform()}, {"HintParent:Landing", landing->transform()}});
    // Last, so that it covers the whole screen while the sea loads.
    landing->GetComponent<StartLanding>()->loadingPanel = BuildLoadingPanel(canvas);
    Cursor::set_lockState(CursorLockMode::Locked);
}

}  // namespace content
