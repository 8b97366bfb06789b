#pragma once
// Private to engine/physics: the Bullet world behind the physics components. Only the physics
// sources include this header; game code goes through Physics.h and the components.
//
// Every enabled collider has a proxy. A proxy is placed in the Bullet world in one of two ways:
// as its own collision object (static colliders, triggers, character controllers, meshes under a
// non-kinematic body) or as a child shape of its rigid body's compound shape. Placement, shape
// cooking and re-attachment after hierarchy changes happen lazily in Flush, which every step and
// every query runs first. Poses follow transforms in SyncTransforms: each proxy remembers the
// versions of the transforms on its parent chain and is only touched when one of them moved.
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ColliderGroup.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"

namespace engine::physics_detail {

struct BodyProxy;
struct ColliderProxy;
struct GroupProxy;

using EventKind = PhysicsCallback;

// Reaches the private parts of the public physics types.
struct Access {
    // Whether the component's class overrides the callback (a component attached with its type
    // unknown takes every one).
    static bool Listens(const Component& c, EventKind kind) {
        return !(c.skipCallbacks_ & (1u << static_cast<int>(kind)));
    }
    static ColliderProxy*& proxy(Collider& c) { return c.proxy_; }
    static ColliderProxy* proxy(const Collider& c) { return c.proxy_; }
    static BodyProxy*& proxy(Rigidbody& r) { return r.proxy_; }
    static BodyProxy* proxy(const Rigidbody& r) { return r.proxy_; }
    static GroupProxy*& proxy(ColliderGroup& g) { return g.proxy_; }
    static GroupProxy* proxy(const ColliderGroup& g) { return g.proxy_; }
    static void SetCollider(RaycastHit& h, Collider* c) { h.collider_ = c; }
    static void SetOther(Collision& c, Collider* collider, Rigidbody* body) {
        c.collider_ = collider;
        c.rigidbody_ = body;
    }
    static void SetColliders(ContactPoint& p, Collider* self, Collider* other) {
        p.thisCollider_ = self;
        p.otherCollider_ = other;
    }
    static void SetHit(ControllerColliderHit& h, CharacterController* controller, Collider* collider) {
        h.controller_ = controller;
        h.collider_ = collider;
    }
    static Vector3& storedVelocity(Rigidbody& r) { return r.velocity_; }
    static Vector3& storedAngularVelocity(Rigidbody& r) { return r.angularVelocity_; }
};

inline btVector3 ToBt(const Vector3& v) { return btVector3(v.x, v.y, v.z); }
inline Vector3 FromBt(const btVector3& v) { return Vector3(v.x(), v.y(), v.z()); }
inline btQuaternion ToBt(const Quaternion& q) { return btQuaternion(q.x, q.y, q.z, q.w); }
inline Quaternion FromBt(const btQuaternion& q) { return Quaternion(q.w(), q.x(), q.y(), q.z()); }
inline btTransform ToBt(const Vector3& p, const Quaternion& q) { return btTransform(ToBt(q), ToBt(p)); }

// The transforms from `start` up to (not including) `stop`, with their versions when last seen.
// A move or a re-parent anywhere on that chain shows as a mismatch. Only live pointers are
// followed: cached pointers are compared, never dereferenced.
class TransformChain {
public:
    bool Matches(const Transform* start, const Transform* stop) const;
    bool SameParents(const Transform* start, const Transform* stop) const;
    void Capture(const Transform* start, const Transform* stop);
    void Clear() { links_.clear(); }

private:
    std::vector<std::pair<const Transform*, uint64_t>> links_;
};

enum class Placement : uint8_t { None, Own, Compound, Group };
// What a collision object's user index says its user pointer is.
// A query object is the shape an overlap or penetration test casts; it lives outside the world.
enum ObjectKind : int { kColliderObject = 1, kBodyObject = 2, kGroupObject = 3, kQueryObject = 4 };

struct BodyProxy;
struct GroupProxy;
struct GroupPiece;

struct ColliderProxy {
    Collider* collider = nullptr;
    uint32_t serial = 0;
    size_t index = 0;   // place in PhysicsWorld::colliders_
    size_t looseIndex = SIZE_MAX;   // place in PhysicsWorld::loose_, when not in a group
    std::unique_ptr<btCollisionShape> shape;
    // Mesh colliders: the cooked triangles and their tree; `shape` scales the tree.
    std::vector<btScalar> meshVertices;
    std::vector<int> meshIndices;
    std::unique_ptr<btTriangleIndexVertexArray> meshArrays;
    std::unique_ptr<btBvhTriangleMeshShape> meshTree;
    std::unique_ptr<btCollisionObject> object;   // when placed on its own
    Placement placement = Placement::None;
    BodyProxy* attached = nullptr;   // the body it moves with (as a child shape or a follower)
    GroupProxy* group = nullptr;     // the group whose piece holds it as a child shape
    GroupPiece* piece = nullptr;     // that piece
    int childIndex = -1;             // its place in that piece's compound
    TransformChain chain;
    Vector3 scale{1, 1, 1};
    int layer = 0;
    bool trigger = false;
    bool shapeDirty = true;
    bool queued = false;   // in PhysicsWorld::dirty_
    bool warnedMesh = false;
    bool isController = false;
    bool isMesh = false;
    // Which physics callbacks some component on the collider's object or on its body's object
    // takes, one bit per kind, as found at hierarchy version `listensAt` for body `listensBody`:
    // most pairs of a large raft have no receiver on either side, and the components need not be
    // read again every step to find that out.
    uint8_t listens = 0;
    uint64_t listensAt = 0;
    const Rigidbody* listensBody = nullptr;
};

struct BodyProxy {
    Rigidbody* rb = nullptr;
    const Transform* transform = nullptr;   // rb's, which a component keeps for its life
    uint32_t serial = 0;
    size_t index = 0;   // place in PhysicsWorld::bodies_
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btRigidBody> body;
    std::vector<ColliderProxy*> children;    // child shapes of the compound
    std::vector<ColliderProxy*> followers;   // own objects that move with the body
    // The triggers that move with the body, in pieces as a collider group keeps them: a body
    // made of a large building carries thousands of them, and one object per trigger would have
    // the broad phase take in and move every one of them alone.
    std::unique_ptr<GroupProxy> triggers;
    TransformChain chain;
    Vector3 scale{1, 1, 1};
    Vector3 preStepVelocity{0, 0, 0};
    uint32_t layerBits = 0;
    bool massDirty = true;
    bool queued = false;   // in PhysicsWorld::dirtyBodies_
    // The colliders at and below the body have not been looked for yet: a body is often added
    // to a large hierarchy (a building that starts to fall), and the walk over it waits for the
    // next Flush, which every step and query runs first.
    bool scanPending = false;
    bool kinematic = false;
    bool inWorld = false;
};

// A collider group's piece in the world: a static compound of the group's colliders whose
// centres fall in one cell of the group's own space, solids and triggers (which must not push
// anything) apart, each child posed relative to the group's transform. Bullet walks every child
// of a compound for each pair it makes, so a big group in small pieces keeps a body touching one
// corner of it from paying for all of it; the pieces still move with the group together.
struct GroupPiece {
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btCollisionObject> object;
    std::vector<ColliderProxy*> children;
    BodyProxy* body = nullptr;   // the body that carries it, for a body's triggers
    uint32_t layerBits = 0;
    bool trigger = false;
    bool inWorld = false;
    bool dirty = false;   // its children changed since RefreshGroup last looked
    // Children that only joined since then widened the compound's box as they joined, and their
    // layers are noted here; one that left or moved makes RefreshGroup read them all again.
    uint32_t joinedBits = 0;
    bool reread = false;
};

// A body's triggers are kept the same way: then `group` is empty, `body` is the body and the
// pieces are kinematic objects that the body moves.
struct GroupProxy {
    ColliderGroup* group = nullptr;
    BodyProxy* body = nullptr;
    const Transform* transform = nullptr;   // the group's or the body's
    std::vector<std::unique_ptr<GroupPiece>> pieces;
    std::unordered_map<uint64_t, GroupPiece*> pieceAt;   // by cell and trigger flag
    TransformChain chain;
    uint64_t descendants = ~uint64_t(0);   // the root's descendantsVersion when last synced
    bool queued = false;    // in PhysicsWorld::dirtyGroups_
};

// The side of a query: what it may hit.
struct QueryFilter {
    uint32_t mask = Physics::DefaultRaycastLayers;
    bool hitTriggers = true;
    const Transform* excludeHierarchy = nullptr;   // colliders at or below this are skipped
    int collideWithLayer = -1;                     // when set: only layers this layer collides with
};

struct SweepHit {
    ColliderProxy* proxy = nullptr;
    float fraction = 1.0f;
    Vector3 point{0, 0, 0};
    Vector3 normal{0, 0, 0};
    int triangleIndex = -1;
};

struct Penetration {
    Vector3 normal{0, 0, 0};   // pushes the query shape out
    float depth = 0.0f;
};

enum class RemoveMode { Disabled, Destroyed, Silent };
struct RayWalk;

class PhysicsWorld final : public EngineSystem {
public:
    static PhysicsWorld& Get();

    // Components joining and leaving.
    void AddCollider(Collider* c);
    void RemoveCollider(Collider* c, RemoveMode mode);
    void ColliderChanged(Collider* c);        // shape parameters or trigger flag
    void DeliverPendingExitsOf(Collider* c);  // the collider is being destroyed
    void AddBody(Rigidbody* rb);
    void RemoveBody(Rigidbody* rb);
    void BodySettingsChanged(Rigidbody* rb);  // mass, drag, gravity, kinematic, constraints
    void TeleportBody(Rigidbody* rb);         // its transform was set through the body
    void ControllerMoved(CharacterController* cc);
    void AddGroup(ColliderGroup* g);
    void RemoveGroup(ColliderGroup* g);

    // Placement and poses.
    void Flush();
    void PlaceQueuedColliders();   // the collider part of Flush; pieces and bodies wait for it
    void SyncTransforms();
    void PrepareQuery();   // Flush, and SyncTransforms when autoSync is on

    void Simulate(float dt);

    // Queries (callers validate their arguments and run PrepareQuery first).
    bool RayClosest(const Vector3& from, const Vector3& dir, float length, const QueryFilter& f, SweepHit& out);
    void RayAll(const Vector3& from, const Vector3& dir, float length, const QueryFilter& f, std::vector<SweepHit>& out);
    bool RayOne(const ColliderProxy& p, const Vector3& from, const Vector3& dir, float length, SweepHit& out);
    // Sweeps `shape` from pose to pose. `rejectStartOverlap`: hits at the start are ignored;
    // `ignoreSeparating`: hits whose normal does not face against the sweep are ignored.
    bool Sweep(const btConvexShape& shape, const btTransform& from, const btTransform& to, const QueryFilter& f,
               bool rejectStartOverlap, bool ignoreSeparating, SweepHit& out);
    void Overlap(btCollisionShape& shape, const btTransform& pose, const QueryFilter& f, std::vector<ColliderProxy*>& out);
    void Penetrations(btCollisionShape& shape, const btTransform& pose, const QueryFilter& f, std::vector<Penetration>& out);
    // How far a ray from `origin` can usefully reach: past every collider in the world.
    float ReachFrom(const Vector3& origin) const;

    // Settings.
    Vector3 gravity() const { return gravity_; }
    void set_gravity(const Vector3& g);
    bool queriesHitTriggers = true;
    bool autoSyncTransforms = false;
    uint32_t collideMask[32];
    void LayerMatrixChanged();
    bool LayersCollide(uint32_t bitsA, uint32_t bitsB) const;

    // Helpers shared with the components.
    static btTransform ColliderPose(const ColliderProxy& p);
    ColliderProxy* Resolve(const btCollisionObject* object, int childIndex) const;
    static ColliderProxy* FromShape(const btCollisionShape* shape);
    bool Accepts(const ColliderProxy& p, const QueryFilter& f) const;
    bool AcceptsObject(const btCollisionObject* object, const QueryFilter& f) const;
    bool PairAllowed(const btCollisionObject* a, const btCollisionObject* b) const;
    bool stepping() const { return stepping_; }

    PhysicsCensus Census() const;

    // EngineSystem
    void OnFixedStep(float dt) override { Simulate(dt); }
    void OnReset() override;

private:
    PhysicsWorld();
    struct PairState {
        Ref<Collider> a, b;
        Ref<Rigidbody> bodyA, bodyB;
        bool trigger = false;
        uint64_t token = 0;
        uint64_t lastStep = 0;
    };
    struct ContactData {
        Vector3 relativeVelocity{0, 0, 0};   // b relative to a
        Vector3 impulse{0, 0, 0};            // on a
        struct Point {
            Vector3 point, normal;   // normal from b towards a
            float separation;
        };
        std::vector<Point> points;
    };
    struct Event {
        uint64_t key = 0;
        EventKind kind = EventKind::TriggerEnter;
        uint64_t token = 0;   // enter and stay: the pair must still be this one
        Ref<Collider> a, b;
        Ref<Rigidbody> bodyA, bodyB;
        std::shared_ptr<ContactData> contact;
    };

    void Place(ColliderProxy& p);
    void Unplace(ColliderProxy& p);
    void BuildShape(ColliderProxy& p, const Vector3& scale);
    BodyProxy* FindBody(const Collider* c) const;
    GroupProxy* FindGroup(const Collider* c) const;
    void QueueGroup(GroupProxy& g);
    GroupPiece& PieceFor(GroupProxy& g, const btTransform& local, bool trigger);
    void RefreshGroup(GroupProxy& g);
    void SyncGroup(GroupProxy& g);
    void MovePieces(GroupProxy& g);
    GroupProxy& BodyTriggers(BodyProxy& b);
    void DropBodyTriggers(BodyProxy& b);
    bool BoxTouchesCompound(ColliderProxy* self, const btTransform& pose, const btVector3& half,
                            const btCollisionObject* object, const btCompoundShape& compound);
    void UpdateGroupChild(ColliderProxy& p);
    static btTransform GroupPose(const GroupProxy& g);
    void Queue(ColliderProxy& p);
    void SetLoose(ColliderProxy& p, bool loose);
    void QueueBody(BodyProxy& b);
    void AddObject(btCollisionObject* object, uint32_t group);
    void RefreshBody(BodyProxy& b);
    void AddBodyToWorld(BodyProxy& b);
    void RemoveBodyFromWorld(BodyProxy& b);
    void ApplyBodySettings(BodyProxy& b);
    bool SyncCollider(ColliderProxy& p);
    void SyncBody(BodyProxy& b);
    void MoveOwnObject(ColliderProxy& p);
    void UpdateCompoundChild(ColliderProxy& p);
    void WriteBack();
    void GatherContacts();
    // The dispatcher's near callback: trigger pairs of boxes are judged by an overlap test and
    // noted in triggerTouches_; every other pair goes through Bullet's contact generation.
    static void NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info);
    bool NoteTriggerTouches(const btCollisionObject* o0, const btCollisionObject* o1);
    void Deliver(std::vector<Event>& events);
    // `settled`: no pair has ended since the events were made, so enters and stays need no check
    // that their pair is still the one they were made for.
    void DeliverOne(const Event& e, bool settled = false);
    bool Listens(Collider* self, Rigidbody* selfBody, EventKind kind);
    void DeliverSide(Collider* self, Collider* other, Rigidbody* selfBody, Rigidbody* otherBody, EventKind kind,
                     const ContactData* contact, bool flip);
    void Grow(const btCollisionObject* object);
    template <class Visit>
    void WalkRay(const RayWalk& ray, float& best, Visit&& visit) const;
    void WakeDynamicBodies();
    std::vector<Event> TakePairsOf(uint32_t serial);

    std::unique_ptr<btDefaultCollisionConfiguration> config_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btDbvtBroadphase> broadphase_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<btDiscreteDynamicsWorld> world_;
    std::unique_ptr<btOverlapFilterCallback> filter_;

    std::vector<std::unique_ptr<ColliderProxy>> colliders_;
    // The colliders outside every group: SyncTransforms looks at these one by one, and at a
    // group's children only when something below the group changed.
    std::vector<ColliderProxy*> loose_;
    std::vector<std::unique_ptr<BodyProxy>> bodies_;
    std::vector<ColliderProxy*> dirty_;
    std::vector<BodyProxy*> dirtyBodies_;
    std::vector<std::unique_ptr<GroupProxy>> groups_;
    std::vector<GroupProxy*> dirtyGroups_;
    std::unordered_map<uint64_t, PairState> pairs_;
    std::vector<Event> pendingExits_;
    std::vector<std::pair<ColliderProxy*, ColliderProxy*>> triggerTouches_;
    struct Touch {
        uint64_t key;
        ColliderProxy *a, *b;
    };
    std::vector<Touch> touchList_;
    std::vector<std::pair<uint64_t, uint32_t>> order_;
    uint32_t nextSerial_ = 1;
    uint64_t nextToken_ = 1;
    Vector3 gravity_{0, -9.81f, 0};
    float extent_ = 1.0f;   // every collider lies within [-extent, extent] on each axis
    uint64_t stepCount_ = 0;
    uint64_t pairsEnded_ = 0;   // moves on whenever an entry leaves pairs_
    bool stepping_ = false;
    bool staticMoved_ = false;
    int dynamicBodies_ = 0;
};

}  // namespace engine::physics_detail
