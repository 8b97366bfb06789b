#pragma once
// The pieces the creatures' templates are built from: painted primitive shapes for their looks
// and the voices their sounds play through.
#include <memory>
#include <string_view>

#include "engine/math/Math.h"
#include "engine/render/PrimitiveMeshes.h"

namespace engine {
class AudioSource;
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

// A sound source on `on` for `clip` (none while the clip is not registered), heard in the world
// between `minDistance` and `maxDistance` and played only when the creature's scripts ask.
engine::AudioSource* Voice(engine::GameObject* on, std::string_view clip, float minDistance, float maxDistance);

}  // namespace content
