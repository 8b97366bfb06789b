#pragma once
// An axis-aligned box in world space, given by its centre and half-size (extents). A default box
// is empty and sits at the origin. Extents are never negative: setters take the absolute value.
#include "engine/math/Math.h"
#include "engine/math/Ray.h"

namespace engine {

struct Bounds {
    Vector3 center{0, 0, 0};
    Vector3 extents{0, 0, 0};

    Bounds() = default;
    // A box with the given centre and full size.
    Bounds(const Vector3& centre, const Vector3& size);

    Vector3 size() const { return extents * 2.0f; }
    void set_size(const Vector3& size);
    Vector3 min() const { return center - extents; }
    Vector3 max() const { return center + extents; }
    // Makes the box span the two corners (in any order).
    void SetMinMax(const Vector3& a, const Vector3& b);

    // Grows the box just enough to hold the point or the other box.
    void Encapsulate(const Vector3& point);
    void Encapsulate(const Bounds& other);
    // Grows the size by `amount` on every axis (half of it on each side); negative shrinks.
    void Expand(float amount);
    void Expand(const Vector3& amount);

    // True for points inside or on the surface.
    bool Contains(const Vector3& point) const;
    // True when the boxes overlap or touch.
    bool Intersects(const Bounds& other) const;
    // True when the ray meets the box; `distance` (optional) receives the distance along the ray,
    // 0 for a ray that starts inside.
    bool IntersectRay(const Ray& ray, float* distance = nullptr) const;
    // The point of the box nearest to `point` (the point itself when inside).
    Vector3 ClosestPoint(const Vector3& point) const;
    float SqrDistance(const Vector3& point) const;
};

}  // namespace engine
