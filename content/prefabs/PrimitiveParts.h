#pragma once
// The pieces the content's drawn things are built from: plain painted materials and primitive
// shapes placed under a parent.
#include <memory>

#include "engine/math/Math.h"
#include "engine/render/PrimitiveMeshes.h"

namespace engine {
class GameObject;
class Material;
class Transform;
}  // namespace engine

namespace content {

// A plain material of one colour.
std::shared_ptr<engine::Material> Paint(const char* name, const engine::Vector4& color);

// A primitive shape under `parent`, placed, turned and scaled in the parent's space and drawn in
// `paint`.
engine::GameObject* Part(const char* name, engine::PrimitiveType type, engine::Transform* parent, const engine::Vector3& at,
                         const engine::Vector3& size, const std::shared_ptr<engine::Material>& paint,
                         const engine::Vector3& euler = {0, 0, 0});

}  // namespace content
