#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Application.h"
#include "engine/core/Find.h"

namespace engine {

Camera* Camera::main() {
    // Asked several times a frame, and finding it walks the whole world: the answer is kept until
    // the world's shape changes (objects, components, activation, tags, order).
    static uint64_t version = 0;
    static Ref<Camera> cached;
    Runtime& rt = Runtime::Get();
    if (version == rt.hierarchyVersion()) return cached.get();
    Camera* found = nullptr;
    rt.ForEachObject([&](GameObject* go) {
        if (!go->CompareTag("MainCamera")) return true;
        if (auto* c = go->GetComponent<Camera>(); c && c->enabled()) found = c;
        return found == nullptr;
    }, false);
    cached = found;
    version = rt.hierarchyVersion();
    return found;
}

int Camera::pixelWidth() const { return std::max(Screen::width(), 1); }
int Camera::pixelHeight() const { return std::max(Screen::height(), 1); }
float Camera::aspect() const { return static_cast<float>(pixelWidth()) / static_cast<float>(pixelHeight()); }

float Camera::TanHalfFov() const {
    float fov = std::isfinite(fieldOfView) ? Mathf::Clamp(fieldOfView, 1e-3f, 179.0f) : 60.0f;
    return std::tan(fov * 0.5f * Mathf::Deg2Rad);
}

Vector3 Camera::ScreenToViewportPoint(const Vector3& p) const {
    return {p.x / static_cast<float>(pixelWidth()), p.y / static_cast<float>(pixelHeight()), p.z};
}

Vector3 Camera::ViewportToScreenPoint(const Vector3& p) const {
    return {p.x * static_cast<float>(pixelWidth()), p.y * static_cast<float>(pixelHeight()), p.z};
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& v) const {
    const Transform* t = transform();
    float th = TanHalfFov();
    float x = (v.x * 2.0f - 1.0f) * th * aspect();
    float y = (v.y * 2.0f - 1.0f) * th;
    // The direction whose forward part is 1, so that z scales it to the requested depth.
    Vector3 local(x * v.z, y * v.z, v.z);
    return t->position() + t->rotation() * local;
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& p) const { return ViewportToWorldPoint(ScreenToViewportPoint(p)); }

Vector3 Camera::WorldToViewportPoint(const Vector3& worldPoint) const {
    const Transform* t = transform();
    Vector3 local = Quat::Inverse(t->rotation()) * (worldPoint - t->position());
    float depth = local.z;
    // A point in the camera's own plane has no projection; treat it as barely in front.
    float d = std::fabs(depth) < 1e-6f ? (depth < 0 ? -1e-6f : 1e-6f) : depth;
    float th = TanHalfFov();
    float x = local.x / (d * th * aspect());
    float y = local.y / (d * th);
    return {(x + 1.0f) * 0.5f, (y + 1.0f) * 0.5f, depth};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& worldPoint) const {
    return ViewportToScreenPoint(WorldToViewportPoint(worldPoint));
}

Ray Camera::ViewportPointToRay(const Vector3& v) const {
    float nearPlane = std::isfinite(nearClipPlane) ? std::max(nearClipPlane, 1e-4f) : 0.3f;
    Vector3 onNear = ViewportToWorldPoint(Vector3(v.x, v.y, nearPlane));
    Vector3 through = ViewportToWorldPoint(Vector3(v.x, v.y, 1.0f));
    return Ray(onNear, through - transform()->position());
}

Ray Camera::ScreenPointToRay(const Vector3& p) const { return ViewportPointToRay(ScreenToViewportPoint(p)); }

}  // namespace engine
