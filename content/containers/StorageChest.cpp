/*
 * Equips a chest block with a hinged lid, synthesised sounds and a container, and builds the
 * container's slot widgets inside the inventory's panel. AddStorageChest wires the components
 * together. From then on the animator only supplies a state and its progress, which ChestLid turns
 * into a hinge angle each frame. The slot row lives in the inventory's hierarchy and not under the
 * chest, so ChestPanel has to remove it itself.
 */
#include "content/containers/StorageChest.h"

#include <algorithm>
#include <memory>
#include <string>

#include "content/building/BlockLooks.h"
#include "content/ui/UiParts.h"
#include "engine/animation/AnimatorController.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/Synth.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "items/UI_Container.h"
#include "items/UI_ContainerSlot.h"
#include "items/UI_Inventory.h"

using namespace engine;

namespace content {

namespace {

constexpr float kLidSeconds = 0.45f;

// One controller serves all chests. The states carry just a name and a length; the movement comes
// from ChestLid::Angle, which compares the same names, so a state renamed here must be renamed
// there too.
std::shared_ptr<AnimatorController> ChestAnimator() {
    static std::shared_ptr<AnimatorController> controller = [] {
        auto c = std::make_shared<AnimatorController>("StorageChest");
        c->AddState("Shut", 1.0f);
        c->AddState("containerOpen", kLidSeconds);
        c->AddState("containerClose", kLidSeconds);
        return c;
    }();
    return controller;
}

// A wooden creak rising as the lid lifts, and a short knock as it lands.
void RegisterChestSounds() {
    using namespace engine::Synth;
    // Runs for each chest added; the Has checks keep the clips from being synthesised again.
    if (!AudioClips::Has(kChestOpenSound)) {
        Samples s = Sweep(Waveform::Saw, 180.0f, 320.0f, 0.3f, 0.4f);
        LowPass(s, 1200.0f);
        ApplyEnvelope(s, Envelope{0.02f, 0.1f, 0.6f, 0.12f});
        // Normalised last, because the filter and the envelope both change the level.
        Normalize(s, 0.4f);
        AudioClips::Register(ToClip(kChestOpenSound, std::move(s)));
    }
    if (!AudioClips::Has(kChestCloseSound)) {
        Samples s = Noise(NoiseColor::Brown, 0.12f, 0.8f, 7);
        Samples knock = Tone(Waveform::Sine, 110.0f, 0.12f, 0.6f);
        MixAt(s, knock, 0.0f);
        ApplyDecay(s, 0.04f);
        Normalize(s, 0.5f);
        AudioClips::Register(ToClip(kChestCloseSound, std::move(s)));
    }
}

// One slot of the chest's row, drawn like an inventory slot ("Image" the icon, "Text" the count).
void BuildSlot(Transform* row) {
    GameObject* slot = GameObject::Create("ChestSlot", row);
    slot->AddComponent<RectTransform>()->set_sizeDelta({56, 56});
    AddImage(slot, "inv/slot", {1, 1, 1, 0.9f}, Pointer::Catches);
    AddImage(FillParent("Image", slot->transform(), 5), "inv/empty", {1, 1, 1, 1});
    GameObject* count = UiObject("Text", slot->transform(), {1, 0}, {1, 0}, {48, 20}, {-4, 2});
    AddText(count, "0", 13, TextAnchor::LowerRight);
    // Added last, when the icon and count children are already in place.
    slot->AddComponent<UI_ContainerSlot>();
}

}  // namespace

float ChestLid::Angle() {
    Animator* a = animator.get();
    if (!a) return 0.0f;
    const AnimatorStateInfo state = a->GetCurrentAnimatorStateInfo(0);
    // Progress can run past 1 once the clip has ended; the clamp then holds the lid fully open or
    // shut. With openAngle 75, halfway through (0.225 s of 0.45 s) t is 0.5 and the lid stands at
    // 37.5 degrees in either direction.
    const float t = std::clamp(state.normalizedTime, 0.0f, 1.0f);
    if (state.IsName("containerOpen")) return openAngle * t;
    if (state.IsName("containerClose")) return openAngle * (1.0f - t);
    // Reached in "Shut" and in any state other than the two above.
    return 0.0f;
}

void ChestLid::LateUpdate() {
    // Replaces the hinge's whole local rotation every frame, so a rotation set on it elsewhere
    // does not last.
    if (Transform* hinge = lid.get()) hinge->set_localEulerAngles({-Angle(), 0, 0});
}

// Needs the UI_Container on the same object. On the early return, panel stays null and OnDestroy
// has nothing to remove.
void ChestPanel::Awake() {
    auto* box = GetComponent<UI_Container>();
    GameObject* root = GameObject::Find("Tidewell");
    UI_Inventory* inventory = root ? root->GetComponent<UI_Inventory>() : nullptr;
    GameObject* shared = inventory ? inventory->selectedGO.get() : nullptr;
    if (!box || !shared) return;   // a chest in a scene without an inventory has no panel
    Transform* inner = shared->transform()->Find("Panel");
    Transform* parent = inner ? inner : shared->transform();

    // Two columns under the panel's close button.
    const int rows = (slots + 1) / 2;
    GameObject* row = UiObject("ChestSlots", parent, {0, 1}, {0, 1}, {118, rows * 62.0f}, {2, -46});
    // Hidden before the slots go in, and left hidden when Awake ends.
    row->SetActive(false);
    auto* layout = row->AddComponent<GridLayoutGroup>();
    layout->cellSize = {56, 56};
    layout->spacing = {6, 6};
    layout->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    layout->constraintCount = 2;
    for (int i = 0; i < slots; ++i) BuildSlot(row->transform());
    panel = row;

    // These fields are filled before AdoptSlots and UpdateContainerUI, so that both calls find
    // them set. The inventory cannot be null here, since shared was reached through it.
    box->inventoryGO = root;
    box->player = inventory->player;
    box->containerUI = row;
    box->containerHolder = row->transform();
    box->defaultEmpty = inventory->defaultEmpty;
    box->AdoptSlots();
    box->UpdateContainerUI();
}

void ChestPanel::OnDestroy() {
    // The row is parented to the inventory's panel, so destroying the chest would not take it
    // along.
    if (GameObject* row = panel.get()) Destroy(row);
}

void ContainerPanelFollower::LateUpdate() {
    GameObject* open = UI_Inventory::openedContainer.get();
    BaseContainer* box = open ? open->GetComponent<BaseContainer>() : nullptr;
    // Also hides the panel when the opened object has no BaseContainer. Whatever shows the panel
    // must have set openedContainer and opened the container before this runs, or the panel goes
    // away again in the same frame. Once inactive, it has to be reactivated from outside.
    if (!box || !box->IsOpen()) gameObject()->SetActive(false);
}

void AddStorageChest(GameObject* chest, const std::vector<BoxPart>& lidParts) {
    RegisterChestSounds();
    // The hinge sits on the back edge of the body's top; the lid's boxes are given in the
    // chest's space and shifted into the hinge's.
    const Vector3 hingeAt{0, 0.44f, -0.275f};
    GameObject* hinge = GameObject::Create("Lid", chest->transform());
    hinge->transform()->set_localPosition(hingeAt);
    // Copied because the centres are changed. A part centred at (0, 0.5, 0) in the chest's space
    // ends up at (0, 0.06, 0.275) in the hinge's, and so swings about the back edge.
    std::vector<BoxPart> parts = lidParts;
    for (BoxPart& part : parts) part.center = part.center - hingeAt;
    GameObject* board = GameObject::Create("Board", hinge->transform());
    board->AddComponent<MeshFilter>()->sharedMesh = MergeBoxes("Chest Lid", parts);
    board->AddComponent<MeshRenderer>()->set_sharedMaterial(BlockMaterial());

    auto* animator = chest->AddComponent<Animator>();
    animator->runtimeAnimatorController = ChestAnimator();
    auto* lid = chest->AddComponent<ChestLid>();
    lid->lid = hinge->transform();
    lid->animator = animator;

    auto* source = chest->AddComponent<AudioSource>();
    source->playOnAwake = false;
    source->set_spatialBlend(1.0f);

    auto* box = chest->AddComponent<UI_Container>();
    box->animated = true;
    box->anims = animator;
    box->sounds = source;
    box->openSound = AudioClips::Get(kChestOpenSound);
    box->closeSound = AudioClips::Get(kChestCloseSound);
    // Comes after the container, which its Awake looks up on this object.
    chest->AddComponent<ChestPanel>();
}

}  // namespace content
