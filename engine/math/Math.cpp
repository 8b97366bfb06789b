/*
 * Scalar, vector and quaternion helpers that keep no state; SmoothDamp alone carries something
 * from call to call, in the velocity its caller passes in. The quaternion functions build on the
 * vector ones, and those on the scalar ones. Angles are taken and returned in degrees and turned
 * into radians just around the trigonometric calls. Where a length or an angle could be zero, many
 * functions test it before dividing and answer with zero, the identity or a plain linear blend.
 */
#include "engine/math/Math.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace Mathf {
float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
int Clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }
float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }
float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
// Works with a above b as well, since both differences change sign: (10, 0, 2.5) gives -7.5 / -10
// = 0.75. The test keeps an empty range from dividing by zero.
float InverseLerp(float a, float b, float v) { return a != b ? Clamp01((v - a) / (b - a)) : 0.0f; }
// floor rounds down, so negative input wraps upwards: t = -30 with length 360 gives -30 + 360 =
// 330. The clamp catches rounding that lands just outside the range. The length must not be zero.
float Repeat(float t, float length) {
    return Clamp(t - std::floor(t / length) * length, 0.0f, length);
}
// Folds a sawtooth of twice the length into a triangle wave: with length 3, t = 5 gives 3 - |5 -
// 3| = 1.
float PingPong(float t, float length) {
    t = Repeat(t, length * 2.0f);
    return length - std::fabs(t - length);
}
float DeltaAngle(float current, float target) {
    float delta = Repeat(target - current, 360.0f);
    // From 350 to 10 the wrapped difference is 20 and stays; from 10 to 350 it is 340 and becomes
    // -20.
    if (delta > 180.0f) delta -= 360.0f;
    return delta;
}
// The result is not wrapped: halfway from 350 to 10 is 360.
float LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp01(t); }
float MoveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + Sign(target - current) * maxDelta;
}
float Sign(float v) { return v >= 0.0f ? 1.0f : -1.0f; }
bool Approximately(float a, float b) {
    // The tolerance grows with the larger value, about 0.001 near 1000. The Epsilon term keeps it
    // above zero, so two zeros still pass the strict comparison.
    return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), Epsilon * 8);
}
// The caller keeps `velocity` between calls and passes the same variable each time; it is both
// read and written here.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                 float maxSpeed) {
    // Critically damped spring, the usual closed-form approximation.
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * deltaTime;
    // Approximates e^-x by a polynomial: x = 1 gives 1 / 2.715 = 0.368.
    float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float originalTo = target;
    float maxChange = maxSpeed * smoothTime;
    // Limiting the gap limits the speed. The target is then moved to match the shortened gap, so
    // originalTo must hold the real goal for the overshoot test below.
    change = Clamp(change, -maxChange, maxChange);
    target = current - change;
    float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * exp;
    float output = target + (change + temp) * exp;
    // Both sides agree once the output has passed the goal, whether coming from below or above; it
    // then snaps to the goal and the velocity drops to zero.
    if ((originalTo - current > 0.0f) == (output > originalTo)) {
        output = originalTo;
        velocity = deltaTime > 0 ? (output - originalTo) / deltaTime : 0.0f;
    }
    return output;
}
// With the default rounding mode 2.5 gives 2 and 3.5 gives 4. Here and in the two functions below
// the value must fit in an int.
int RoundToInt(float v) { return static_cast<int>(std::nearbyint(v)); }
int FloorToInt(float v) { return static_cast<int>(std::floor(v)); }
int CeilToInt(float v) { return static_cast<int>(std::ceil(v)); }
bool IsFinite(float v) { return std::isfinite(v); }
bool IsFinite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
}  // namespace Mathf

namespace Vec3 {
float Magnitude(const Vector3& v) { return std::sqrt(SqrMagnitude(v)); }
float SqrMagnitude(const Vector3& v) { return v.x * v.x + v.y * v.y + v.z * v.z; }
Vector3 Normalized(const Vector3& v) {
    float m = Magnitude(v);
    return m > 1e-5f ? v / m : zero;
}
float Distance(const Vector3& a, const Vector3& b) { return Magnitude(a - b); }
float Dot(const Vector3& a, const Vector3& b) { return glm::dot(a, b); }
Vector3 Cross(const Vector3& a, const Vector3& b) { return glm::cross(a, b); }
Vector3 Lerp(const Vector3& a, const Vector3& b, float t) { return a + (b - a) * Mathf::Clamp01(t); }
Vector3 LerpUnclamped(const Vector3& a, const Vector3& b, float t) { return a + (b - a) * t; }
Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDistanceDelta) {
    Vector3 d = target - current;
    float dist = Magnitude(d);
    // The zero test matters when maxDistanceDelta is negative: the division below would otherwise
    // be 0 / 0.
    if (dist <= maxDistanceDelta || dist == 0.0f) return target;
    return current + d / dist * maxDistanceDelta;
}
Vector3 Project(const Vector3& v, const Vector3& onNormal) {
    float sq = SqrMagnitude(onNormal);
    if (sq < Mathf::Epsilon) return zero;
    // Dividing by the squared length means onNormal need not be of unit length.
    return onNormal * (Dot(v, onNormal) / sq);
}
Vector3 ProjectOnPlane(const Vector3& v, const Vector3& planeNormal) { return v - Project(v, planeNormal); }
// The normal must have unit length: (1, -1, 0) against (0, 1, 0) has dot -1 and gives (1, 1, 0).
Vector3 Reflect(const Vector3& direction, const Vector3& normal) {
    return direction - 2.0f * Dot(direction, normal) * normal;
}
Vector3 ClampMagnitude(const Vector3& v, float maxLength) {
    float sq = SqrMagnitude(v);
    if (sq <= maxLength * maxLength) return v;
    return v / std::sqrt(sq) * maxLength;
}
Vector3 Scale(const Vector3& a, const Vector3& b) { return a * b; }
float Angle(const Vector3& from, const Vector3& to) {
    float denom = std::sqrt(SqrMagnitude(from) * SqrMagnitude(to));
    if (denom < 1e-15f) return 0.0f;
    // Rounding can push the cosine just past 1, where acos returns NaN.
    float dot = Mathf::Clamp(Dot(from, to) / denom, -1.0f, 1.0f);
    return std::acos(dot) * Mathf::Rad2Deg;
}
float SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis) {
    float angle = Angle(from, to);
    // The sign tells which side of the axis the cross product points to: right to up about forward
    // gives +90.
    return Dot(axis, Cross(from, to)) < 0.0f ? -angle : angle;
}
// Turns the direction along the arc and blends the length separately, so the result does not dip
// towards the origin midway.
Vector3 Slerp(const Vector3& a, const Vector3& b, float t) {
    t = Mathf::Clamp01(t);
    float ma = Magnitude(a), mb = Magnitude(b);
    if (ma < 1e-6f || mb < 1e-6f) return LerpUnclamped(a, b, t);
    Vector3 na = a / ma, nb = b / mb;
    float dot = Mathf::Clamp(Dot(na, nb), -1.0f, 1.0f);
    float theta = std::acos(dot) * t;
    // The part of nb perpendicular to na; together they span the plane of the turn. It vanishes
    // for parallel or opposite vectors, which have no single such plane, hence the linear
    // fallback.
    Vector3 rel = nb - na * dot;
    if (SqrMagnitude(rel) < 1e-12f) return LerpUnclamped(a, b, t);
    rel = glm::normalize(rel);
    return (na * std::cos(theta) + rel * std::sin(theta)) * Mathf::LerpUnclamped(ma, mb, t);
}
bool Equal(const Vector3& a, const Vector3& b) { return SqrMagnitude(a - b) < 1e-10f; }
}  // namespace Vec3

namespace Quat {
Quaternion Euler(float x, float y, float z) {
    // Rotation applied z first, then x, then y: q = qy * qx * qz.
    Quaternion qx = glm::angleAxis(x * Mathf::Deg2Rad, Vector3(1, 0, 0));
    Quaternion qy = glm::angleAxis(y * Mathf::Deg2Rad, Vector3(0, 1, 0));
    Quaternion qz = glm::angleAxis(z * Mathf::Deg2Rad, Vector3(0, 0, 1));
    return qy * qx * qz;
}
Quaternion Euler(const Vector3& d) { return Euler(d.x, d.y, d.z); }

static float Wrap360(float degrees) {
    float r = std::fmod(degrees, 360.0f);
    if (r < 0.0f) r += 360.0f;
    if (r >= 360.0f) r -= 360.0f;  // fmod of a tiny negative value can round up to 360
    return r;
}

Vector3 EulerAngles(const Quaternion& qIn) {
    // Decompose R = Ry * Rx * Rz. With m = rotation matrix, m[2][1] (row 1, column 2) = -sin(x).
    Quaternion q = glm::normalize(qIn);
    glm::mat3 m = glm::mat3_cast(q);  // column-major: m[col][row]
    float sinX = -m[2][1];
    float x, y, z;
    if (sinX >= 0.99999f) {
        x = Mathf::PI / 2.0f;
        // Looking straight along the vertical, y and z turn about the same line and just y - z can
        // be recovered, so z is set to 0 and y takes the whole turn. In the opposite case below it
        // is y + z.
        y = std::atan2(m[1][0], m[0][0]);
        z = 0.0f;
    } else if (sinX <= -0.99999f) {
        x = -Mathf::PI / 2.0f;
        y = std::atan2(-m[1][0], m[0][0]);
        z = 0.0f;
    } else {
        x = std::asin(sinX);
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    }
    return {Wrap360(x * Mathf::Rad2Deg), Wrap360(y * Mathf::Rad2Deg), Wrap360(z * Mathf::Rad2Deg)};
}
Quaternion AngleAxis(float degrees, const Vector3& axis) {
    Vector3 n = Vec3::Normalized(axis);
    // An exact comparison is enough, because Normalized returns this very constant for vectors
    // that are too short.
    if (n == Vec3::zero) return identity;
    return glm::angleAxis(degrees * Mathf::Deg2Rad, n);
}
Quaternion LookRotation(const Vector3& forward, const Vector3& up) {
    Vector3 z = Vec3::Normalized(forward);
    if (z == Vec3::zero) return identity;
    // The operand order matters: up (0, 1, 0) cross forward (0, 0, 1) gives right (1, 0, 0).
    // Swapped, the basis would be mirrored and no longer a rotation.
    Vector3 x = Vec3::Cross(up, z);
    if (Vec3::SqrMagnitude(x) < 1e-12f) {
        // Forward parallel to up: any perpendicular right vector will do.
        x = Vec3::Cross(std::fabs(z.y) < 0.9f ? Vec3::up : Vec3::right, z);
    }
    x = glm::normalize(x);
    Vector3 y = Vec3::Cross(z, x);
    glm::mat3 m(x, y, z);
    return glm::normalize(glm::quat_cast(m));
}
Quaternion FromToRotation(const Vector3& from, const Vector3& to) {
    Vector3 a = Vec3::Normalized(from), b = Vec3::Normalized(to);
    if (a == Vec3::zero || b == Vec3::zero) return identity;
    float d = Vec3::Dot(a, b);
    if (d >= 1.0f - 1e-6f) return identity;
    if (d <= -1.0f + 1e-6f) {
        // Opposite vectors fix no axis, so any perpendicular one serves for the half turn; the
        // second choice covers `a` lying along right.
        Vector3 axis = Vec3::Cross(Vec3::right, a);
        if (Vec3::SqrMagnitude(axis) < 1e-6f) axis = Vec3::Cross(Vec3::up, a);
        return glm::angleAxis(Mathf::PI, glm::normalize(axis));
    }
    Vector3 c = Vec3::Cross(a, b);
    // Normalising (1 + cos, cross) yields the half-angle quaternion without trigonometry: at 90
    // degrees w is 1 / sqrt(2), the cosine of 45.
    return glm::normalize(Quaternion(1.0f + d, c.x, c.y, c.z));
}
Quaternion Inverse(const Quaternion& q) { return glm::inverse(q); }
Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t) {
    // q and -q are the same rotation; flipping one when the dot product is negative takes the
    // shorter arc.
    Quaternion bb = Dot(a, b) < 0.0f ? -b : b;
    return glm::normalize(glm::slerp(a, bb, Mathf::Clamp01(t)));
}
Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t) {
    t = Mathf::Clamp01(t);
    Quaternion bb = Dot(a, b) < 0.0f ? -b : b;
    Quaternion r(a.w + (bb.w - a.w) * t, a.x + (bb.x - a.x) * t, a.y + (bb.y - a.y) * t,
                 a.z + (bb.z - a.z) * t);
    return glm::normalize(r);
}
float Dot(const Quaternion& a, const Quaternion& b) { return a.w * b.w + a.x * b.x + a.y * b.y + a.z * b.z; }
float Angle(const Quaternion& a, const Quaternion& b) {
    float d = std::min(std::fabs(Dot(a, b)), 1.0f);
    // Nearly equal rotations report exactly 0, which RotateTowards tests before it divides by the
    // angle.
    return d > 1.0f - 1e-6f ? 0.0f : std::acos(d) * 2.0f * Mathf::Rad2Deg;
}
Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegreesDelta) {
    float angle = Angle(from, to);
    if (angle == 0.0f) return to;
    return Slerp(from, to, std::min(1.0f, maxDegreesDelta / angle));
}
bool Equal(const Quaternion& a, const Quaternion& b) { return Dot(a, b) > 0.999999f; }
Quaternion Normalized(const Quaternion& q) { return glm::normalize(q); }
}  // namespace Quat

}  // namespace engine
