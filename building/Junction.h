#pragma once
// An attachment point of a block: a child object whose collider covers one face. Junctions are
// linked in pairs (JunctionManager::AttachThis and DetachThis); a link to a junction that has
// been destroyed reads as none.
#include <cstdint>
#include <span>

#include "building/EJunctionType.h"
#include "building/IJunctionObject.h"
#include "engine/core/Component.h"
#include "engine/math/Math.h"

class Junction : public engine::Component {
public:
    // Physics layer of every junction (and of construction previews): the building raycast aims
    // at it and the preview's overlap test leaves it out.
    static constexpr int kJunctionLayer = 12;

    EJunctionType junctionType = EJunctionType::Up;   // designer-set face type
    engine::Ref<Junction> Attached;                    // the partner, or empty

    EJunctionType Type() const { return junctionType; }
    Junction* AttachedJunction() const { return Attached.get(); }
    void set_AttachedJunction(Junction* junction) { Attached = junction; }
    bool IsAttached() const { return static_cast<bool>(Attached); }
    // The owner set by Setup or by the owner's JunctionManager; none before either ran.
    IJunctionObject* JunctionObject() const { return junctionObject_.get(); }
    // The owner is a ground anchor (kept from Setup, so that searches over a large raft need
    // no type test per link).
    bool IsOwnedByGround() const { return groundOwner_ && junctionObject_; }
    // Outward direction in world space: up, -up, -right, right, forward, -forward for Up,
    // Bottom, Left, Right, Upfront, Backfront; up for None.
    engine::Vector3 Normal() const;
    // World: the junction object's world position; Local: its position relative to its parent.
    engine::Vector3 GetPosition(ESpaceType space) const;

    // Sets the owner; the second form also the type; the third first moves the junction to the
    // world `position`.
    void Setup(IJunctionObject* junctionObject);
    void Setup(IJunctionObject* junctionObject, EJunctionType type);
    void Setup(IJunctionObject* junctionObject, EJunctionType type, const engine::Vector3& position);

    // Keeps the junction object on the junction layer: puts it there when created and takes it
    // back whenever something moves it elsewhere (no frame pass: a raft has thousands).
    void Awake() override;
    void OnLayerChanged() override;
    ~Junction() override;

    // Every junction that has woken and is not yet destroyed, in no particular order, so that
    // linking a rebuilt raft need not walk the scene to find the junctions already there. The
    // caller skips the inactive ones and those being destroyed, as a scene search would.
    static std::span<Junction* const> AwakeJunctions();

private:
    friend class JunctionManager;
    // Its place in AwakeJunctions; a copy is not listed until it wakes.
    struct ListedAt {
        uint32_t value = ~0u;
        ListedAt() = default;
        ListedAt(const ListedAt&) {}
        ListedAt& operator=(const ListedAt&) { return *this; }
    };

    engine::Ref<IJunctionObject> junctionObject_;
    bool groundOwner_ = false;
    ListedAt listed_;
};
