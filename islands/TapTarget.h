#pragma once
// Whether this frame's new touch, or else a press of the primary mouse button, points (a ray
// from the main camera through it, within `reach` units, on physics layer `layer`) at `target`.
// A press over the interface (a panel in front of the view) never counts.
namespace engine {
class GameObject;
}

namespace islands {

bool TappedThisFrame(const engine::GameObject* target, float reach, int layer);

}  // namespace islands
