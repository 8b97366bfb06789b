#pragma once
// The physics world as game code sees it: queries, gravity, the layer collision matrix and the
// fixed step. The world runs over Bullet; nothing of Bullet shows here.
//
// Rules every query follows:
// - A query sees enabled colliders on active objects whose layer is in `layerMask`. The default
//   mask of the ray and shape casts leaves out layer 2 ("Ignore Raycast"); overlaps default to
//   every layer.
// - Triggers are hit when `queryTriggerInteraction` is Collide, skipped when it is Ignore, and
//   follow queriesHitTriggers() (true unless changed) when it is UseGlobal.
// - A ray or cast does not hit a collider it starts inside of (or, for casts, overlapping).
//   Such a start is not free, though: a shape cast that begins inside a collider sends Bullet into
//   its penetration solver (several times slower than the cast itself) only for the hit to be
//   thrown away. A probe cast from a body therefore passes that body's object as `ignore`.
// - `ignore`, when given, leaves out every collider on that object and below it in the
//   hierarchy; what lies beyond them is hit as usual. A null `ignore` leaves out nothing.
// - maxDistance may be Mathf::Infinity; beyond the edge of the world nothing is hit anyway.
// - Bad input (a non-finite origin or direction, a zero-length direction, a negative or NaN
//   distance, radius or size) gives no hit and a warning in the log; it never stops the game.
// - Colliders follow their transforms at every physics step. A query made after moving an
//   object in the same frame sees the collider where the last step left it, unless
//   autoSyncTransforms() is on or SyncTransforms() was called; new colliders are seen at once.
// - Hits are plain values; the collider in a hit is a handle and reads as nullptr once that
//   collider is gone. Overlap results are raw pointers, valid for the current call only.
#include <cstdint>
#include <vector>

#include "engine/core/Layers.h"
#include "engine/core/Object.h"
#include "engine/math/Math.h"
#include "engine/math/Ray.h"

namespace engine {

class Collider;
class Rigidbody;
class Transform;
class GameObject;

namespace physics_detail {
struct Access;
}

enum class QueryTriggerInteraction { UseGlobal, Ignore, Collide };
enum class LayerCollision { Collide, Ignore };

// One hit of a ray or a shape cast.
struct RaycastHit {
    Vector3 point{0, 0, 0};    // where the ray or the cast shape touched the collider
    Vector3 normal{0, 0, 0};   // surface normal at the point, facing the ray
    float distance = 0.0f;     // along the ray from its origin
    int triangleIndex = -1;    // the triangle of a mesh collider that was hit, else -1

    Collider* collider() const { return collider_.get(); }
    // The rigid body the collider belongs to, or nullptr.
    Rigidbody* rigidbody() const;
    // The transform of the rigid body's object when there is one, else of the collider's object.
    Transform* transform() const;
    GameObject* gameObject() const;

private:
    friend struct physics_detail::Access;
    Ref<Collider> collider_;
};

// What the physics world holds now, for soak runs and tests that look for leaks.
struct PhysicsCensus {
    size_t bodies = 0;          // rigid bodies in the world
    size_t colliders = 0;       // enabled colliders with a proxy, triggers included
    size_t triggers = 0;        // of those, the triggers
    size_t groups = 0;          // collider groups
    size_t worldObjects = 0;    // Bullet collision objects (colliders placed alone, bodies, group pieces)
    size_t pairs = 0;           // touching pairs whose enter, stay and exit are being tracked
};

class Physics {
public:
    // Counts what the world holds; walks the colliders once.
    static PhysicsCensus Census();

    static constexpr uint32_t IgnoreRaycastLayer = 1u << 2;
    static constexpr uint32_t DefaultRaycastLayers = LayerMask::DefaultRaycastLayers;
    static constexpr uint32_t AllLayers = LayerMask::Everything;

    // World gravity in m/s^2, (0, -9.81, 0) unless changed. Non-finite values are refused.
    static Vector3 gravity();
    static void set_gravity(const Vector3& value);

    // Whether queries with QueryTriggerInteraction::UseGlobal hit triggers (true by default).
    static bool queriesHitTriggers();
    static void set_queriesHitTriggers(bool value);

    // When on, every query first brings colliders up to date with transforms moved since the last
    // step (a walk over all colliders). Off by default.
    static bool autoSyncTransforms();
    static void set_autoSyncTransforms(bool value);
    // Brings every collider and body up to date with its transform now.
    static void SyncTransforms();
    // Puts the colliders that joined or changed since the last sync where their transforms are
    // now, leaving the bodies and groups they join to be brought up to date by the next sync or
    // query. Whoever makes thousands of objects at once calls this after each one, while the new
    // object is still in the processor's cache; it changes no query's answer.
    static void PlaceNewColliders();

    // The layer collision matrix: pairs of layers whose colliders pass through each other and
    // never report contacts. Every pair collides unless told otherwise. Out-of-range layers are
    // refused with a log line.
    static void IgnoreLayerCollision(int layer1, int layer2, LayerCollision mode = LayerCollision::Ignore);
    static bool GetIgnoreLayerCollision(int layer1, int layer2);
    // The mask of layers that `layer` collides with (0 for an out-of-range layer).
    static uint32_t GetLayerCollisionMask(int layer);

    // Runs one physics step of `step` seconds: bodies move, transforms follow, and trigger and
    // collision callbacks are delivered. The runtime calls this every fixed step; tools and
    // benchmarks may call it directly. A step of zero, a negative or non-finite step, or a call
    // from inside a callback of the step does nothing (the last two with a log line).
    static void Simulate(float step);

    // Closest hit along a ray, up to maxDistance metres.
    static bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                        float maxDistance = Mathf::Infinity, uint32_t layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal,
                        const GameObject* ignore = nullptr);
    static bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance = Mathf::Infinity,
                        uint32_t layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = Mathf::Infinity,
                        uint32_t layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(const Ray& ray, float maxDistance = Mathf::Infinity, uint32_t layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // True when something lies on the segment from start to end.
    static bool Linecast(const Vector3& start, const Vector3& end, RaycastHit& hit,
                         uint32_t layerMask = DefaultRaycastLayers,
                         QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal,
                         const GameObject* ignore = nullptr);

    // Every collider along the ray, nearest first, one hit per collider.
    static std::vector<RaycastHit> RaycastAll(const Vector3& origin, const Vector3& direction,
                                              float maxDistance = Mathf::Infinity,
                                              uint32_t layerMask = DefaultRaycastLayers,
                                              QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal,
                                              const GameObject* ignore = nullptr);
    static std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = Mathf::Infinity,
                                              uint32_t layerMask = DefaultRaycastLayers,
                                              QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    // Sweeps a sphere of `radius` along the direction; the closest hit. A radius of 0 is a ray.
    static bool SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hit,
                           float maxDistance = Mathf::Infinity, uint32_t layerMask = DefaultRaycastLayers,
                           QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal,
                           const GameObject* ignore = nullptr);
    static bool SphereCast(const Ray& ray, float radius, RaycastHit& hit, float maxDistance = Mathf::Infinity,
                           uint32_t layerMask = DefaultRaycastLayers,
                           QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool SphereCast(const Ray& ray, float radius, float maxDistance = Mathf::Infinity,
                           uint32_t layerMask = DefaultRaycastLayers,
                           QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    // Sweeps a box (centre, half-extents, orientation) along the direction; the closest hit.
    static bool BoxCast(const Vector3& center, const Vector3& halfExtents, const Vector3& direction, RaycastHit& hit,
                        const Quaternion& orientation = Quat::identity, float maxDistance = Mathf::Infinity,
                        uint32_t layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal,
                        const GameObject* ignore = nullptr);
    static bool BoxCast(const Vector3& center, const Vector3& halfExtents, const Vector3& direction,
                        const Quaternion& orientation = Quat::identity, float maxDistance = Mathf::Infinity,
                        uint32_t layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    // Every collider touching or inside the box or sphere, in no promised order, each once.
    static std::vector<Collider*> OverlapBox(const Vector3& center, const Vector3& halfExtents,
                                             const Quaternion& orientation = Quat::identity,
                                             uint32_t layerMask = AllLayers,
                                             QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal,
                                             const GameObject* ignore = nullptr);
    static std::vector<Collider*> OverlapSphere(const Vector3& position, float radius, uint32_t layerMask = AllLayers,
                                                QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal,
                                                const GameObject* ignore = nullptr);
    // True when OverlapBox or OverlapSphere would find anything (default mask: DefaultRaycastLayers).
    static bool CheckBox(const Vector3& center, const Vector3& halfExtents,
                         const Quaternion& orientation = Quat::identity, uint32_t layerMask = DefaultRaycastLayers,
                         QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool CheckSphere(const Vector3& position, float radius, uint32_t layerMask = DefaultRaycastLayers,
                            QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
};

}  // namespace engine
