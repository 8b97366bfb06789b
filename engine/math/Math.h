#pragma once
// Vector and rotation maths over GLM with the conventions game code is written against:
// left-handed coordinates (x right, y up, z forward), metres, angles in degrees at the API.
// Euler angles apply z first, then x, then y; eulerAngles read back in [0, 360).
// Lerp-style helpers clamp their factor to [0, 1] unless named Unclamped.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Quaternion = glm::quat;
using Matrix4x4 = glm::mat4;

namespace Mathf {
inline constexpr float PI = 3.14159265358979323846f;
inline constexpr float Deg2Rad = PI / 180.0f;
inline constexpr float Rad2Deg = 180.0f / PI;
inline constexpr float Epsilon = 1.17549435e-38f;
inline constexpr float Infinity = __builtin_huge_valf();

float Clamp(float v, float lo, float hi);
int Clamp(int v, int lo, int hi);
float Clamp01(float v);
float Lerp(float a, float b, float t);            // t clamped to [0, 1]
float LerpUnclamped(float a, float b, float t);
float InverseLerp(float a, float b, float v);     // 0 when a == b
float LerpAngle(float a, float b, float t);       // along the shortest way round
float MoveTowards(float current, float target, float maxDelta);
float Repeat(float t, float length);              // t wrapped into [0, length)
float PingPong(float t, float length);
float DeltaAngle(float current, float target);    // shortest signed difference in (-180, 180]
float Sign(float v);                              // 1 for zero and positive values, -1 otherwise
bool Approximately(float a, float b);
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                 float maxSpeed = Infinity);
int RoundToInt(float v);                          // halves go to the even neighbour
int FloorToInt(float v);
int CeilToInt(float v);
bool IsFinite(float v);
bool IsFinite(const Vector3& v);
}  // namespace Mathf

namespace Vec3 {
inline constexpr Vector3 zero{0, 0, 0};
inline constexpr Vector3 one{1, 1, 1};
inline constexpr Vector3 up{0, 1, 0};
inline constexpr Vector3 down{0, -1, 0};
inline constexpr Vector3 right{1, 0, 0};
inline constexpr Vector3 left{-1, 0, 0};
inline constexpr Vector3 forward{0, 0, 1};
inline constexpr Vector3 back{0, 0, -1};

float Magnitude(const Vector3& v);
float SqrMagnitude(const Vector3& v);
Vector3 Normalized(const Vector3& v);             // zero for vectors shorter than 1e-5
float Distance(const Vector3& a, const Vector3& b);
float Dot(const Vector3& a, const Vector3& b);
Vector3 Cross(const Vector3& a, const Vector3& b);
Vector3 Lerp(const Vector3& a, const Vector3& b, float t);   // t clamped
Vector3 LerpUnclamped(const Vector3& a, const Vector3& b, float t);
Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDistanceDelta);
Vector3 Project(const Vector3& v, const Vector3& onNormal);
Vector3 ProjectOnPlane(const Vector3& v, const Vector3& planeNormal);
Vector3 Reflect(const Vector3& direction, const Vector3& normal);
Vector3 ClampMagnitude(const Vector3& v, float maxLength);
Vector3 Scale(const Vector3& a, const Vector3& b);
float Angle(const Vector3& from, const Vector3& to);          // unsigned, degrees, [0, 180]
float SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis);
Vector3 Slerp(const Vector3& a, const Vector3& b, float t);
bool Equal(const Vector3& a, const Vector3& b);               // squared difference below 1e-10
}  // namespace Vec3

namespace Quat {
inline const Quaternion identity{1, 0, 0, 0};

Quaternion Euler(float x, float y, float z);      // degrees; z, then x, then y
Quaternion Euler(const Vector3& degrees);
Vector3 EulerAngles(const Quaternion& q);         // each component in [0, 360)
Quaternion AngleAxis(float degrees, const Vector3& axis);
Quaternion LookRotation(const Vector3& forward, const Vector3& up = Vec3::up);  // identity for zero forward
Quaternion FromToRotation(const Vector3& from, const Vector3& to);
Quaternion Inverse(const Quaternion& q);
Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);            // t clamped
Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t);             // t clamped, normalised
Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegreesDelta);
float Angle(const Quaternion& a, const Quaternion& b);                           // degrees, [0, 180]
float Dot(const Quaternion& a, const Quaternion& b);
bool Equal(const Quaternion& a, const Quaternion& b);      // dot product above 0.999999
Quaternion Normalized(const Quaternion& q);
}  // namespace Quat

}  // namespace engine
