/*
 * Gives junctions their owner, face direction and layer, and lists the woken ones. Awake appends a
 * junction and records its index in listed_, by which the destructor removes it without a search.
 */
#include "building/Junction.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

using engine::Vector3;

engine::Component* OwnerComponent(const IJunctionObject* owner) {
    // A cross-cast between two bases of one object, which only its run-time type can resolve.
    return owner ? dynamic_cast<engine::Component*>(const_cast<IJunctionObject*>(owner)) : nullptr;
}

Vector3 Junction::Normal() const {
    const engine::Transform* t = transform();
    switch (junctionType) {
        case EJunctionType::Up: return t->up();
        case EJunctionType::Bottom: return -t->up();
        case EJunctionType::Left: return -t->right();
        case EJunctionType::Right: return t->right();
        case EJunctionType::Upfront: return t->forward();
        case EJunctionType::Backfront: return -t->forward();
        case EJunctionType::None: break;
    }
    return t->up();
}

Vector3 Junction::GetPosition(ESpaceType space) const {
    return space == ESpaceType::World ? transform()->position() : transform()->localPosition();
}

void Junction::Setup(IJunctionObject* junctionObject) {
    junctionObject_ = junctionObject;
    groundOwner_ = junctionObject && junctionObject->IsGroundAnchor();
}

void Junction::Setup(IJunctionObject* junctionObject, EJunctionType type) {
    junctionType = type;
    Setup(junctionObject);
}

void Junction::Setup(IJunctionObject* junctionObject, EJunctionType type, const Vector3& position) {
    transform()->set_position(position);
    Setup(junctionObject, type);
}

namespace {
// Never freed: junctions may go at exit.
std::vector<Junction*>& Listed() {
    static auto* listed = new std::vector<Junction*>();
    return *listed;
}
}  // namespace

void Junction::Awake() {
    OnLayerChanged();
    // Waking again must not list it twice: the destructor removes one entry, and the other would
    // dangle.
    if (listed_.value != ~0u) return;
    listed_.value = static_cast<uint32_t>(Listed().size());
    Listed().push_back(this);
}

Junction::~Junction() {
    if (listed_.value == ~0u) return;
    std::vector<Junction*>& listed = Listed();
    // The last one takes the freed place.
    listed[listed_.value] = listed.back();
    // With three listed, destroying the one at 0 moves the one at 2 there and sets its index to 0.
    listed[listed_.value]->listed_.value = listed_.value;
    listed.pop_back();
}

// A view of the live list: a junction waking or destroyed during a walk can invalidate it.
std::span<Junction* const> Junction::AwakeJunctions() { return Listed(); }

void Junction::OnLayerChanged() {
    // Writing only on a difference ends the recursion should set_layer call back here.
    if (gameObject()->layer() != kJunctionLayer) gameObject()->set_layer(kJunctionLayer);
}
