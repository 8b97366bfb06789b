#pragma once
// Small building blocks the content's interface builders share.
#include "engine/math/Math.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace content {

// A UI object under `parent`, anchored at one point of it, with its pivot, size and position.
engine::GameObject* UiObject(const char* name, engine::Transform* parent, engine::Vector2 anchor,
                             engine::Vector2 pivot, engine::Vector2 size, engine::Vector2 position);
// A UI object covering its parent, `inset` units in from every edge.
engine::GameObject* FillParent(const char* name, engine::Transform* parent, float inset = 0);

}  // namespace content
