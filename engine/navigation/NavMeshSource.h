#pragma once
// Marks the colliders on its object and below it as ground (or as obstacles) for NavMesh::Build.
// The nearest source above a collider decides its area.
#include "engine/core/Component.h"

namespace engine {

enum class NavMeshArea : uint8_t {
    Walkable,      // agents may walk on its upward faces (slopes up to the agent slope)
    NotWalkable,   // solid: blocks agents and is never walked on
};

class NavMeshSource : public Component {
public:
    NavMeshArea area = NavMeshArea::Walkable;
};

}  // namespace engine
