/*
 * Makes one-colour materials and places primitive shapes with them under a parent.
 */
#include "content/prefabs/PrimitiveParts.h"

#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

using namespace engine;

namespace content {

std::shared_ptr<Material> Paint(const char* name, const Vector4& color) {
    auto m = std::make_shared<Material>(name);
    m->set_color(color);
    return m;
}

GameObject* Part(const char* name, PrimitiveType type, Transform* parent, const Vector3& at, const Vector3& size,
                 const std::shared_ptr<Material>& paint, const Vector3& euler) {
    GameObject* go = CreatePrimitive(type, name);
    // Parenting comes first, so the local position, angles and scale written next are measured in
    // the parent's space.
    go->transform()->SetParent(parent, WorldPose::Reset);
    go->transform()->set_localPosition(at);
    go->transform()->set_localEulerAngles(euler);
    go->transform()->set_localScale(size);
    // Parts given the same paint share one Material, so recolouring it later recolours them all.
    go->GetComponent<MeshRenderer>()->set_sharedMaterial(paint);
    return go;
}

}  // namespace content
