#pragma once
// The storage chest: what the "StorageChest" block carries besides its planks. A lid that swings
// open on the "containerOpen" animation and shuts on "containerClose", the lid's creak and thud,
// and a UI_Container whose slot row is built into the inventory's container panel when the chest
// wakes (each chest its own row) and taken down when the chest goes.
#include <vector>

#include "content/building/BlockMeshes.h"
#include "engine/animation/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

class UI_Container;

namespace content {

inline constexpr int kChestSlots = 10;
inline constexpr const char* kChestOpenSound = "chest_open";
inline constexpr const char* kChestCloseSound = "chest_close";

// Turns the lid (a child hinged at the chest's back edge) by the animator's state: up over
// "containerOpen", down over "containerClose", shut before either has played.
class ChestLid : public engine::Component {
public:
    engine::Ref<engine::Transform> lid;
    engine::Ref<engine::Animator> animator;
    float openAngle = 75.0f;   // degrees the lid tips back when fully open
    // The lid's angle now, 0 shut.
    float Angle();
    void LateUpdate() override;
};

// Builds the chest's slot row under the inventory's container panel when the chest wakes and
// hands it to the chest's UI_Container; destroys it with the chest.
class ChestPanel : public engine::Component {
public:
    int slots = kChestSlots;
    engine::Ref<engine::GameObject> panel;   // the row, once built
    void Awake() override;
    void OnDestroy() override;
};

// Hides the shared container panel (the inventory's selectedGO) once no container is open, so a
// chest closed by walking away or by the inventory key leaves no empty frame behind.
class ContainerPanelFollower : public engine::Component {
public:
    void LateUpdate() override;
};

// Adds the lid, its animations and sounds, and the container to a chest block built from `parts`
// (the body without its lid).
void AddStorageChest(engine::GameObject* chest, const std::vector<BoxPart>& lidParts);

}  // namespace content
