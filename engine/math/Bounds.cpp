/*
 * Keeps an axis-aligned box as a centre and half-sizes, and answers containment, overlap, ray and
 * distance queries on it. Growing to include a point or another box goes through SetMinMax, which
 * rebuilds both fields from two corners.
 */
#include "engine/math/Bounds.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

Bounds::Bounds(const Vector3& centre, const Vector3& size) : center(centre), extents(glm::abs(size) * 0.5f) {}

void Bounds::set_size(const Vector3& size) { extents = glm::abs(size) * 0.5f; }

// The corners may come in any order, even mixed per axis: x values 4 and 0 give centre 2 and
// extent 2.
void Bounds::SetMinMax(const Vector3& a, const Vector3& b) {
    Vector3 lo = glm::min(a, b), hi = glm::max(a, b);
    center = (lo + hi) * 0.5f;
    extents = (hi - lo) * 0.5f;
}

void Bounds::Encapsulate(const Vector3& point) { SetMinMax(glm::min(min(), point), glm::max(max(), point)); }

void Bounds::Encapsulate(const Bounds& other) {
    SetMinMax(glm::min(min(), other.min()), glm::max(max(), other.max()));
}

void Bounds::Expand(float amount) { Expand(Vector3(amount)); }

// The amount is added to the full size, so each side moves by half of it. Shrinking stops at zero:
// extent 1 with amount -4 would be -1 and becomes 0.
void Bounds::Expand(const Vector3& amount) { extents = glm::max(extents + amount * 0.5f, Vector3(0.0f)); }

bool Bounds::Contains(const Vector3& p) const {
    Vector3 lo = min(), hi = max();
    return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
}

// Boxes that only touch count as intersecting.
bool Bounds::Intersects(const Bounds& o) const {
    Vector3 d = glm::abs(center - o.center), e = extents + o.extents;
    return d.x <= e.x && d.y <= e.y && d.z <= e.z;
}

bool Bounds::IntersectRay(const Ray& ray, float* distance) const {
    // Slab test; an axis the ray runs parallel to only asks whether the origin lies in its slab.
    float tNear = 0.0f, tFar = std::numeric_limits<float>::infinity();
    Vector3 lo = min(), hi = max();
    for (int axis = 0; axis < 3; ++axis) {
        float o = ray.origin[axis], d = ray.direction[axis];
        if (std::fabs(d) < 1e-12f) {
            if (o < lo[axis] || o > hi[axis]) return false;
            continue;
        }
        float t1 = (lo[axis] - o) / d, t2 = (hi[axis] - o) / d;
        // A negative direction meets the high side first.
        if (t1 > t2) std::swap(t1, t2);
        tNear = std::max(tNear, t1);
        tFar = std::min(tFar, t2);
        if (tNear > tFar) return false;
    }
    // Measured in multiples of the direction's length, and left unwritten on a miss.
    if (distance) *distance = tNear;
    return true;
}

Vector3 Bounds::ClosestPoint(const Vector3& point) const { return glm::clamp(point, min(), max()); }

float Bounds::SqrDistance(const Vector3& point) const {
    Vector3 d = point - ClosestPoint(point);
    return glm::dot(d, d);
}

}  // namespace engine
