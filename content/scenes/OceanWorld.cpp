#include "content/scenes/OceanWorld.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "building/parts/LadderController.h"
#include "content/prefabs/FirstPersonCharacter.h"
#include "content/prefabs/PrimitiveParts.h"
#include "content/scenes/OceanVisuals.h"
#include "engine/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PrimitiveMeshes.h"
#include "engine/render/WorldBounds.h"
#include "engine/ui/Ui.h"
#include "platform/input/TouchControls.h"
#include "player/controls/FirstPersonController.h"
#include "player/controls/GroundProxy.h"
#include "player/controls/VirtualJoystick.h"

using namespace engine;

namespace content {

namespace {

constexpr float kBlock = 1.5f;          // raft block width
constexpr float kBlockThickness = 0.3f;

GameObject* Cube(const char* name, Transform* parent, const Vector3& position, const Vector3& scale,
                 const std::shared_ptr<Material>& material) {
    GameObject* go = CreatePrimitive(PrimitiveType::Cube, name);
    if (parent) go->transform()->SetParent(parent, WorldPose::Reset);
    go->transform()->set_localPosition(position);
    go->transform()->set_localScale(scale);
    go->GetComponent<MeshRenderer>()->set_sharedMaterial(material);
    return go;
}

void MarkGround(GameObject* go, GroundType type) { go->AddComponent<GroundProxy>()->Type = type; }

// A box collider around everything drawn under `go`, in `go`'s own space, so crates and barrels
// block the way as they look.
void FitBoxCollider(GameObject* go) {
    Matrix4x4 toLocal = go->transform()->worldToLocalMatrix();
    Bounds box;
    bool any = false;
    for (MeshFilter* filter : go->GetComponentsInChildren<MeshFilter>(true)) {
        if (!filter->sharedMesh) continue;
        Bounds part = TransformBounds(toLocal * filter->transform()->localToWorldMatrix(), filter->sharedMesh->bounds());
        if (!any) box = part;
        else box.Encapsulate(part);
        any = true;
    }
    if (!any) return;
    auto* collider = go->AddComponent<BoxCollider>();
    collider->set_center(box.center);
    collider->set_size(box.size());
}

// A plain 3 x 3 raft for scenes that have none.
Transform* BuildPlainRaft() {
    GameObject* raft = GameObject::Create("Raft");
    auto wood = Paint("Raft Planks", {0.50f, 0.33f, 0.18f, 1});
    for (int bx = -1; bx <= 1; ++bx)
        for (int bz = -1; bz <= 1; ++bz) {
            GameObject* foundation = GameObject::Create("Foundation", raft->transform());
            foundation->transform()->set_localPosition({bx * kBlock, kRaftDeckHeight - kBlockThickness / 2, bz * kBlock});
            Cube("Planks", foundation->transform(), {0, 0, 0}, {kBlock - 0.02f, kBlockThickness, kBlock - 0.02f}, wood);
        }
    return raft->transform();
}

// Every block becomes solid raft ground; the things standing on the deck become solid too.
void MakeRaftSolid(Transform* raft) {
    for (int i = 0; i < raft->childCount(); ++i) {
        GameObject* child = raft->GetChild(i)->gameObject();
        if (child->GetComponent<Collider>()) continue;
        if (child->name() == "Foundation") {
            auto* box = child->AddComponent<BoxCollider>();
            box->set_size({kBlock, kBlockThickness, kBlock});
            MarkGround(child, GroundType::Plot);
            continue;
        }
        FitBoxCollider(child);
    }
}

// A wooden ladder hanging from the raft's left edge down to the sea floor. Its object stands at
// its foot: the controls let go of a ladder 3 m from there, which is just above the deck.
void BuildLadder(Transform* raft) {
    float halfRaft = 1.5f * kBlock;
    float foot = kSeaFloorTop - 0.15f;
    float top = kRaftDeckHeight - 0.15f;   // under the deck's edge, so walking past does not catch it
    GameObject* ladder = GameObject::Create("Ladder", raft);
    ladder->AddComponent<LadderController>();
    ladder->transform()->set_localPosition({-halfRaft - 0.07f, foot, 0});
    auto* box = ladder->AddComponent<BoxCollider>();
    box->set_center({0, (top - foot) / 2, 0});
    box->set_size({0.1f, top - foot, 0.8f});

    static auto rail = Paint("Ladder Wood", {0.42f, 0.27f, 0.13f, 1});
    float railHeight = top - foot + 0.7f;   // the rails stand above the deck as hand holds
    for (float z : {-0.36f, 0.36f})
        Cube("Rail", ladder->transform(), {0, railHeight / 2, z}, {0.07f, railHeight, 0.07f}, rail);
    for (float y = 0.25f; y < top - foot + 0.6f; y += 0.3f)
        Cube("Rung", ladder->transform(), {0, y, 0}, {0.05f, 0.05f, 0.72f}, rail);
}

// The sea floor: one wide, flat box that a player in the water stands on, head above the waves.
void BuildSeaFloor() {
    GameObject* floor = GameObject::Create(FirstPersonController::SeaFloorName);
    floor->transform()->set_position({0, kSeaFloorTop - 0.5f, 0});
    floor->AddComponent<BoxCollider>()->set_size({2000, 1, 2000});
    MarkGround(floor, GroundType::Water);
}

// A sandbank off the raft's right side: a sandy slope up out of the water, a sandy top and a
// patch of grass, to walk ashore on and hear the ground change.
void BuildSandbank() {
    GameObject* bank = GameObject::Create("Sandbank");
    bank->transform()->set_position({17, 0, 0});
    static auto sand = Paint("Sand", {0.86f, 0.78f, 0.55f, 1});
    static auto grass = Paint("Grass", {0.33f, 0.60f, 0.24f, 1});
    const float top = 0.3f, height = top - kSeaFloorTop;

    GameObject* shore = Cube("Shore", bank->transform(), {-1.5f, top - height / 2, 0}, {3, height, 6}, sand);
    shore->AddComponent<BoxCollider>();
    MarkGround(shore, GroundType::Ground);
    GameObject* meadow = Cube("Meadow", bank->transform(), {1.5f, top - height / 2, 0}, {3, height, 6}, grass);
    meadow->AddComponent<BoxCollider>();
    MarkGround(meadow, GroundType::Grass);

    // The slope runs from the sea floor towards the raft up to the sandy top, gently enough to
    // walk up (about 15 degrees).
    Vector3 low{-8.6f, kSeaFloorTop, 0}, high{-3.0f, top, 0};
    Vector3 along = Vec3::Normalized(high - low);
    const float thickness = 0.3f;
    Vector3 normal = Vec3::Normalized(Vec3::Cross(Vec3::forward, along));
    if (normal.y < 0) normal = -normal;
    GameObject* slope = Cube("Slope", bank->transform(), (low + high) * 0.5f - normal * (thickness / 2),
                             {Vec3::Distance(low, high) + 0.3f, thickness, 5.6f}, sand);
    slope->transform()->set_localRotation(Quat::FromToRotation(Vec3::right, along));
    slope->AddComponent<BoxCollider>();
    MarkGround(slope, GroundType::Ground);
}

std::vector<uint8_t> Disc(int size, float innerFraction) {
    std::vector<uint8_t> rgba(size_t(size) * size * 4);
    float r = size / 2.0f;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            float d = std::hypot(x + 0.5f - r, y + 0.5f - r);
            float outer = std::clamp(r - d, 0.0f, 1.0f);
            float inner = innerFraction > 0 ? std::clamp(d - r * innerFraction, 0.0f, 1.0f) : 1.0f;
            uint8_t* p = &rgba[(size_t(y) * size + x) * 4];
            p[0] = p[1] = p[2] = 255;
            p[3] = uint8_t(std::lround(255 * outer * std::max(inner, 0.35f)));
        }
    return rgba;
}

RectTransform* PlaceRect(GameObject* go, Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot, Vector2 size, Vector2 position) {
    auto* rect = go->AddComponent<RectTransform>();
    rect->set_anchorMin(anchorMin);
    rect->set_anchorMax(anchorMax);
    rect->set_pivot(pivot);
    rect->set_sizeDelta(size);
    rect->set_anchoredPosition(position);
    return rect;
}

// The touch controls: the joystick at the lower left (above the survival bars) and the look pad
// over the right part of the screen, behind every other interface. In the window the keyboard
// and mouse stand in for both; the centre of the screen, where a locked cursor sits, stays free.
void BuildTouchControls() {
    if (!Sprites::Has("controls/pad")) Sprites::Register("controls/pad", 128, 128, Disc(128, 0.9f));
    if (!Sprites::Has("controls/knob")) Sprites::Register("controls/knob", 64, 64, Disc(64, 0));

    GameObject* canvasObject = GameObject::Create("TouchControls");
    canvasObject->AddComponent<RectTransform>();
    canvasObject->AddComponent<Canvas>()->sortingOrder = -1;
    Transform* canvas = canvasObject->transform();

    GameObject* lookPad = GameObject::Create("Touchpad", canvas);
    PlaceRect(lookPad, {0.55f, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    lookPad->AddComponent<Image>()->color = {1, 1, 1, 0};
    lookPad->AddComponent<TouchPad>()->controlName = std::string(TouchControls::LookPad);

    GameObject* pad = GameObject::Create("Joystick", canvas);
    RectTransform* padRect = PlaceRect(pad, {0, 0}, {0, 0}, {0, 0}, {170, 170}, {34, 126});
    auto* padImage = pad->AddComponent<Image>();
    padImage->sprite = "controls/pad";
    padImage->color = {1, 1, 1, 0.35f};
    GameObject* knob = GameObject::Create("Handle", pad->transform());
    RectTransform* knobRect = PlaceRect(knob, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {70, 70}, {0, 0});
    auto* knobImage = knob->AddComponent<Image>();
    knobImage->sprite = "controls/knob";
    knobImage->color = {1, 1, 1, 0.6f};
    knobImage->raycastTarget = false;
    auto* joystick = pad->AddComponent<VirtualJoystick>();
    joystick->_background = padRect;
    joystick->_hendl = knobRect;
}

}  // namespace

GameObject* BuildShoreWorld(const Vector3& start, float yaw) {
    if (!Prefabs::Has(kFirstPersonCharacter)) RegisterFirstPersonCharacter();
    BuildSeaFloor();
    for (GameObject* other : GameObject::FindGameObjectsWithTag("MainCamera"))
        if (other->GetComponent<Camera>()) Destroy(other);
    BuildTouchControls();
    if (!FindObjectOfType<EventSystem>(true)) GameObject::Create("EventSystem")->AddComponent<EventSystem>();
    return Instantiate(kFirstPersonCharacter, start, Quat::Euler(0, yaw, 0));
}

GameObject* BuildOceanWorld() {
    if (!Prefabs::Has(kFirstPersonCharacter)) RegisterFirstPersonCharacter();

    BuildSeaFloor();
    // A raft to build on ("Plot") comes with its own solid blocks and ladder.
    Transform* raft = nullptr;
    if (GameObject* plot = GameObject::Find("Plot")) {
        raft = plot->transform();
    } else {
        GameObject* raftObject = GameObject::Find("Raft");
        raft = raftObject ? raftObject->transform() : BuildPlainRaft();
        MakeRaftSolid(raft);
        BuildLadder(raft);
    }
    BuildSandbank();

    // The player's eyes are the main camera from now on.
    for (GameObject* other : GameObject::FindGameObjectsWithTag("MainCamera"))
        if (other->GetComponent<Camera>()) Destroy(other);

    BuildTouchControls();
    if (!FindObjectOfType<EventSystem>(true)) GameObject::Create("EventSystem")->AddComponent<EventSystem>();

    // On the back row of the raft, facing along it.
    Vector3 start = raft->TransformPoint({0, kRaftDeckHeight + kPlayerCentreAboveFeet + 0.35f, -kBlock});
    return Instantiate(kFirstPersonCharacter, start, Quat::Euler(0, raft->eulerAngles().y, 0));
}

}  // namespace content
