#pragma once
// An owner of junctions: a block, or a ground anchor on which a building starts. Every owner is a
// component, so its scene object is reachable through OwnerComponent.
namespace engine {
class Component;
}
class JunctionManager;

class IJunctionObject {
public:
    virtual ~IJunctionObject() = default;
    // The owner's junction manager; none for a ground anchor.
    virtual ::JunctionManager* JunctionManager() const = 0;
    // A ground anchor: buildings stand on it, but it never joins two blocks into one group.
    virtual bool IsGroundAnchor() const { return false; }
};

// The component behind an owner (every owner is one), or nullptr for none.
engine::Component* OwnerComponent(const IJunctionObject* owner);
