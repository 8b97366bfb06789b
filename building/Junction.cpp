#include "building/Junction.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

using engine::Vector3;

engine::Component* OwnerComponent(const IJunctionObject* owner) {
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

void Junction::Awake() { OnLayerChanged(); }

void Junction::OnLayerChanged() {
    if (gameObject()->layer() != kJunctionLayer) gameObject()->set_layer(kJunctionLayer);
}
