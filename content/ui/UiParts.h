#pragma once
// Small building blocks the content's interface builders share.
#include <string_view>

#include "engine/math/Math.h"

namespace engine {
class GameObject;
class Transform;
class Image;
}  // namespace engine

namespace content {

// A UI object under `parent`, anchored at one point of it, with its pivot, size and position.
engine::GameObject* UiObject(const char* name, engine::Transform* parent, engine::Vector2 anchor,
                             engine::Vector2 pivot, engine::Vector2 size, engine::Vector2 position);
// A UI object covering its parent, `inset` units in from every edge.
engine::GameObject* FillParent(const char* name, engine::Transform* parent, float inset = 0);

// Whether an image catches the pointer or lets taps through to what lies behind it.
enum class Pointer { PassesThrough, Catches };
// An image on `go` showing `sprite` (empty: a plain rectangle) in `color`.
engine::Image* AddImage(engine::GameObject* go, std::string_view sprite, const engine::Vector4& color,
                        Pointer pointer = Pointer::PassesThrough);

}  // namespace content
