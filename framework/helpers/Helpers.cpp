/*
 * Stateless helpers for vector arithmetic, listing a transform's children and formatting a time
 * for display.
 */
#include "framework/helpers/Helpers.h"

#include <cmath>
#include <cstdio>

using namespace engine;

Vector3 Vector3Extension::Abs(const Vector3& v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }
float Vector3Extension::Sum(const Vector3& v) { return v.x + v.y + v.z; }
Vector3 Vector3Extension::SimpleMult(const Vector3& a, const Vector3& b) { return a * b; }
Vector3 Vector3Extension::RotateAroundPoint(const Vector3& point, const Vector3& pivot, const Quaternion& rotation) {
    // Only the offset from the pivot is turned; rotating `point` itself would turn it about the
    // origin.
    return pivot + rotation * (point - pivot);
}

std::vector<Transform*> TransformExtension::GetChilds(const Transform* transform) {
    std::vector<Transform*> out;
    if (!transform) return out;
    for (int i = 0; i < transform->childCount(); ++i) out.push_back(transform->GetChild(i));
    return out;
}

std::string TimeHelper::GetTimeFromSec(float seconds) {
    // The finite check comes before the cast, since converting NaN or infinity to long is
    // undefined. 125.9 is cut to 125 and gives "02:05".
    long total = std::isfinite(seconds) && seconds > 0 ? static_cast<long>(seconds) : 0;
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02ld:%02ld", total / 60, total % 60);
    return buf;
}
