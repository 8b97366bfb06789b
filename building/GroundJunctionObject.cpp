/*
 * Ties a ground anchor to the building standing on it through one weak-style reference, from which
 * the marker's visibility and the anchor's availability are derived. Awake prepares the junction
 * and enters the anchor in a static list that merges walk. A placed block then claims the anchor
 * through BlockConstructed, and Update keeps the marker in step with the reference each frame.
 */
#include "building/GroundJunctionObject.h"

#include "building/BuildingController.h"
#include "building/JunctionManager.h"
#include "building/construction/SimpleGrid.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "framework/events/EventManagerGameObjectExtension.h"
#include "framework/events/EventNames.h"

void GroundJunctionObject::Awake() {
    if (!junction) {
        engine::GameObject* child = engine::GameObject::Create("Junction", transform());
        junction = child->AddComponent<::Junction>();
        isDynamic = true;
    }
    junction->Setup(this);
    Subscribe(this, EventNames::OnBlockConstruct, &GroundJunctionObject::OnConstruct);
    auto& anchors = Anchors();
    // Entries of destroyed anchors are purged here, so the static list does not grow with each new
    // anchor.
    std::erase_if(anchors, [](const engine::Ref<GroundJunctionObject>& a) { return !a; });
    anchors.emplace_back(this);
}

std::vector<engine::Ref<GroundJunctionObject>>& GroundJunctionObject::Anchors() {
    static std::vector<engine::Ref<GroundJunctionObject>> anchors;
    return anchors;
}

std::vector<GroundJunctionObject*> GroundJunctionObject::AwakeAnchors() {
    std::vector<GroundJunctionObject*> out;
    for (const auto& ref : Anchors())
        if (GroundJunctionObject* anchor = ref.get()) out.push_back(anchor);
    return out;
}

void GroundJunctionObject::BuildingMerged(const BuildingController* from, BuildingController* to) {
    if (!from || !to) return;
    // Must run before the absorbed building's root is destroyed, while its references still
    // compare equal to `from`.
    for (const auto& ref : Anchors())
        if (GroundJunctionObject* anchor = ref.get(); anchor && anchor->controller.get() == from) anchor->controller = to;
}

void GroundJunctionObject::Update() { set_IsGenerated(static_cast<bool>(controller)); }

void GroundJunctionObject::set_IsGenerated(bool value) {
    isGenerated = value;
    // `visualSettled_` is false at first, so the first call reaches the marker even if
    // `visualShown_` already matches; later calls act only on a change.
    if (visualSettled_ && visualShown_ == !value) return;
    visualSettled_ = true;
    visualShown_ = !value;
    if (engine::GameObject* marker = visual.get()) marker->SetActive(visualShown_);
}

::Junction* GroundJunctionObject::Junction(const engine::Vector3& point) {
    if (!isDynamic) return junction.get();
    if (isGenerated && OnlyOne) return nullptr;
    ::Junction* own = junction.get();
    // The same junction is moved on each call, so a pointer returned earlier follows the newest
    // point.
    if (own) own->Setup(this, EJunctionType::Up, SimpleGrid::GetCell(point));
    return own;
}

void GroundJunctionObject::BlockConstructed(::JunctionManager* placed) {
    // An anchor already held keeps its building, so a repeated call for the same block changes
    // nothing.
    if (!placed || controller || !placed->IsConnectedTo(junction.get())) return;
    engine::Transform* parent = placed->transform()->parent();
    if (!parent) return;
    controller = parent->gameObject()->GetComponent<BuildingController>();
    // Shown at once: the marker must not wait for the next frame to hide.
    set_IsGenerated(static_cast<bool>(controller));
}

void GroundJunctionObject::OnConstruct(engine::Component*, const std::any& param) {
    // The pointer form of any_cast yields null for another payload type instead of throwing.
    if (const auto* placed = std::any_cast<::JunctionManager*>(&param)) BlockConstructed(*placed);
}
