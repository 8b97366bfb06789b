/*
 * Mirrors the engine's colliders, rigid bodies and collider groups into one Bullet world, steps
 * it, and turns the contacts into enter, stay and exit callbacks. Adding or changing a component
 * mostly just queues its proxy; Flush then places each collider as an object of its own, a child
 * of a body's compound, or a child of a group's piece. Before a step SyncTransforms carries moved
 * transforms into Bullet, and afterwards WriteBack carries the dynamic bodies' poses back.
 * GatherContacts then compares the touching pairs with pairs_ and delivers the events. Raw
 * pointers link the proxies, so each must leave its lists before it is freed.
 */
#include "engine/physics/PhysicsWorld.h"

#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionShapes/btScaledBvhTriangleMeshShape.h>

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/TriggerOverlap.h"

namespace engine::physics_detail {

namespace {

// Shapes closer than this count as touching, for triggers and overlaps alike: blocks laid on a
// grid touch exactly, and rounding must not decide whether they meet.
constexpr float kTouch = 1e-4f;
// Resting contacts hover around zero distance; a collision lasts while they stay this close.
constexpr float kCollisionSlop = 5e-3f;
// Upper limit for extent_ in Grow: one body flung very far away must not make the lengths from
// ReachFrom grow without bound.
constexpr float kMaxExtent = 1e6f;

// Removes each entry equal to value and keeps the order of the rest; a value that is not in the
// list changes nothing. The scan is linear, so it costs more on long lists.
template <class T>
void EraseValue(std::vector<T>& list, const T& value) {
    list.erase(std::remove(list.begin(), list.end(), value), list.end());
}

// The smaller serial goes into the high half, so the order of the arguments does not matter: (7,
// 3) and (3, 7) both give 3 << 32 | 7. Sorting by key therefore sorts by the lower serial first,
// and TakePairsOf can split a key back into its serials.
uint64_t PairKey(uint32_t a, uint32_t b) {
    if (a > b) std::swap(a, b);
    return (uint64_t(a) << 32) | b;
}

// btTransform stores its rotation as a matrix; it is tested here as the quaternion that WriteBack
// would hand to the transform.
bool IsFinite(const btTransform& t) {
    const btVector3& o = t.getOrigin();
    btQuaternion q = t.getRotation();
    return std::isfinite(o.x()) && std::isfinite(o.y()) && std::isfinite(o.z()) && std::isfinite(q.x()) &&
           std::isfinite(q.y()) && std::isfinite(q.z()) && std::isfinite(q.w());
}

// Negative sizes are mirrored and zero ones raised to 1e-4, so a flat or inside-out box still
// gives Bullet a shape with some volume.
std::unique_ptr<btBoxShape> MakeBox(const Vector3& halfExtents) {
    Vector3 half = glm::max(glm::abs(halfExtents), Vector3(1e-4f));
    auto box = std::make_unique<btBoxShape>(ToBt(half));
    // Bullet keeps a margin inside the box; thin boxes need a thinner one to keep their size.
    float smallest = std::min({half.x, half.y, half.z});
    // A half extent of 0.5 keeps the full margin of 0.04, while a plank with a smallest half
    // extent of 0.05 gets 0.025.
    box->setMargin(std::min(0.04f, smallest * 0.5f));
    return box;
}

// The height given here spans both caps, while Bullet's counts only the cylinder between them.
// Height 2 with radius 0.5 leaves a cylinder of 1; height 0.6 with the same radius leaves 0, a
// sphere. Axis 0 is X, 2 is Z, and other values give Y.
std::unique_ptr<btCollisionShape> MakeCapsule(float radius, float height, int axis) {
    radius = std::max(radius, 1e-4f);
    float cylinder = std::max(height - 2.0f * radius, 0.0f);
    if (axis == 0) return std::make_unique<btCapsuleShapeX>(radius, cylinder);
    if (axis == 2) return std::make_unique<btCapsuleShapeZ>(radius, cylinder);
    return std::make_unique<btCapsuleShape>(radius, cylinder);
}

// Asked as the broad phase is about to record a pair. While such a callback is set, the pair cache
// no longer compares Bullet's own group and mask bits, so PairAllowed alone decides which pairs
// exist.
struct PairFilter final : btOverlapFilterCallback {
    explicit PairFilter(const PhysicsWorld* w) : world(w) {}
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        return world->PairAllowed(static_cast<const btCollisionObject*>(p0->m_clientObject),
                                  static_cast<const btCollisionObject*>(p1->m_clientObject));
    }
    const PhysicsWorld* world;
};

// Pairs are filtered again at the narrow phase: a layer or matrix change must stop a pair that
// the broad phase accepted earlier.
struct Dispatcher final : btCollisionDispatcher {
    Dispatcher(btCollisionConfiguration* config, const PhysicsWorld* w) : btCollisionDispatcher(config), world(w) {}
    bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override {
        // Bullet's own test comes first: it drops pairs in which neither object is awake, and
        // pairs told to ignore each other.
        if (!btCollisionDispatcher::needsCollision(a, b)) return false;
        // A query's own callback judges what it meets. Box pairs inside a compound ask here
        // before they test anything, so refusing would hide every grouped box from overlaps.
        if (a->getUserIndex() == kQueryObject || b->getUserIndex() == kQueryObject) return true;
        return world->PairAllowed(a, b);
    }
    const PhysicsWorld* world;
};

// Child shapes of one rigid body may sit on different layers.
bool ChildPairAllowed(const btCollisionShape* a, const btCollisionShape* b) {
    // Bullet calls this through a plain function pointer without any context, which is why the
    // matrix is reached through Get().
    ColliderProxy* pa = PhysicsWorld::FromShape(a);
    ColliderProxy* pb = PhysicsWorld::FromShape(b);
    // Without a proxy in the user pointer there is no layer to judge by, so such a pair goes
    // through.
    if (!pa || !pb) return true;
    return PhysicsWorld::Get().LayersCollide(1u << pa->layer, 1u << pb->layer);
}

// What PairAllowed needs to know about one side of a pair, gathered into the same form for a lone
// collider, a group's piece and a rigid body.
struct PairInfo {
    // One bit for each layer found on the object. Zero means nothing there can collide, and
    // PairAllowed then refuses the pair.
    uint32_t layers = 0;
    bool trigger = false;
    // Set for non-kinematic rigid body objects only. A collider with its own object, or a piece
    // that follows such a body, leaves it false.
    bool dynamic = false;
    // True for whatever belongs to a rigid body or is a character controller. A trigger needs this
    // on one side at least to raise events.
    bool bodyish = false;
    // Used for comparison only, to recognise two parts of one body; null never counts as the same
    // body.
    const void* body = nullptr;
};

// An object with some other user index, a query's for one, keeps zero layers and would be refused
// by PairAllowed. Dispatcher therefore lets query objects through before it asks.
PairInfo InfoOf(const btCollisionObject* o) {
    PairInfo info;
    if (o->getUserIndex() == kColliderObject) {
        auto* p = static_cast<const ColliderProxy*>(o->getUserPointer());
        info.layers = 1u << p->layer;
        info.trigger = p->trigger;
        info.bodyish = p->attached != nullptr || p->isController;
        // A character controller is a body of its own, even on an object with a Rigidbody.
        info.body = p->isController ? nullptr : p->attached;
    } else if (o->getUserIndex() == kGroupObject) {
        auto* piece = static_cast<const GroupPiece*>(o->getUserPointer());
        info.layers = piece->layerBits;
        info.trigger = (o->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE) != 0;
        info.bodyish = piece->body != nullptr;
        info.body = piece->body;
    } else if (o->getUserIndex() == kBodyObject) {
        auto* b = static_cast<const BodyProxy*>(o->getUserPointer());
        info.layers = b->layerBits;
        info.dynamic = !b->kinematic;
        info.bodyish = true;
        info.body = b;
    }
    return info;
}

// Runs a component callback; one failing component must not stop the others.
template <class F>
void Guarded(Component* c, const char* what, F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        Log::Error(std::string(what) + " of a component on \"" + c->name() + "\" failed: " + e.what());
    } catch (...) {
        Log::Error(std::string(what) + " of a component on \"" + c->name() + "\" failed with an unknown error");
    }
}

}  // namespace

// ---- transform chains --------------------------------------------------------------------

bool TransformChain::Matches(const Transform* start, const Transform* stop) const {
    // Every link must be the same transform at the same version. The closing length test catches a
    // chain that became shorter: with A, B, C captured and only A, B left, both links match, yet 2
    // is not 3.
    size_t i = 0;
    for (const Transform* t = start; t && t != stop; t = t->parent(), ++i)
        if (i >= links_.size() || links_[i].first != t || links_[i].second != t->version()) return false;
    return i == links_.size();
}

// The same walk without the versions. It tells a transform that merely moved, for which updating a
// pose is enough, from one with another parent, whose collider may belong elsewhere.
bool TransformChain::SameParents(const Transform* start, const Transform* stop) const {
    size_t i = 0;
    for (const Transform* t = start; t && t != stop; t = t->parent(), ++i)
        if (i >= links_.size() || links_[i].first != t) return false;
    return i == links_.size();
}

// Records the transforms from start up to, but not including, stop, or up to the root when stop is
// null. The versions are those of this moment, so call it after the pose has been read or written;
// captured before a write, the physics' own change would later look like a move from outside.
void TransformChain::Capture(const Transform* start, const Transform* stop) {
    links_.clear();
    for (const Transform* t = start; t && t != stop; t = t->parent()) links_.emplace_back(t, t->version());
}

// ---- the world ---------------------------------------------------------------------------

PhysicsWorld& PhysicsWorld::Get() {
    // Never destroyed: colliders owned by other statics may still leave it at exit.
    static auto* world = new PhysicsWorld();
    return *world;
}

// The world keeps raw pointers to the configuration, dispatcher, broad phase and solver, so these
// are built first and have to outlive it.
PhysicsWorld::PhysicsWorld() {
    // Bit b of collideMask[a] says that layers a and b collide; at first all of them do.
    for (auto& m : collideMask) m = 0xFFFFFFFFu;
    config_ = std::make_unique<btDefaultCollisionConfiguration>();
    dispatcher_ = std::make_unique<Dispatcher>(config_.get(), this);
    broadphase_ = std::make_unique<btDbvtBroadphase>();
    // New and moved objects find their pairs as they join or move. Leaving them all to the step's
    // one pass over the trees makes the falling half of a cut raft cheaper to start, but every
    // frame at sea dearer (the pass walks the floating raft's pieces and the drifting resources):
    // measured, a 10,000-block frame took 2.9 times its baseline with it and 2.1 without.
    broadphase_->m_deferedcollide = false;
    solver_ = std::make_unique<btSequentialImpulseConstraintSolver>();
    world_ = std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(), config_.get());
    world_->setGravity(ToBt(gravity_));
    // Static colliders are put to sleep and their boxes updated only when they move.
    world_->setForceUpdateAllAabbs(false);
    filter_ = std::make_unique<PairFilter>(this);
    // Has to be in place before the first object joins, since pairs are looked for as objects are
    // added.
    world_->getPairCache()->setOverlapFilterCallback(filter_.get());
    // This callback is a global of Bullet, shared by every world in the process; that fits because
    // there is a single PhysicsWorld.
    gCompoundChildShapePairCallback = &ChildPairAllowed;
    dispatcher_->setNearCallback(&PhysicsWorld::NearCallback);
}

// Called by Bullet for each broad-phase pair during a step. Trigger pairs made of boxes are
// settled by a plain overlap test and noted in triggerTouches_, without contact points; all other
// pairs take Bullet's default path, which fills the manifolds.
void PhysicsWorld::NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info) {
    // The pairs are walked in the order the pair cache holds them, and each one's objects and
    // shapes lie all over the heap: ask early for those of the pairs a few places on.
    if (btOverlappingPairCache* cache = Get().world_->getPairCache()) {
        const btBroadphasePair* pairs = cache->getOverlappingPairArrayPtr();
        const auto count = static_cast<ptrdiff_t>(cache->getNumOverlappingPairs());
        // The position follows from the address, which holds only while the pair is an element of
        // the cache's own array; the range check below skips the prefetching otherwise.
        const ptrdiff_t at = &pair - pairs;
        if (at >= 0 && at < count) {
            // Two distances because the data is reached in two hops. At pair 10 the objects of
            // pair 16 are requested, and the shapes and proxies of pair 13, whose objects were
            // requested three pairs ago and can now be read without a long wait.
            constexpr ptrdiff_t kFar = 6, kNear = 3;
            if (at + kFar < count) {
                __builtin_prefetch(pairs[at + kFar].m_pProxy0->m_clientObject);
                __builtin_prefetch(pairs[at + kFar].m_pProxy1->m_clientObject);
            }
            if (at + kNear < count) {
                for (const btBroadphaseProxy* proxy : {pairs[at + kNear].m_pProxy0, pairs[at + kNear].m_pProxy1}) {
                    const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
                    const btCollisionShape* shape = object->getCollisionShape();
                    __builtin_prefetch(shape);
                    __builtin_prefetch(object->getUserPointer());
                }
            }
        }
    }
    auto* o0 = static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
    auto* o1 = static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
    const bool trigger = ((o0->getCollisionFlags() | o1->getCollisionFlags()) & btCollisionObject::CF_NO_CONTACT_RESPONSE) != 0;
    // The default callback would ask needsCollision itself, but this path bypasses it, so the
    // question must be put here. When NoteTriggerTouches returns false, Bullet makes contact
    // points for the pair and GatherContacts finds the trigger in the manifolds.
    if (trigger && dispatcher.needsCollision(o0, o1) && Get().NoteTriggerTouches(o0, o1)) {
        // The pair may have had contact generation before one side became a trigger: its old
        // points must not linger in the manifolds that GatherContacts reads.
        if (pair.m_algorithm) {
            // The algorithm lives in the dispatcher's pool: its destructor is run by hand and the
            // memory handed back. The null pointer lets Bullet create a fresh one if the pair
            // needs contacts again.
            pair.m_algorithm->~btCollisionAlgorithm();
            dispatcher.freeCollisionAlgorithm(pair.m_algorithm);
            pair.m_algorithm = nullptr;
        }
        return;
    }
    btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
}

// Handles a trigger pair of a single box, or a compound of boxes (the raft's pieces, a falling
// building's triggers), and a box or a compound of boxes; false leaves any other pair to Bullet.
bool PhysicsWorld::NoteTriggerTouches(const btCollisionObject* o0, const btCollisionObject* o1) {
    const btCollisionShape* s0 = o0->getCollisionShape();
    const btCollisionShape* s1 = o1->getCollisionShape();
    // Brings a box to the front if there is one. When neither is a box the swap does no harm, as
    // the two-compound case below is symmetric.
    if (s0->getShapeType() != BOX_SHAPE_PROXYTYPE) {
        std::swap(o0, o1);
        std::swap(s0, s1);
    }
    if (s0->getShapeType() == BOX_SHAPE_PROXYTYPE) {
        const auto* box = static_cast<const btBoxShape*>(s0);
        const btTransform& pose = o0->getWorldTransform();
        const btVector3 half = box->getHalfExtentsWithMargin();
        if (s1->getShapeType() == BOX_SHAPE_PROXYTYPE) {
            const auto* other = static_cast<const btBoxShape*>(s1);
            // A lone box is its own collider, so Resolve ignores the child index and -1 will do.
            if (BoxesTouch(pose, half, o1->getWorldTransform(), other->getHalfExtentsWithMargin(), kTouch))
                triggerTouches_.emplace_back(Resolve(o0, -1), Resolve(o1, -1));
            // True even when the boxes are apart: the pair has been judged, and Bullet has nothing
            // to add.
            return true;
        }
        if (!s1->isCompound()) return false;
        return BoxTouchesCompound(Resolve(o0, -1), pose, half, o1, *static_cast<const btCompoundShape*>(s1));
    }
    // Spheres, capsules and meshes have no overlap test here and are left to Bullet's contact
    // generation.
    if (!s0->isCompound() || !s1->isCompound()) return false;
    // Two compounds: each child of the one with fewer children that lies near the other is
    // tested as a single box would be.
    auto* c0 = static_cast<const btCompoundShape*>(s0);
    auto* c1 = static_cast<const btCompoundShape*>(s1);
    // Each child of c0 costs a search of the other's tree, so the shorter list is the one to walk.
    // The objects are swapped along with their shapes, since poses and proxies are read from them.
    if (c1->getNumChildShapes() < c0->getNumChildShapes()) {
        std::swap(o0, o1);
        std::swap(c0, c1);
    }
    // The larger compound's bounds in the world, widened by kTouch so that a child that just
    // touches them is not ruled out.
    btVector3 otherMin, otherMax;
    o1->getCollisionShape()->getAabb(o1->getWorldTransform(), otherMin, otherMax);
    const btVector3 touch(kTouch, kTouch, kTouch);
    otherMin -= touch;
    otherMax += touch;
    const btTransform& pose0 = o0->getWorldTransform();
    // Remembers how long the list was. If the pair turns out to need Bullet after all, everything
    // noted from here on is dropped, or the same touch would be reported twice.
    const size_t noted = triggerTouches_.size();
    bool mixed = false;
    auto test = [&](int i) {
        // The tree walk cannot be stopped from here, so once the pair is known to be mixed the
        // remaining visits do nothing.
        if (mixed) return;
        const btCollisionShape* shape = c0->getChildShape(i);
        if (shape->getShapeType() != BOX_SHAPE_PROXYTYPE) {
            mixed = true;
            return;
        }
        const btTransform pose = pose0 * c0->getChildTransform(i);
        btVector3 lo, hi;
        shape->getAabb(pose, lo, hi);
        if (lo.x() > otherMax.x() || hi.x() < otherMin.x() || lo.y() > otherMax.y() || hi.y() < otherMin.y() ||
            lo.z() > otherMax.z() || hi.z() < otherMin.z())
            return;
        const btVector3 half = static_cast<const btBoxShape*>(shape)->getHalfExtentsWithMargin();
        // BoxTouchesCompound takes back only the touches of this one child; those of earlier
        // children go at the end of this function.
        if (!BoxTouchesCompound(Resolve(o0, i), pose, half, o1, *c1)) mixed = true;
    };
    if (c0->getNumChildShapes() == 1) {
        test(0);   // a drifting resource's trigger: no tree to ask
    } else if (const btDbvt* tree = c0->getDynamicAabbTree(); tree && tree->m_root) {
        // The other's bounds in this compound's frame pick the children worth a closer look.
        const btTransform toLocal = pose0.inverse();
        const btVector3 centre = (otherMin + otherMax) * 0.5f, extent = (otherMax - otherMin) * 0.5f;
        const btVector3 localCentre = toLocal * centre;
        // The absolute basis times the extent gives the box that encloses the turned one: an
        // extent of (1, 1, 1) turned 45 degrees about Y becomes about (1.41, 1, 1.41). It may pick
        // a child too many, but misses none.
        const btVector3 localExtent = toLocal.getBasis().absolute() * extent;
        struct Near final : btDbvt::ICollide {
            decltype(test)& visit;
            explicit Near(decltype(test)& v) : visit(v) {}
            void Process(const btDbvtNode* leaf) override { visit(leaf->dataAsInt); }
        } near(test);
        // Each leaf carries the index of its child, which is what the visitor hands to the test.
        tree->collideTV(tree->m_root, btDbvtVolume::FromMM(localCentre - localExtent, localCentre + localExtent), near);
    } else {
        for (int i = 0; i < c0->getNumChildShapes(); ++i) test(i);
    }
    if (mixed) {
        triggerTouches_.resize(noted);
        return false;
    }
    return true;
}

// Notes the touches of one box (posed in the world) with the children of a compound; false when
// a child of another shape lies near it, with the touches noted here taken back.
bool PhysicsWorld::BoxTouchesCompound(ColliderProxy* self, const btTransform& pose, const btVector3& half,
                                      const btCollisionObject* o1, const btCompoundShape& compound) {
    // Works entirely in the compound's frame, so the stored child transforms and the tree can be
    // used as they are; moving and turning both boxes together does not change their distance.
    const int n = compound.getNumChildShapes();
    // The box's bounds in the compound's frame pick the children worth the exact test.
    const btTransform toLocal = o1->getWorldTransform().inverse();
    const btTransform local = toLocal * pose;
    // Half size of the upright box around the turned one, plus the touching distance, so that
    // exact neighbours on a grid are found.
    btVector3 reach = local.getBasis().absolute() * half + btVector3(kTouch, kTouch, kTouch);
    const btVector3 lo = local.getOrigin() - reach, hi = local.getOrigin() + reach;
    const size_t noted = triggerTouches_.size();
    bool mixed = false;
    auto test = [&](int i) {
        const btCollisionShape* shape = compound.getChildShape(i);
        if (shape->getShapeType() != BOX_SHAPE_PROXYTYPE) {
            mixed = true;
            return;
        }
        const auto* child = static_cast<const btBoxShape*>(shape);
        const btTransform& childPose = compound.getChildTransform(i);
        // The exact test for turned boxes. The coarse bounds only select candidates, and a child
        // near a corner of those bounds may still be clear of the box.
        if (BoxesTouch(local, half, childPose, child->getHalfExtentsWithMargin(), kTouch))
            triggerTouches_.emplace_back(self, Resolve(o1, i));
    };
    // An empty compound has no root and falls through to the loop, which then makes no turns.
    if (const btDbvt* tree = compound.getDynamicAabbTree(); tree && tree->m_root) {
        // The compound keeps its children's bounds in a tree: only the children near the box
        // get the exact test.
        struct Near final : btDbvt::ICollide {
            decltype(test)& visit;
            explicit Near(decltype(test)& v) : visit(v) {}
            void Process(const btDbvtNode* leaf) override { visit(leaf->dataAsInt); }
        } near(test);
        tree->collideTV(tree->m_root, btDbvtVolume::FromMM(lo, hi), near);
    } else {
        // Without a tree, the comparison it would have made is done for each child in turn.
        for (int i = 0; i < n; ++i) {
            btVector3 cmin, cmax;
            compound.getChildShape(i)->getAabb(compound.getChildTransform(i), cmin, cmax);
            if (cmin.x() > hi.x() || cmax.x() < lo.x() || cmin.y() > hi.y() || cmax.y() < lo.y() || cmin.z() > hi.z() ||
                cmax.z() < lo.z())
                continue;
            test(i);
        }
    }
    if (mixed) {
        triggerTouches_.resize(noted);
        return false;
    }
    return true;
}

// The arguments are sets of layers, and one colliding combination is enough. With a = 0b0110 the
// lowest bit gives layer 1, a &= a - 1 then leaves 0b0100 for layer 2. Only the masks of a's
// layers are read, so the answer is the same both ways round only while collideMask is symmetric.
bool PhysicsWorld::LayersCollide(uint32_t a, uint32_t b) const {
    if (!a || !b) return false;
    while (a) {
        int layer = __builtin_ctz(a);
        if (collideMask[layer] & b) return true;
        a &= a - 1;
    }
    return false;
}

// The one rule for which objects may meet, asked by the broad phase, the dispatcher and
// GatherContacts. For compounds it is coarse, since it judges all their layers together; single
// children are judged by ChildPairAllowed and again when contacts are gathered.
bool PhysicsWorld::PairAllowed(const btCollisionObject* a, const btCollisionObject* b) const {
    PairInfo ia = InfoOf(a), ib = InfoOf(b);
    if (!ia.layers || !ib.layers) return false;
    // Parts of one rigid body never meet each other. The null check keeps two objects without a
    // body from passing as the same one.
    if (ia.body && ia.body == ib.body) return false;
    // Something has to be able to happen: a dynamic body on either side, or a trigger with a body
    // or controller on either side. Two solid static or kinematic objects therefore never form a
    // pair.
    bool events = ia.dynamic || ib.dynamic || ((ia.trigger || ib.trigger) && (ia.bodyish || ib.bodyish));
    return events && LayersCollide(ia.layers, ib.layers);
}

// The bodies ignore the world's gravity and carry their own, so each must be given the new value.
// This also wakes the dynamic ones, which might otherwise go on sleeping under the old pull.
void PhysicsWorld::set_gravity(const Vector3& g) {
    gravity_ = g;
    world_->setGravity(ToBt(g));
    for (auto& b : bodies_) ApplyBodySettings(*b);
}

void PhysicsWorld::LayerMatrixChanged() {
    // Existing broad-phase pairs were judged under the old matrix: place everything again.
    for (auto& b : bodies_)
        if (b->inWorld) {
            // Leaving the world throws away the body's pairs; joining again has each one judged by
            // the new matrix.
            RemoveBodyFromWorld(*b);
            AddBodyToWorld(*b);
        }
    for (auto& p : colliders_)
        if (p->placement == Placement::Own) Queue(*p);
    auto replace = [this](GroupProxy& g) {
        for (auto& piece : g.pieces)
            if (piece->inWorld) {
                // Only taken out here. Marked dirty and not in the world, the piece is added again
                // by RefreshGroup at the next Flush, and its pairs are found afresh.
                world_->removeCollisionObject(piece->object.get());
                piece->inWorld = false;
                piece->dirty = true;
                QueueGroup(g);
            }
    };
    for (auto& g : groups_) replace(*g);
    // The trigger pieces of a body are not listed in groups_, so they need their own walk.
    for (auto& b : bodies_)
        if (b->triggers) replace(*b->triggers);
}

// ---- helpers -----------------------------------------------------------------------------

ColliderProxy* PhysicsWorld::FromShape(const btCollisionShape* shape) {
    // BuildShape stores the proxy in the shape's user pointer. A null shape gives null.
    return shape ? static_cast<ColliderProxy*>(shape->getUserPointer()) : nullptr;
}

// Finds the collider behind a contact or overlap. A lone collider's object names it directly and
// ignores the index; a body or piece needs the index of the child that was hit. An index outside
// the compound, -1 included, gives null, and callers must expect that.
ColliderProxy* PhysicsWorld::Resolve(const btCollisionObject* o, int childIndex) const {
    if (o->getUserIndex() == kColliderObject) return static_cast<ColliderProxy*>(o->getUserPointer());
    if (o->getUserIndex() == kGroupObject) {
        auto* piece = static_cast<const GroupPiece*>(o->getUserPointer());
        if (childIndex < 0 || childIndex >= piece->compound->getNumChildShapes()) return nullptr;
        return FromShape(piece->compound->getChildShape(childIndex));
    }
    if (o->getUserIndex() != kBodyObject) return nullptr;
    auto* b = static_cast<BodyProxy*>(o->getUserPointer());
    if (childIndex < 0 || childIndex >= b->compound->getNumChildShapes()) return nullptr;
    return FromShape(b->compound->getChildShape(childIndex));
}

// Judges a single collider against a query's filter: its layer, whether triggers count, the layer
// matrix and the excluded hierarchy. A negative collideWithLayer switches the matrix test off.
bool PhysicsWorld::Accepts(const ColliderProxy& p, const QueryFilter& f) const {
    if (!((1u << p.layer) & f.mask)) return false;
    if (p.trigger && !f.hitTriggers) return false;
    if (f.collideWithLayer >= 0 && !(collideMask[f.collideWithLayer] & (1u << p.layer))) return false;
    if (f.excludeHierarchy && p.collider->transform()->IsChildOf(f.excludeHierarchy)) return false;
    return true;
}

// A coarse test of a whole object before its shapes are looked at. A body is refused only when its
// own transform lies in the excluded hierarchy, because its children lie there too; otherwise they
// can differ and have to be judged singly. The layer mask is tested in Accepts, not here.
bool PhysicsWorld::AcceptsObject(const btCollisionObject* o, const QueryFilter& f) const {
    if (o->getUserIndex() == kColliderObject) {
        auto* p = static_cast<const ColliderProxy*>(o->getUserPointer());
        if (p->trigger && !f.hitTriggers) return false;
        if (f.collideWithLayer >= 0 && !(collideMask[f.collideWithLayer] & (1u << p->layer))) return false;
        return !f.excludeHierarchy || !p->collider->transform()->IsChildOf(f.excludeHierarchy);
    }
    if (o->getUserIndex() == kBodyObject) {
        auto* b = static_cast<const BodyProxy*>(o->getUserPointer());
        return !f.excludeHierarchy || !b->rb->transform()->IsChildOf(f.excludeHierarchy);
    }
    // A group's children are judged one by one when hit.
    return o->getUserIndex() == kGroupObject;
}

// The world pose for a collider's shape. The centre goes through TransformPoint and so follows the
// object's scale; the scale itself is missing from the pose because BuildShape works it into the
// shape. A mesh has no centre of its own and sits at the transform.
btTransform PhysicsWorld::ColliderPose(const ColliderProxy& p) {
    Collider* c = p.collider;
    Transform* t = c->transform();
    switch (c->type()) {
        case ColliderType::Box:
            return ToBt(t->TransformPoint(static_cast<BoxCollider*>(c)->center()), t->rotation());
        case ColliderType::Sphere:
            return ToBt(t->TransformPoint(static_cast<SphereCollider*>(c)->center()), t->rotation());
        case ColliderType::Capsule:
            return ToBt(t->TransformPoint(static_cast<CapsuleCollider*>(c)->center()), t->rotation());
        case ColliderType::CharacterController:
            // The controller's capsule stays upright whatever the object's rotation.
            return ToBt(t->TransformPoint(static_cast<CharacterController*>(c)->center()), Quat::identity);
        case ColliderType::Mesh:
            break;
    }
    return ToBt(t->position(), t->rotation());
}

// A length that reaches everything in the world from origin, in any direction. All boxes lie
// within extent_ of zero on each axis, and a cube's diagonal is 1.7321 times its side: origin (10,
// 0, 0) with an extent of 50 gives 60 * 1.7321 + 1, about 104.9.
float PhysicsWorld::ReachFrom(const Vector3& origin) const {
    float o = std::max({std::fabs(origin.x), std::fabs(origin.y), std::fabs(origin.z)});
    return (o + extent_) * 1.7321f + 1.0f;
}

// Widens extent_ to hold the object's broad-phase box, and has no effect on an object outside the
// broad phase. It only ever widens; OnReset brings it back once the world is empty. Call it after
// the box has been updated.
void PhysicsWorld::Grow(const btCollisionObject* object) {
    const btBroadphaseProxy* h = object->getBroadphaseHandle();
    if (!h) return;
    float e = std::max({std::fabs(h->m_aabbMin.x()), std::fabs(h->m_aabbMin.y()), std::fabs(h->m_aabbMin.z()),
                        std::fabs(h->m_aabbMax.x()), std::fabs(h->m_aabbMax.y()), std::fabs(h->m_aabbMax.z())});
    // An infinite or NaN bound is ignored, or a single broken pose would spoil every later reach.
    if (std::isfinite(e)) extent_ = std::min(std::max(extent_, e), kMaxExtent);
}

// A sleeping body does not notice that its support was moved or taken away. Which bodies rested on
// what is not tracked, so all dynamic ones are woken.
void PhysicsWorld::WakeDynamicBodies() {
    for (auto& b : bodies_)
        if (b->inWorld && !b->kinematic) b->body->activate(true);
}

// ---- joining and leaving -----------------------------------------------------------------

void PhysicsWorld::Queue(ColliderProxy& p) {
    // The flag keeps a proxy in the list once however often it changes, so ten changes before a
    // Flush cost one placement.
    if (p.queued) return;
    p.queued = true;
    dirty_.push_back(&p);
}

// loose_ holds the colliders that sit in no group piece; SyncTransforms looks at each of them
// every time, while grouped ones wait for a change below their group. Removal puts the last entry
// into the gap: taking A from [A, B, C] leaves [C, B].
void PhysicsWorld::SetLoose(ColliderProxy& p, bool loose) {
    if (loose == (p.looseIndex != SIZE_MAX)) return;
    if (loose) {
        p.looseIndex = loose_.size();
        loose_.push_back(&p);
        return;
    }
    ColliderProxy* last = loose_.back();
    loose_[p.looseIndex] = last;
    last->looseIndex = p.looseIndex;
    loose_.pop_back();
    // Comes last on purpose: when p is itself the last entry, the line that updates last has just
    // written p's index too.
    p.looseIndex = SIZE_MAX;
}

void PhysicsWorld::QueueBody(BodyProxy& b) {
    if (b.queued) return;
    b.queued = true;
    dirtyBodies_.push_back(&b);
}

// Registers a collider without placing it, so that everything set on it before the next Flush goes
// into one placement. A second call for the same collider does nothing.
void PhysicsWorld::AddCollider(Collider* c) {
    if (Access::proxy(*c)) return;
    auto p = std::make_unique<ColliderProxy>();
    p->collider = c;
    // Serials only go up and bodies draw from the same counter. Pair keys and the order of the
    // events rest on them; gaps do no harm.
    p->serial = nextSerial_++;
    p->index = colliders_.size();
    p->isController = c->type() == ColliderType::CharacterController;
    p->isMesh = c->type() == ColliderType::Mesh;
    Access::proxy(*c) = p.get();
    Queue(*p);
    SetLoose(*p, true);
    colliders_.push_back(std::move(p));
}

// Takes a collider out and settles its open pairs according to mode: forgotten, told at the next
// step, or told at once.
void PhysicsWorld::RemoveCollider(Collider* c, RemoveMode mode) {
    ColliderProxy* p = Access::proxy(*c);
    if (!p) return;
    Unplace(*p);
    // Has to follow Unplace, which returns a grouped collider to the loose list; the other way
    // round a pointer to the freed proxy would stay there.
    SetLoose(*p, false);
    if (p->queued) EraseValue(dirty_, p);
    uint32_t serial = p->serial;
    size_t i = p->index;
    // Keeps the proxy alive until the function returns, while the last entry moves into its slot
    // and learns its new index.
    std::unique_ptr<ColliderProxy> owned = std::move(colliders_[i]);
    if (i + 1 != colliders_.size()) {
        colliders_[i] = std::move(colliders_.back());
        colliders_[i]->index = i;
    }
    colliders_.pop_back();
    // Cleared before any callback runs, so code called from an exit already finds the collider
    // gone from the world.
    Access::proxy(*c) = nullptr;

    std::vector<Event> exits = TakePairsOf(serial);
    // Nobody is told, so exits still waiting from an earlier disabling are dropped as well.
    if (mode == RemoveMode::Silent) {
        pendingExits_.erase(std::remove_if(pendingExits_.begin(), pendingExits_.end(),
                                           [c](const Event& e) { return e.a.get() == c || e.b.get() == c; }),
                            pendingExits_.end());
        return;
    }
    // The exits wait in pendingExits_ and go out ahead of the next step's own events.
    if (mode == RemoveMode::Disabled) {
        pendingExits_.insert(pendingExits_.end(), exits.begin(), exits.end());
        return;
    }
    // A destroyed collider will not exist at the next step: tell the other sides now.
    Deliver(exits);
    DeliverPendingExitsOf(c);
}

// The matching exits are moved into a local list first, because the callbacks may change
// pendingExits_ while they run.
void PhysicsWorld::DeliverPendingExitsOf(Collider* c) {
    std::vector<Event> mine;
    for (size_t i = 0; i < pendingExits_.size();) {
        if (pendingExits_[i].a.get() == c || pendingExits_[i].b.get() == c) {
            mine.push_back(std::move(pendingExits_[i]));
            // The next entry slides into place i, so i does not advance.
            pendingExits_.erase(pendingExits_.begin() + static_cast<long>(i));
        } else {
            ++i;
        }
    }
    Deliver(mine);
}

// The shape is rebuilt at the next Flush. Marking it dirty also keeps Place from taking its short
// cut, which would go on using the old shape.
void PhysicsWorld::ColliderChanged(Collider* c) {
    ColliderProxy* p = Access::proxy(*c);
    if (!p) return;
    p->shapeDirty = true;
    Queue(*p);
}

// Moves the controller's object at once, so what meets or queries it next need not wait for a
// sync. The capture keeps SyncCollider from doing the same move again. A controller not yet placed
// needs nothing, as Place reads the pose itself.
void PhysicsWorld::ControllerMoved(CharacterController* cc) {
    ColliderProxy* p = Access::proxy(*cc);
    if (!p || p->placement != Placement::Own) return;
    MoveOwnObject(*p);
    p->chain.Capture(cc->transform(), nullptr);
}

// Creates the Bullet body with an empty compound; its colliders join at the next Flush. The body
// enters the world only after ApplyBodySettings, so that its flags, mass and gravity are right
// when its pairs are first judged.
void PhysicsWorld::AddBody(Rigidbody* rb) {
    if (Access::proxy(*rb)) return;
    auto b = std::make_unique<BodyProxy>();
    b->rb = rb;
    b->transform = rb->transform();
    b->serial = nextSerial_++;
    b->index = bodies_.size();
    b->kinematic = rb->isKinematic();
    b->compound = std::make_unique<btCompoundShape>(true, 0);
    // The motion state is null: poses are carried by SyncBody and WriteBack instead. The inertia
    // given here is provisional and replaced by ApplyBodySettings.
    btRigidBody::btRigidBodyConstructionInfo info(b->kinematic ? 0.0f : rb->mass(), nullptr, b->compound.get(),
                                                  btVector3(0.4f, 0.4f, 0.4f) * rb->mass());
    b->body = std::make_unique<btRigidBody>(info);
    b->body->setUserPointer(b.get());
    b->body->setUserIndex(kBodyObject);
    // Otherwise Bullet would overwrite the body's gravity when it is added to the world, and
    // useGravity would have no effect.
    b->body->setFlags(b->body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    Transform* t = rb->transform();
    btTransform pose = ToBt(t->position(), t->rotation());
    b->body->setWorldTransform(pose);
    // With both poses equal, the first step sees no movement since a previous pose.
    b->body->setInterpolationWorldTransform(pose);
    // RemoveBody leaves the velocities in the Rigidbody, so a dynamic body taken out and put back
    // goes on as it was moving.
    b->body->setLinearVelocity(ToBt(Access::storedVelocity(*rb)));
    b->body->setAngularVelocity(ToBt(Access::storedAngularVelocity(*rb)));
    b->chain.Capture(t, nullptr);
    b->scale = t->lossyScale();
    BodyProxy* raw = b.get();
    Access::proxy(*rb) = raw;
    bodies_.push_back(std::move(b));
    ApplyBodySettings(*raw);
    AddBodyToWorld(*raw);
    // Colliders at or below the body may now move with it; Flush looks for them.
    raw->scanPending = true;
    QueueBody(*raw);
}

// Undoes AddBody: the velocities are saved, the members queued for a new place, and the body taken
// out of Bullet before its memory goes.
void PhysicsWorld::RemoveBody(Rigidbody* rb) {
    BodyProxy* b = Access::proxy(*rb);
    if (!b) return;
    Access::storedVelocity(*rb) = FromBt(b->body->getLinearVelocity());
    Access::storedAngularVelocity(*rb) = FromBt(b->body->getAngularVelocity());
    // Its colliders become static, or join a body further up. The compound goes with the body,
    // so its children are not taken out one by one; followers keep their objects in the world
    // and only change their flags when placed again.
    for (ColliderProxy* p : b->children) {
        p->placement = Placement::None;
        p->attached = nullptr;
        Queue(*p);
    }
    for (ColliderProxy* p : b->followers) {
        p->attached = nullptr;
        Queue(*p);
    }
    b->children.clear();
    b->followers.clear();
    // The pieces' objects hold pointers to this body, so they have to leave the world while it
    // still exists.
    DropBodyTriggers(*b);
    RemoveBodyFromWorld(*b);
    if (b->queued) EraseValue(dirtyBodies_, b);
    size_t i = b->index;
    // Holds the body and its compound until the function ends; the last entry of bodies_ takes
    // over the free slot.
    std::unique_ptr<BodyProxy> owned = std::move(bodies_[i]);
    if (i + 1 != bodies_.size()) {
        bodies_[i] = std::move(bodies_.back());
        bodies_[i]->index = i;
    }
    bodies_.pop_back();
    Access::proxy(*rb) = nullptr;
}

void PhysicsWorld::AddBodyToWorld(BodyProxy& b) {
    // A kinematic body without shapes of its own neither moves nor meets anything: keep it out
    // of the broad phase (its followers carry their own objects).
    if (b.inWorld || (b.kinematic && b.children.empty())) return;
    // The group bits do not select pairs, as PairFilter decides those.
    world_->addRigidBody(b.body.get(), static_cast<int>(b.layerBits), -1);
    b.inWorld = true;
    // Counts the dynamic bodies in the world, which lets SyncTransforms skip waking when there are
    // none.
    if (!b.kinematic) ++dynamicBodies_;
    Grow(b.body.get());
}

// Reads b.kinematic to keep the count right, so it must run before that flag is changed.
void PhysicsWorld::RemoveBodyFromWorld(BodyProxy& b) {
    if (!b.inWorld) return;
    world_->removeRigidBody(b.body.get());
    b.inWorld = false;
    if (!b.kinematic) --dynamicBodies_;
}

// Mass, gravity, constraints and the like take effect at once. Only a switch between kinematic and
// dynamic also requires the colliders to be placed again.
void PhysicsWorld::BodySettingsChanged(Rigidbody* rb) {
    BodyProxy* b = Access::proxy(*rb);
    if (!b) return;
    bool wasKinematic = b->kinematic;
    ApplyBodySettings(*b);
    if (b->kinematic == wasKinematic) return;
    // Mesh colliders may join or leave the body, and pairs are judged differently.
    std::vector<ColliderProxy*> members = b->children;
    members.insert(members.end(), b->followers.begin(), b->followers.end());
    for (ColliderProxy* p : members) Queue(*p);
}

// Copies the Rigidbody's settings into Bullet. If the body switches kind it leaves the world first
// and joins again at the end, since its pairs and the count of dynamic bodies depend on the kind.
void PhysicsWorld::ApplyBodySettings(BodyProxy& b) {
    const Rigidbody& r = *b.rb;
    btRigidBody* body = b.body.get();
    bool kinematic = r.isKinematic();
    bool switched = kinematic != b.kinematic;
    if (switched) RemoveBodyFromWorld(b);
    b.kinematic = kinematic;
    if (kinematic) {
        body->setCollisionFlags(body->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
        // Zero mass makes the body immovable for the solver. The old velocities are cleared too,
        // so that none of the former motion is left over.
        body->setMassProps(0.0f, btVector3(0, 0, 0));
        body->setLinearVelocity(btVector3(0, 0, 0));
        body->setAngularVelocity(btVector3(0, 0, 0));
        // A kinematic body must stay awake: asleep, it would neither push others nor keep its
        // trigger pairs going.
        body->forceActivationState(DISABLE_DEACTIVATION);
    } else {
        body->setCollisionFlags(body->getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
        float mass = r.mass();
        // The inertia of a solid ball of radius 1, 0.4 * m, stands in until there are shapes: a
        // mass of 10 gives 4 on each axis.
        btVector3 inertia(0.4f * mass, 0.4f * mass, 0.4f * mass);
        if (b.compound->getNumChildShapes() > 0) {
            b.compound->calculateLocalInertia(mass, inertia);
            // Bullet takes an inertia of zero to mean that the axis cannot turn, so a tiny or very
            // thin shape gets at least 1e-4 of its mass.
            for (int i = 0; i < 3; ++i) inertia[i] = std::max(inertia[i], 1e-4f * mass);
        }
        body->setMassProps(mass, inertia);
        // Has to be forced, because Bullet's ordinary setter refuses to leave DISABLE_DEACTIVATION
        // and the body would never sleep again.
        if (body->getActivationState() == DISABLE_DEACTIVATION) body->forceActivationState(ACTIVE_TAG);
        body->activate(true);
    }
    // Follows setMassProps, since Bullet turns the acceleration into a force with the mass it
    // holds at that moment.
    body->setGravity(r.useGravity() && !kinematic ? ToBt(gravity_) : btVector3(0, 0, 0));
    RigidbodyConstraints c = r.constraints();
    // Bullet multiplies movement by these factors: 0 freezes an axis, 1 leaves it free.
    auto free = [c](RigidbodyConstraints flag) { return HasFlag(c, flag) ? 0.0f : 1.0f; };
    body->setLinearFactor(btVector3(free(RigidbodyConstraints::FreezePositionX), free(RigidbodyConstraints::FreezePositionY),
                                    free(RigidbodyConstraints::FreezePositionZ)));
    body->setAngularFactor(btVector3(free(RigidbodyConstraints::FreezeRotationX), free(RigidbodyConstraints::FreezeRotationY),
                                     free(RigidbodyConstraints::FreezeRotationZ)));
    // Drag is applied by the step itself, with the usual 1 / (1 + drag dt) rule.
    body->setDamping(0.0f, 0.0f);
    body->setSleepingThresholds(0.05f, 0.05f);
    // setMassProps changes only the local inertia; this carries it over to the world-space tensor
    // that the solver uses.
    body->updateInertiaTensor();
    b.massDirty = false;
    if (switched) AddBodyToWorld(b);
}

// Makes a move of the body's transform count at once instead of at the next sync. Flush comes
// first so that the lists of children and followers are current. Compound children and trigger
// pieces go with the body, while followers have objects of their own and are moved one by one.
void PhysicsWorld::TeleportBody(Rigidbody* rb) {
    BodyProxy* b = Access::proxy(*rb);
    if (!b) return;
    Flush();
    SyncBody(*b);
    for (ColliderProxy* f : b->followers)
        if (!f->chain.Matches(f->collider->transform(), nullptr)) {
            MoveOwnObject(*f);
            f->chain.Capture(f->collider->transform(), nullptr);
        }
}

// ---- placement ---------------------------------------------------------------------------

// With few bodies or groups in the world, the walk up from a collider compares transforms with
// theirs instead of asking each object on the way for its components: thousands of colliders
// placed at once would otherwise pay a type check per component per level.
constexpr size_t kFewOwners = 16;

// Returns the nearest body at or above the collider, or null. Both ways of walking give the same
// answer: the long one skips a Rigidbody without a proxy, which is not in bodies_ either.
BodyProxy* PhysicsWorld::FindBody(const Collider* c) const {
    if (bodies_.empty()) return nullptr;
    if (bodies_.size() <= kFewOwners) {
        for (const Transform* t = c->transform(); t; t = t->parent())
            for (const auto& b : bodies_)
                if (b->transform == t) return b.get();
        return nullptr;
    }
    for (GameObject* go = c->gameObject(); go; go = go->ParentObject())
        if (auto* rb = go->GetComponent<Rigidbody>(); rb && Access::proxy(*rb)) return Access::proxy(*rb);
    return nullptr;
}

// Builds the Bullet shape for the current size and scale. The collider must be out of the world
// and out of any compound by now, because the old shape is freed straight away.
void PhysicsWorld::BuildShape(ColliderProxy& p, const Vector3& scale) {
    // Freed from the outside in: the scaled shape points at the tree, and the tree at the arrays.
    p.shape.reset();
    p.meshTree.reset();
    p.meshArrays.reset();
    Collider* c = p.collider;
    Vector3 s = glm::abs(scale);
    switch (c->type()) {
        case ColliderType::Box:
            p.shape = MakeBox(static_cast<BoxCollider*>(c)->size() * s * 0.5f);
            break;
        case ColliderType::Sphere: {
            // A sphere cannot be stretched, so the largest axis counts: radius 0.5 at scale (1, 2,
            // 3) becomes 1.5.
            float r = static_cast<SphereCollider*>(c)->radius() * std::max({s.x, s.y, s.z});
            p.shape = std::make_unique<btSphereShape>(std::max(r, 1e-4f));
            break;
        }
        case ColliderType::Capsule: {
            auto* cap = static_cast<CapsuleCollider*>(c);
            int axis = cap->direction();
            // The two axes across the capsule. For direction 1, scale (2, 3, 1), radius 0.5 and
            // height 2, across is 2, which gives radius 1, height 6 and so a cylinder of 4.
            float across = std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
            p.shape = MakeCapsule(cap->radius() * across, cap->height() * s[axis], axis);
            break;
        }
        case ColliderType::CharacterController: {
            auto* cc = static_cast<CharacterController*>(c);
            p.shape = MakeCapsule(cc->radius() * std::max(s.x, s.z), cc->height() * s.y, 1);
            break;
        }
        case ColliderType::Mesh: {
            auto* mesh = static_cast<MeshCollider*>(c);
            // Leaves the shape null; Place and SyncCollider treat such a collider as having
            // nothing to place.
            if (mesh->triangles().empty()) break;
            // Bullet's array keeps pointers instead of copies, so the vertices and indices are
            // held in the proxy and must not change size while the tree exists.
            p.meshVertices.clear();
            p.meshVertices.reserve(mesh->vertices().size() * 3);
            for (const Vector3& v : mesh->vertices()) p.meshVertices.insert(p.meshVertices.end(), {v.x, v.y, v.z});
            p.meshIndices = mesh->triangles();
            p.meshArrays = std::make_unique<btTriangleIndexVertexArray>(
                static_cast<int>(p.meshIndices.size() / 3), p.meshIndices.data(), static_cast<int>(3 * sizeof(int)),
                static_cast<int>(mesh->vertices().size()), p.meshVertices.data(), static_cast<int>(3 * sizeof(btScalar)));
            p.meshTree = std::make_unique<btBvhTriangleMeshShape>(p.meshArrays.get(), true, true);
            // Takes the signed scale, not the absolute one, so a mirrored mesh stays mirrored. The
            // tree itself is built from the unscaled vertices.
            p.shape = std::make_unique<btScaledBvhTriangleMeshShape>(p.meshTree.get(), ToBt(scale));
            break;
        }
    }
    if (p.shape) p.shape->setUserPointer(&p);
}

void PhysicsWorld::AddObject(btCollisionObject* object, uint32_t group) {
    world_->addCollisionObject(object, static_cast<int>(group), -1);
    // Only an object that has been added has a broad-phase box to measure.
    Grow(object);
}

// Gives a collider its place in Bullet. An object that can stay where it is just gets new flags
// and a new pose. Otherwise the collider is taken out, its shape rebuilt if needed, and then it
// joins the trigger pieces of its body, a group's piece or its body's compound, or gets an object
// of its own. Each way ends by capturing the transform chain up to whatever carries the collider.
void PhysicsWorld::Place(ColliderProxy& p) {
    Collider* c = p.collider;
    Transform* t = c->transform();
    // A collider that keeps its own object (a mesh trigger that starts or stops moving with a
    // body) stays in the broad phase and changes its flags: taking thousands of them out and
    // putting them back costs far more. Other triggers and static shapes go into a body's or a
    // group's pieces when there is one to take them.
    auto staysOwn = [&] {
        if (p.isController) return true;
        if (p.isMesh) return p.trigger || !FindBody(c);
        return !FindBody(c) && !FindGroup(c);
    };
    // The short cut needs shape, scale, layer and trigger state all unchanged, as the object's
    // existing pairs were judged by them.
    if (p.placement == Placement::Own && p.object && !p.shapeDirty && t->lossyScale() == p.scale &&
        c->gameObject()->layer() == p.layer && (!p.isController && c->isTrigger()) == p.trigger && staysOwn()) {
        BodyProxy* body = FindBody(c);
        // Moves the collider from the old body's followers to the new one's; either may be null.
        if (p.attached != body) {
            if (p.attached) EraseValue(p.attached->followers, &p);
            if (body) body->followers.push_back(&p);
            p.attached = body;
        }
        btCollisionObject* o = p.object.get();
        // What follows a body or is a controller counts as kinematic and stays awake. Everything
        // else is static and asleep, so two static objects cost the narrow phase nothing.
        const bool moving = body || p.isController;
        int flags = moving ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
        if (p.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
        o->setCollisionFlags(flags);
        btTransform pose = ColliderPose(p);
        o->setWorldTransform(pose);
        o->setInterpolationWorldTransform(pose);
        o->forceActivationState(moving ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
        world_->updateSingleAabb(o);
        Grow(o);
        if (!body) staticMoved_ = true;
        p.chain.Capture(t, nullptr);
        return;
    }
    // Comes before BuildShape, because until then Bullet may still be using the old shape.
    Unplace(p);
    p.layer = c->gameObject()->layer();
    p.trigger = !p.isController && c->isTrigger();
    Vector3 scale = t->lossyScale();
    if (p.shapeDirty || scale != p.scale) {
        BuildShape(p, scale);
        p.scale = scale;
        p.shapeDirty = false;
    }
    BodyProxy* body = FindBody(c);
    if (!p.shape) {   // an empty mesh: nothing to place, but keep watching the transform
        p.chain.Capture(t, nullptr);
        return;
    }
    // Bullet cannot simulate a triangle mesh as part of a dynamic body. Such a collider gets its
    // own kinematic object that follows the body, and the warning is given once per collider.
    bool dynamicMesh = p.isMesh && body && !body->kinematic;
    if (dynamicMesh && !p.trigger && !p.warnedMesh) {
        Log::Warning("The MeshCollider on \"" + c->name() +
                     "\" cannot move with a non-kinematic Rigidbody; it stays where its transform puts it");
        p.warnedMesh = true;
    }
    p.attached = body;
    GroupProxy* group = nullptr;
    // Controllers and meshes never join a group. With a body above, a trigger goes to the body's
    // own pieces and a solid collider to its compound; only without a body does a ColliderGroup
    // get its turn.
    if (!p.isController && !p.isMesh) group = body ? (p.trigger ? &BodyTriggers(*body) : nullptr) : FindGroup(c);
    if (group) {
        // Pose relative to the group, free of the group's scale, which is already part of the
        // shape.
        btTransform local = GroupPose(*group).inverse() * ColliderPose(p);
        GroupPiece& piece = PieceFor(*group, local, p.trigger);
        // Read before the shape is added: the present count is the index the new child receives.
        // From then on the piece's list and the compound must hold the same children in the same
        // order.
        p.childIndex = piece.compound->getNumChildShapes();
        piece.compound->addChildShape(local, p.shape.get());
        piece.children.push_back(&p);
        piece.dirty = true;
        // A child that only joins can be added to the layer bits as it is, so the piece need not
        // read all its children again.
        piece.joinedBits |= 1u << p.layer;
        p.group = group;
        p.piece = &piece;
        p.placement = Placement::Group;
        SetLoose(p, false);
        QueueGroup(*group);
        // The chain ends below the group, so moving a whole raft does not make each of its blocks
        // look moved; SyncGroup or SyncBody carries the pieces instead.
        p.chain.Capture(t, group->transform);
        return;
    }
    if (body && !p.isController && !p.trigger && !dynamicMesh) {
        Transform* bt = body->rb->transform();
        btTransform local = ToBt(bt->position(), bt->rotation()).inverse() * ColliderPose(p);
        body->compound->addChildShape(local, p.shape.get());
        body->children.push_back(&p);
        // The inertia depends on the shapes, so RefreshBody works it out once after all new
        // children have joined.
        body->massDirty = true;
        QueueBody(*body);
        p.placement = Placement::Compound;
        p.chain.Capture(t, bt);
        return;
    }
    // The object is kept when the collider is taken out, so placing it again costs no new
    // allocation.
    if (!p.object) p.object = std::make_unique<btCollisionObject>();
    btCollisionObject* o = p.object.get();
    o->setCollisionShape(p.shape.get());
    o->setUserPointer(&p);
    o->setUserIndex(kColliderObject);
    bool moving = body || p.isController;
    int flags = moving ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
    if (p.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    o->setCollisionFlags(flags);
    btTransform pose = ColliderPose(p);
    o->setWorldTransform(pose);
    o->setInterpolationWorldTransform(pose);
    o->forceActivationState(moving ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
    // Pairs are judged inside this call, so the user pointer, flags, layer and attached body all
    // have to be set by now.
    AddObject(o, 1u << p.layer);
    if (body) body->followers.push_back(&p);
    else staticMoved_ = true;   // a new static collider may appear under a sleeping body
    p.placement = Placement::Own;
    p.chain.Capture(t, nullptr);
}

// Takes a collider out of wherever Place put it. Shape and object stay with the proxy for reuse.
// Calling it for a collider without a place is harmless.
void PhysicsWorld::Unplace(ColliderProxy& p) {
    if (p.placement == Placement::Own) {
        world_->removeCollisionObject(p.object.get());
        if (p.attached) EraseValue(p.attached->followers, &p);
    } else if (p.placement == Placement::Compound) {
        BodyProxy* b = p.attached;
        b->compound->removeChildShape(p.shape.get());
        EraseValue(b->children, &p);
        b->massDirty = true;
        QueueBody(*b);
    } else if (p.placement == Placement::Group) {
        GroupProxy* g = p.group;
        GroupPiece& piece = *p.piece;
        // With four children and index 1 freed, Bullet moves child 3 into place 1; the lines below
        // do the same to the list and tell that collider its new index.
        int last = piece.compound->getNumChildShapes() - 1;
        // The last child takes the freed place, in the compound and in the list alike.
        piece.compound->removeChildShapeByIndex(p.childIndex);
        if (p.childIndex != last) {
            ColliderProxy* moved = piece.children[static_cast<size_t>(last)];
            piece.children[static_cast<size_t>(p.childIndex)] = moved;
            moved->childIndex = p.childIndex;
        }
        piece.children.pop_back();
        piece.dirty = true;
        // A layer may have left with this child and the box may shrink, neither of which can be
        // told without reading the remaining children.
        piece.reread = true;
        QueueGroup(*g);
        if (!g->body) staticMoved_ = true;
        SetLoose(p, true);
    }
    p.placement = Placement::None;
    p.attached = nullptr;
    p.group = nullptr;
    p.piece = nullptr;
    p.childIndex = -1;
}

// Brings a body up to date after colliders joined, left or moved in it: layers, membership in the
// world, bounds and mass.
void PhysicsWorld::RefreshBody(BodyProxy& b) {
    uint32_t bits = 0;
    for (ColliderProxy* p : b.children) bits |= 1u << p->layer;
    bool layersChanged = bits != b.layerBits;
    b.layerBits = bits;
    if (b.inWorld && (layersChanged || (b.kinematic && b.children.empty())))
        RemoveBodyFromWorld(b);   // the broad phase judged its pairs by the old layers
    // Also adds a kinematic body that has just received its first shape; it has no effect on a
    // body that is in the world, or on a kinematic one without shapes.
    AddBodyToWorld(b);
    // Before the mass, because Bullet estimates a compound's inertia from these bounds.
    b.compound->recalculateLocalAabb();
    if (b.massDirty) ApplyBodySettings(b);
    if (b.inWorld) {
        // A body just put back may have moved while it was out.
        if (b.kinematic) b.body->setWorldTransform(ToBt(b.rb->transform()->position(), b.rb->transform()->rotation()));
        world_->updateSingleAabb(b.body.get());
        // Its balance may have changed, so a sleeping body has to look again.
        if (!b.kinematic) b.body->activate(true);
    }
}

// Carries out all queued changes. Colliders go first, so each body and group is refreshed once
// after all its members are in place, however many there were. The loop runs until the three lists
// are empty, because each stage may queue more work.
void PhysicsWorld::Flush() {
    while (!dirty_.empty() || !dirtyBodies_.empty() || !dirtyGroups_.empty()) {
        for (size_t i = 0; i < dirtyBodies_.size(); ++i)
            if (BodyProxy* b = dirtyBodies_[i]; b->scanPending) {
                b->scanPending = false;
                // Colliders that joined before the body did were placed without it; each one below
                // gets to choose again.
                for (Collider* c : b->rb->gameObject()->GetComponentsInChildren<Collider>(true))
                    if (ColliderProxy* p = Access::proxy(*c)) Queue(*p);
            }
        std::vector<ColliderProxy*> list;
        // Swapped out so that Place may queue more without disturbing this walk. The flag is
        // cleared before the call for the same reason: a proxy queued again must not be lost.
        list.swap(dirty_);
        for (ColliderProxy* p : list) {
            p->queued = false;
            Place(*p);
        }
        std::vector<BodyProxy*> bodies;
        bodies.swap(dirtyBodies_);
        for (BodyProxy* b : bodies) {
            b->queued = false;
            RefreshBody(*b);
        }
        std::vector<GroupProxy*> groups;
        groups.swap(dirtyGroups_);
        for (GroupProxy* g : groups) {
            g->queued = false;
            RefreshGroup(*g);
        }
    }
}

void PhysicsWorld::PlaceQueuedColliders() {
    // A body that still has to look for its colliders would queue them again and place them a
    // second time: let it look first (once; the bodies' own updates wait as usual).
    for (const BodyProxy* b : dirtyBodies_)
        if (b->scanPending) {
            Flush();
            return;
        }
    // Bodies and groups that take in a collider here stay queued, so their bounds, layers and
    // masses are refreshed once at the next Flush.
    std::vector<ColliderProxy*> list;
    list.swap(dirty_);
    for (ColliderProxy* p : list) {
        p->queued = false;
        Place(*p);
    }
}

// ---- following transforms ----------------------------------------------------------------

void PhysicsWorld::MoveOwnObject(ColliderProxy& p) {
    // Only for a collider whose own object is in the world. The chain is not captured here;
    // callers do that, or the next sync repeats the move.
    btCollisionObject* o = p.object.get();
    o->setWorldTransform(ColliderPose(p));
    world_->updateSingleAabb(o);
    Grow(o);
    // A moved static collider may have been holding something up. Followers and controllers are
    // not counted as such support.
    if (!p.attached && !p.isController) staticMoved_ = true;
}

// A collider in a body's compound keeps no index, unlike one in a group, so its shape has to be
// searched for.
void PhysicsWorld::UpdateCompoundChild(ColliderProxy& p) {
    BodyProxy* b = p.attached;
    Transform* bt = b->rb->transform();
    btTransform local = ToBt(bt->position(), bt->rotation()).inverse() * ColliderPose(p);
    for (int i = 0; i < b->compound->getNumChildShapes(); ++i)
        if (b->compound->getChildShape(i) == p.shape.get()) {
            b->compound->updateChildTransform(i, local, true);
            break;
        }
    b->massDirty = true;
    QueueBody(*b);
}

// Compares a collider with the state last captured and carries over what changed, by the cheapest
// means that will do. Returns whether anything was updated.
bool PhysicsWorld::SyncCollider(ColliderProxy& p) {
    Transform* t = p.collider->transform();
    // Must be the same end of the chain that Place used for this kind of placement, or the lengths
    // would never match.
    const Transform* stop = p.placement == Placement::Compound ? p.attached->rb->transform()
                            : p.placement == Placement::Group  ? p.group->transform
                                                               : nullptr;
    int layer = p.collider->gameObject()->layer();
    if (p.chain.Matches(t, stop) && layer == p.layer) return false;
    if (p.placement == Placement::None && !p.shape && layer == p.layer) {   // an empty mesh
        p.chain.Capture(t, nullptr);
        return false;
    }
    // A new parent may bring a new rigid body, a new scale a new shape, a new layer new pairs.
    if (layer != p.layer || !p.chain.SameParents(t, stop) || t->lossyScale() != p.scale) {
        Place(p);
        // Place has captured a fresh chain, perhaps with another end, so this one must not be
        // captured on top of it.
        return true;
    }
    if (p.placement == Placement::Own) MoveOwnObject(p);
    else if (p.placement == Placement::Compound) UpdateCompoundChild(p);
    else if (p.placement == Placement::Group) UpdateGroupChild(p);
    p.chain.Capture(t, stop);
    return true;
}

// Carries a transform moved from outside into the body. After a step WriteBack captures the chain,
// so the body's own movement does not come back here.
void PhysicsWorld::SyncBody(BodyProxy& b) {
    Transform* t = b.rb->transform();
    if (b.chain.Matches(t, nullptr)) return;
    Vector3 scale = t->lossyScale();
    // The chains of the compound's children stop short of the body, so they cannot see its scale
    // change; their shapes are marked for rebuilding here.
    if (scale != b.scale) {
        b.scale = scale;
        for (ColliderProxy* p : b.children) {
            p->shapeDirty = true;
            Queue(*p);
        }
    }
    btTransform pose = ToBt(t->position(), t->rotation());
    b.body->setWorldTransform(pose);
    // A kinematic body keeps its previous pose for interpolation, so the step derives the
    // velocity it pushes others with; a teleported dynamic body starts afresh.
    if (!b.kinematic) {
        b.body->setInterpolationWorldTransform(pose);
        b.body->activate(true);
    }
    if (b.inWorld) {
        world_->updateSingleAabb(b.body.get());
        Grow(b.body.get());
    }
    if (b.triggers) MovePieces(*b.triggers);
    // The moved body may have supported others, so it counts like a moved static collider.
    staticMoved_ = true;
    b.chain.Capture(t, nullptr);
}

// Brings Bullet in line with the transforms. Queued changes go first, then bodies and groups as
// wholes, then single colliders that moved against what carries them; the second Flush carries out
// whatever this queued.
void PhysicsWorld::SyncTransforms() {
    Flush();
    for (auto& b : bodies_) SyncBody(*b);
    for (auto& g : groups_) SyncGroup(*g);
    // Syncing may move a collider into a group or out of one: walk copies of the lists.
    std::vector<ColliderProxy*> visit = loose_;
    for (ColliderProxy* p : visit) {
        // Has to come before the sync, so that a changed mesh is taken up in the same pass.
        if (p->isMesh) static_cast<MeshCollider*>(p->collider)->RefreshFromSharedMesh();
        SyncCollider(*p);
    }
    for (auto& g : groups_) {
        // Nothing below a group's transform changed since the last look: its children still
        // sit where they were.
        if (g->descendants == g->transform->descendantsVersion()) continue;
        visit.clear();
        for (auto& piece : g->pieces) visit.insert(visit.end(), piece->children.begin(), piece->children.end());
        for (ColliderProxy* p : visit)
            if (p->placement == Placement::Group) SyncCollider(*p);
    }
    for (auto& g : groups_) g->descendants = g->transform->descendantsVersion();
    for (auto& b : bodies_) {
        GroupProxy* g = b->triggers.get();
        if (!g || g->descendants == g->transform->descendantsVersion()) continue;
        visit.clear();
        for (auto& piece : g->pieces) visit.insert(visit.end(), piece->children.begin(), piece->children.end());
        for (ColliderProxy* p : visit)
            if (p->placement == Placement::Group) SyncCollider(*p);
        g->descendants = g->transform->descendantsVersion();
    }
    Flush();
    // Waking waits until everything has moved, so many moved colliders cause one walk over the
    // bodies.
    if (staticMoved_ && dynamicBodies_ > 0) WakeDynamicBodies();
    staticMoved_ = false;
}

// Queued changes are always applied before a query. Transforms moved since the last step are taken
// up only with autoSyncTransforms; otherwise a query sees them where they were last synced.
void PhysicsWorld::PrepareQuery() {
    if (autoSyncTransforms) SyncTransforms();
    else Flush();
}

// Carries the result of a step from Bullet to the transforms. Kinematic bodies are skipped, as
// their transforms lead, and sleeping ones have not moved.
void PhysicsWorld::WriteBack() {
    for (auto& bp : bodies_) {
        BodyProxy& b = *bp;
        if (b.kinematic || !b.inWorld || !b.body->isActive()) continue;
        Transform* t = b.rb->transform();
        const btTransform& pose = b.body->getWorldTransform();
        if (!IsFinite(pose)) {
            Log::Warning("The Rigidbody on \"" + b.rb->name() + "\" left the world with a non-finite pose; it was put back");
            // The transform still holds the pose from before the step, so it is the place to
            // return to; the velocities are cleared because they may be broken too.
            btTransform back = ToBt(t->position(), t->rotation());
            b.body->setWorldTransform(back);
            b.body->setInterpolationWorldTransform(back);
            b.body->setLinearVelocity(btVector3(0, 0, 0));
            b.body->setAngularVelocity(btVector3(0, 0, 0));
            continue;
        }
        t->SetPositionAndRotation(FromBt(pose.getOrigin()), FromBt(pose.getRotation()));
        // Captured after the write, so the next SyncBody does not take this change for a teleport
        // and wake the body.
        b.chain.Capture(t, nullptr);
        // The step judged the body's box before moving it: queries until the next step need the
        // box where the body now is.
        world_->updateSingleAabb(b.body.get());
        Grow(b.body.get());
        if (b.triggers) MovePieces(*b.triggers);
        // Followers have objects of their own that Bullet does not move with the body. Capturing
        // their chains as well keeps the next sync from moving them twice.
        for (ColliderProxy* f : b.followers) {
            MoveOwnObject(*f);
            f->chain.Capture(f->collider->transform(), nullptr);
        }
    }
}

// ---- the step ----------------------------------------------------------------------------

void PhysicsWorld::Simulate(float dt) {
    if (!std::isfinite(dt) || dt < 0) {
        Log::Warning("Physics.Simulate needs a finite step of zero or more seconds; the step was skipped");
        return;
    }
    // A step of zero moves nothing and also raises no stay events.
    if (dt == 0) return;
    // The callbacks run inside GatherContacts, and a nested step would replace the lists that the
    // outer one is still working through.
    if (stepping_) {
        Log::Warning("Physics.Simulate was called from inside a physics callback; the step was skipped");
        return;
    }
    stepping_ = true;
    // Clears the flag on every way out, an exception included; otherwise all later steps would be
    // skipped.
    struct Done {
        bool& flag;
        ~Done() { flag = false; }
    } done{stepping_};

    SyncTransforms();
    for (auto& bp : bodies_) {
        BodyProxy& b = *bp;
        if (!b.inWorld) continue;
        btRigidBody* body = b.body.get();
        // Kept from before drag and solver, because the impact itself changes the velocity and a
        // collision should report how fast the two met.
        b.preStepVelocity = FromBt(body->getLinearVelocity());
        if (b.kinematic || !body->isActive()) continue;
        const Rigidbody& r = *b.rb;
        // Dividing never turns the velocity around, however large the drag. With drag 1 and a step
        // of 0.02, 10 becomes 10 / 1.02, about 9.8.
        if (r.drag() > 0) body->setLinearVelocity(body->getLinearVelocity() / (1.0f + r.drag() * dt));
        if (r.angularDrag() > 0) body->setAngularVelocity(body->getAngularVelocity() / (1.0f + r.angularDrag() * dt));
    }
    // NearCallback fills this list during the step, so it has to be emptied just before.
    triggerTouches_.clear();
    // With zero substeps Bullet takes exactly one step of dt, with no time left over and no
    // interpolated poses.
    world_->stepSimulation(dt, 0, dt);
    WriteBack();
    // Raised before the contacts are gathered: a pair whose lastStep equals the new count was seen
    // in this step.
    ++stepCount_;
    GatherContacts();
}

// Turns this step's contacts and trigger touches into events. Touching pairs are collected by
// collider, compared with pairs_ to tell enter from stay, and pairs not seen again end with an
// exit. Events are all built before the first callback runs, since callbacks may add and remove
// colliders.
void PhysicsWorld::GatherContacts() {
    // One touching pair of colliders. Two compounds share a manifold among many pairs, and one
    // pair may have several points, so the points are merged here by key.
    struct Current {
        ColliderProxy* a = nullptr;   // the lower serial
        ColliderProxy* b = nullptr;
        bool trigger = false;
        std::shared_ptr<ContactData> contact;
    };
    // Pairs as they come from the manifolds, then sorted by key and merged: a map node per
    // pair per step costs more than the pairs themselves on a large raft.
    std::unordered_map<uint64_t, Current> current;
    const int manifolds = dispatcher_->getNumManifolds();
    for (int m = 0; m < manifolds; ++m) {
        btPersistentManifold* manifold = dispatcher_->getManifoldByIndexInternal(m);
        int n = manifold->getNumContacts();
        if (n == 0) continue;
        const btCollisionObject* o0 = manifold->getBody0();
        const btCollisionObject* o1 = manifold->getBody1();
        if (!PairAllowed(o0, o1)) continue;   // a pair the layers no longer allow keeps its old points
        for (int j = 0; j < n; ++j) {
            const btManifoldPoint& pt = manifold->getContactPoint(j);
            // For a compound the index names the child. For a lone mesh it is a triangle, which
            // does no harm because Resolve does not read it there.
            ColliderProxy* c0 = Resolve(o0, pt.m_index0);
            ColliderProxy* c1 = Resolve(o1, pt.m_index1);
            if (!c0 || !c1 || c0 == c1) continue;
            if (c0->attached && c0->attached == c1->attached && !c0->isController && !c1->isController) continue;
            // PairAllowed looked at all layers of a compound together; here the two colliders that
            // really touch are judged.
            if (!LayersCollide(1u << c0->layer, 1u << c1->layer)) continue;
            bool trigger = c0->trigger || c1->trigger;
            // Positive while there is a gap, negative when they overlap. At 0.003 a collision goes
            // on, but a trigger does not count as touched.
            float d = pt.getDistance();
            if (trigger) {
                if (d > kTouch) continue;
            } else {
                // Contacts need a dynamic body on one side, which Bullet's object pair alone does
                // not show for a single collider.
                bool dynamic = (c0->attached && !c0->attached->kinematic) || (c1->attached && !c1->attached->kinematic);
                if (!dynamic || d > kCollisionSlop) continue;
            }
            uint64_t key = PairKey(c0->serial, c1->serial);
            Current& cur = current[key];
            // Bullet may list a pair either way round. With the lower serial always as a, normals
            // and velocities keep their meaning from one step to the next.
            bool c0IsA = c0->serial < c1->serial;
            if (!cur.a) {
                cur.a = c0IsA ? c0 : c1;
                cur.b = c0IsA ? c1 : c0;
                cur.trigger = trigger;
            }
            if (trigger) continue;
            if (!cur.contact) {
                cur.contact = std::make_shared<ContactData>();
                auto velocity = [](const ColliderProxy* p) {
                    if (!p->attached) return Vector3(0.0f);
                    // A kinematic body's velocity is derived by Bullet within the step, so it is
                    // read afterwards; a dynamic one gives its speed from before the impact.
                    return p->attached->kinematic ? FromBt(p->attached->body->getLinearVelocity()) : p->attached->preStepVelocity;
                };
                // The motion of b as seen from a: with a at rest and b falling at 5, this is (0,
                // -5, 0). DeliverSide turns the sign for b.
                cur.contact->relativeVelocity = velocity(cur.b) - velocity(cur.a);
            }
            // The manifold's normal lies on body 1 and points at body 0.
            Vector3 normal = FromBt(pt.m_normalWorldOnB);
            // After this the normal points at a, whichever side Bullet called body 0.
            if (!c0IsA) normal = -normal;
            Vector3 point = (FromBt(pt.m_positionWorldOnA) + FromBt(pt.m_positionWorldOnB)) * 0.5f;
            cur.contact->points.push_back({point, normal, d});
            // Adds up the impulses along the normals only; friction is not part of it.
            cur.contact->impulse += normal * pt.m_appliedImpulse;
        }
    }


    // The trigger pairs the overlap test found; each collider pair comes from one object pair, once.
    touchList_.clear();
    // Taken by value, because the swap below puts the lower serial first in these copies only.
    for (auto [c0, c1] : triggerTouches_) {
        if (!c0 || !c1 || c0 == c1) continue;
        // The same two exclusions as for the manifolds, since the overlap test filters nothing
        // beyond the object pair.
        if (c0->attached && c0->attached == c1->attached && !c0->isController && !c1->isController) continue;
        if (!LayersCollide(1u << c0->layer, 1u << c1->layer)) continue;
        if (c1->serial < c0->serial) std::swap(c0, c1);
        touchList_.push_back({PairKey(c0->serial, c1->serial), c0, c1});
    }

    std::vector<Event> events;
    events.reserve(current.size() + touchList_.size() + 16);
    auto ref = [](ColliderProxy* p) { return Ref<Collider>(p->collider); };
    auto bodyOf = [](ColliderProxy* p) { return Ref<Rigidbody>(p->attached ? p->attached->rb : nullptr); };
    // Compares one touching pair with the remembered state: an unknown pair enters, a known one
    // stays. Both cases stamp lastStep, which keeps the pair from being ended below.
    auto visit = [&](uint64_t key, ColliderProxy* a, ColliderProxy* b, bool trigger, std::shared_ptr<ContactData> contact) {
        auto it = pairs_.find(key);
        EventKind enter = trigger ? EventKind::TriggerEnter : EventKind::CollisionEnter;
        EventKind stay = trigger ? EventKind::TriggerStay : EventKind::CollisionStay;
        if (it != pairs_.end() && it->second.trigger != trigger) {
            // A collider turned into a trigger or back: the old kind of contact ends.
            PairState& old = it->second;
            events.push_back({key, old.trigger ? EventKind::TriggerExit : EventKind::CollisionExit, 0, old.a, old.b,
                              old.bodyA, old.bodyB, nullptr});
            pairs_.erase(it);
            // Counts ended pairs, so that delivery can tell whether callbacks have ended any
            // since.
            ++pairsEnded_;
            it = pairs_.end();
        }
        if (it == pairs_.end()) {
            // The token is unique to this spell of touching. If the pair ends and begins again
            // under the same key, events of the old spell no longer match.
            PairState st{ref(a), ref(b), bodyOf(a), bodyOf(b), trigger, nextToken_++, stepCount_};
            events.push_back({key, enter, st.token, st.a, st.b, st.bodyA, st.bodyB, std::move(contact)});
            pairs_.emplace(key, std::move(st));
            return;
        }
        PairState& st = it->second;
        st.lastStep = stepCount_;
        // The colliders may have changed bodies while touching, and an exit later reports the
        // bodies seen last.
        st.bodyA = bodyOf(a);
        st.bodyB = bodyOf(b);
        events.push_back({key, stay, st.token, st.a, st.b, st.bodyA, st.bodyB, std::move(contact)});
    };
    for (auto& [key, cur] : current) visit(key, cur.a, cur.b, cur.trigger, std::move(cur.contact));
    for (const Touch& t : touchList_) visit(t.key, t.a, t.b, true, nullptr);
    // Whatever was not stamped in this step has come apart.
    for (auto it = pairs_.begin(); it != pairs_.end();) {
        if (it->second.lastStep == stepCount_) {
            ++it;
            continue;
        }
        PairState& st = it->second;
        events.push_back({it->first, st.trigger ? EventKind::TriggerExit : EventKind::CollisionExit, 0, st.a, st.b, st.bodyA,
                          st.bodyB, nullptr});
        it = pairs_.erase(it);
        ++pairsEnded_;
    }
    // Pairs in the order their colliders joined the world; an exit before an enter of one pair.
    order_.resize(events.size());
    // The index is the second sort key, so events of one pair keep the order in which they were
    // built: the exit of the old kind before the enter of the new.
    for (uint32_t i = 0; i < order_.size(); ++i) order_[i] = {events[i].key, i};
    std::sort(order_.begin(), order_.end());

    std::vector<Event> pending;
    // Swapped out, because callbacks may disable colliders and so add exits, which then wait for
    // the next step.
    pending.swap(pendingExits_);
    Deliver(pending);
    const uint64_t ended = pairsEnded_;
    // As long as no pair has ended since the count was taken, DeliverOne is told to skip its
    // lookup, which saves a search for each event.
    for (auto [key, i] : order_) DeliverOne(events[i], pairsEnded_ == ended);
}

// Removes every pair that involves the collider with this serial and returns their exits, sorted
// by key so that the order does not depend on the container. Each call looks at all pairs.
std::vector<PhysicsWorld::Event> PhysicsWorld::TakePairsOf(uint32_t serial) {
    std::vector<Event> exits;
    for (auto it = pairs_.begin(); it != pairs_.end();) {
        uint32_t a = static_cast<uint32_t>(it->first >> 32), b = static_cast<uint32_t>(it->first);
        if (a != serial && b != serial) {
            ++it;
            continue;
        }
        PairState& s = it->second;
        // Exits carry token 0, as only enter and stay events are checked against the living pair.
        exits.push_back({it->first, s.trigger ? EventKind::TriggerExit : EventKind::CollisionExit, 0, s.a, s.b, s.bodyA,
                         s.bodyB, nullptr});
        it = pairs_.erase(it);
        ++pairsEnded_;
    }
    std::sort(exits.begin(), exits.end(), [](const Event& x, const Event& y) { return x.key < y.key; });
    return exits;
}

// ---- delivering callbacks ----------------------------------------------------------------

void PhysicsWorld::Deliver(std::vector<Event>& events) {
    // Callers pass a list of their own, so callbacks that change pendingExits_ or pairs_ cannot
    // disturb this walk.
    for (const Event& e : events) DeliverOne(e);
}

// Tells both colliders of a pair, a first. With settled set, the caller vouches that the pair
// needs no check against pairs_.
void PhysicsWorld::DeliverOne(const Event& e, bool settled) {
    bool ongoing = e.kind == EventKind::TriggerEnter || e.kind == EventKind::TriggerStay ||
                   e.kind == EventKind::CollisionEnter || e.kind == EventKind::CollisionStay;
    if (ongoing && !settled) {
        // An earlier callback may have ended this pair already (its exit then follows).
        auto it = pairs_.find(e.key);
        // Another token means that the pair ended and began again; this event belongs to the
        // earlier spell.
        if (it == pairs_.end() || it->second.token != e.token) return;
    }
    Collider* a = e.a.get();
    Collider* b = e.b.get();
    if (!a || !b) return;
    DeliverSide(a, b, e.bodyA.get(), e.bodyB.get(), e.kind, e.contact.get(), false);
    // Read again through the handles, because a's callbacks may have destroyed either collider.
    a = e.a.get();
    b = e.b.get();
    if (!a || !b) return;
    DeliverSide(b, a, e.bodyB.get(), e.bodyA.get(), e.kind, e.contact.get(), true);
}

// Tells whether any component on the collider's object or its body's object takes this kind of
// event. The answer for all kinds is kept as bits in the proxy, so a lasting pair costs a
// comparison instead of a walk over components.
bool PhysicsWorld::Listens(Collider* self, Rigidbody* selfBody, EventKind kind) {
    GameObject* objects[2] = {self->gameObject(), selfBody ? selfBody->gameObject() : nullptr};
    auto mask = [&] {
        // One bit per kind up to CollisionExit, which has to stay the last; a uint8_t has room for
        // eight.
        uint8_t bits = 0;
        for (const GameObject* go : objects)
            if (go)
                for (const auto& c : go->components())
                    for (int k = 0; k <= static_cast<int>(EventKind::CollisionExit); ++k)
                        if (Access::Listens(*c, static_cast<EventKind>(k))) bits |= uint8_t(1u << k);
        return bits;
    };
    const uint8_t bit = uint8_t(1u << static_cast<int>(kind));
    ColliderProxy* p = Access::proxy(*self);
    // RemoveCollider clears the proxy before it delivers the exits, so here there is nowhere to
    // keep the answer and it is worked out each time.
    if (!p) return (mask() & bit) != 0;
    // Components come and go only with a change of the hierarchy's version.
    const uint64_t version = Runtime::Get().hierarchyVersion();
    if (p->listensAt != version || p->listensBody != selfBody) {
        p->listens = mask();
        p->listensAt = version;
        p->listensBody = selfBody;
    }
    return (p->listens & bit) != 0;
}

// Runs the callbacks of one side: the components on the collider's object, then those on its
// body's object. With flip set, the contact data, stored as a sees it, is turned round for b.
void PhysicsWorld::DeliverSide(Collider* self, Collider* other, Rigidbody* selfBody, Rigidbody* otherBody, EventKind kind,
                               const ContactData* contact, bool flip) {
    // Most pairs touch objects where no component takes this callback: a resource drifting over
    // the raft's blocks stays in dozens of trigger pairs every step.
    if (!Listens(self, selfBody, kind)) return;
    Ref<Collider> otherRef(other);
    GameObject* objects[2] = {self->gameObject(), selfBody ? selfBody->gameObject() : nullptr};
    // A body on the collider's own object would otherwise have each callback run twice.
    if (objects[1] == objects[0]) objects[1] = nullptr;

    bool collision = kind == EventKind::CollisionEnter || kind == EventKind::CollisionStay || kind == EventKind::CollisionExit;
    // Filled once and shared by all receivers. Exits come without contact data and so without
    // points, impulse or velocity.
    Collision info;
    if (collision) {
        Access::SetOther(info, other, otherBody);
        if (contact) {
            // If a sees a relative velocity of (0, -5, 0), b sees (0, 5, 0); impulse and normals
            // turn the same way, while the points stay.
            float s = flip ? -1.0f : 1.0f;
            info.relativeVelocity = contact->relativeVelocity * s;
            info.impulse = contact->impulse * s;
            info.contacts.reserve(contact->points.size());
            for (const auto& p : contact->points) {
                ContactPoint cp;
                cp.point = p.point;
                cp.normal = p.normal * s;
                cp.separation = p.separation;
                Access::SetColliders(cp, self, other);
                info.contacts.push_back(cp);
            }
        }
    }

    Ref<GameObject> targets[2] = {Ref<GameObject>(objects[0]), Ref<GameObject>(objects[1])};
    for (Ref<GameObject>& target : targets) {
        GameObject* go = target.get();
        if (!go || !go->activeInHierarchy() || go->isBeingDestroyed()) continue;
        // Handles to the receivers first: a callback may add or remove components.
        constexpr size_t kInline = 12;
        Ref<Component> inlineRefs[kInline];
        std::vector<Ref<Component>> moreRefs;
        size_t count = 0;
        for (const auto& c : go->components()) {
            if (c.get() == go->transform() || !Access::Listens(*c, kind)) continue;
            if (count < kInline) inlineRefs[count] = c.get();
            else moreRefs.emplace_back(c.get());
            ++count;
        }
        for (size_t i = 0; i < count; ++i) {
            Ref<Component>& ref = i < kInline ? inlineRefs[i] : moreRefs[i - kInline];
            Component* c = ref.get();
            Collider* o = otherRef.get();
            // Checked again before each callback, since the previous one may have destroyed or
            // disabled something. A lost target or other collider ends this object's turn, a lost
            // component only its own. The handle is tested before go is used.
            if (!o || !target || !go->activeInHierarchy() || go->isBeingDestroyed()) break;
            if (!c || c->isBeingDestroyed()) continue;
            switch (kind) {
                case EventKind::TriggerEnter: Guarded(c, "OnTriggerEnter", [&] { c->OnTriggerEnter(o); }); break;
                case EventKind::TriggerStay: Guarded(c, "OnTriggerStay", [&] { c->OnTriggerStay(o); }); break;
                case EventKind::TriggerExit: Guarded(c, "OnTriggerExit", [&] { c->OnTriggerExit(o); }); break;
                case EventKind::CollisionEnter: Guarded(c, "OnCollisionEnter", [&] { c->OnCollisionEnter(info); }); break;
                case EventKind::CollisionStay:
                    // This event goes only to components that implement CollisionStayReceiver; the
                    // other kinds are called on Component itself.
                    if (auto* r = dynamic_cast<CollisionStayReceiver*>(c))
                        Guarded(c, "OnCollisionStay", [&] { r->OnCollisionStay(info); });
                    break;
                case EventKind::CollisionExit: Guarded(c, "OnCollisionExit", [&] { c->OnCollisionExit(info); }); break;
            }
        }
    }
}

// Counts for diagnostics. Groups are the ColliderGroups only; the trigger pieces of bodies show up
// in worldObjects alone. A collider counts as a trigger by its state at the last placement.
PhysicsCensus PhysicsWorld::Census() const {
    PhysicsCensus c;
    c.bodies = bodies_.size();
    c.colliders = colliders_.size();
    for (const auto& p : colliders_)
        if (p && p->trigger) ++c.triggers;
    c.groups = groups_.size();
    c.worldObjects = size_t(world_->getNumCollisionObjects());
    c.pairs = pairs_.size();
    return c;
}

// Puts the world back to its defaults. Open pairs are forgotten without exit callbacks, and so are
// exits still waiting.
void PhysicsWorld::OnReset() {
    pairs_.clear();
    ++pairsEnded_;
    pendingExits_.clear();
    Flush();
    gravity_ = Vector3(0, -9.81f, 0);
    world_->setGravity(ToBt(gravity_));
    bool matrixWasSet = false;
    for (auto& m : collideMask) {
        // Placing everything again is expensive, so it is done only if some mask really differed
        // from the default.
        matrixWasSet = matrixWasSet || m != 0xFFFFFFFFu;
        m = 0xFFFFFFFFu;
    }
    if (matrixWasSet) LayerMatrixChanged();
    queriesHitTriggers = true;
    autoSyncTransforms = false;
    // Only with an empty world: objects that stay are not measured again here, and a smaller
    // extent could make ReachFrom fall short of them.
    if (colliders_.empty() && bodies_.empty()) extent_ = 1.0f;
    Flush();
}

}  // namespace engine::physics_detail

namespace engine::physics_detail {

// ---- collider groups ---------------------------------------------------------------------

GroupProxy* PhysicsWorld::FindGroup(const Collider* c) const {
    // Finds the nearest group at or above the collider, by the same two ways as FindBody.
    if (groups_.empty()) return nullptr;
    if (groups_.size() <= kFewOwners) {
        for (const Transform* t = c->transform(); t; t = t->parent())
            for (const auto& g : groups_)
                if (g->transform == t) return g.get();
        return nullptr;
    }
    for (GameObject* go = c->gameObject(); go; go = go->ParentObject())
        if (auto* g = go->GetComponent<ColliderGroup>(); g && Access::proxy(*g)) return Access::proxy(*g);
    return nullptr;
}

// Position and rotation only: each child's shape already contains its full scale, so applying the
// group's here would count it twice.
btTransform PhysicsWorld::GroupPose(const GroupProxy& g) {
    const Transform* t = g.transform;
    return ToBt(t->position(), t->rotation());
}

void PhysicsWorld::QueueGroup(GroupProxy& g) {
    if (g.queued) return;
    g.queued = true;
    dirtyGroups_.push_back(&g);
}

// Returns the piece for the cell that a child's local position falls into, and creates it if
// needed. Triggers get pieces of their own, because the flag that turns off contact response holds
// for a whole object. A new piece joins the world in RefreshGroup, once it has children.
GroupPiece& PhysicsWorld::PieceFor(GroupProxy& g, const btTransform& local, bool trigger) {
    // Eight metres: a few dozen building blocks with their trimmings. A floating raft moves every
    // piece each frame, so fewer, larger pieces cost less; the pieces' bounds trees keep queries
    // into a large piece cheap.
    constexpr float kCell = 8.0f;
    // Bit 0 tells trigger from solid, then come 21 bits per axis, 64 in all. A local position of
    // (-3, 0, 17) lies in cells -1, 0 and 2, stored as 1048575, 1048576 and 1048578.
    uint64_t key = trigger ? 1 : 0;
    for (int i = 0; i < 3; ++i) {
        float cell = std::floor(local.getOrigin()[i] / kCell);
        // Keeps the shifted number within 21 bits, 0 to 2097151, so it cannot spill into the next
        // axis. Anything further out shares the outermost cell.
        cell = std::clamp(cell, -1048576.0f, 1048575.0f);
        key |= uint64_t(int64_t(cell) + 1048576) << (1 + 21 * i);
    }
    // Finds or reserves the entry with one lookup; the null is replaced before the function
    // returns.
    auto [it, added] = g.pieceAt.try_emplace(key, nullptr);
    if (!added) return *it->second;
    auto piece = std::make_unique<GroupPiece>();
    piece->trigger = trigger;
    piece->compound = std::make_unique<btCompoundShape>(true, 0);
    piece->object = std::make_unique<btCollisionObject>();
    piece->object->setCollisionShape(piece->compound.get());
    // The address stays valid when g.pieces grows, since the vector holds pointers to the pieces.
    piece->object->setUserPointer(piece.get());
    piece->object->setUserIndex(kGroupObject);
    piece->body = g.body;
    // A body's pieces move with it every step: they stay awake, as a kinematic object does.
    int flags = g.body ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
    if (trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    piece->object->setCollisionFlags(flags);
    piece->object->forceActivationState(g.body ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
    it->second = piece.get();
    g.pieces.push_back(std::move(piece));
    return *it->second;
}

// Registers a group. Nothing moves yet: the queued colliders find the group at the next Flush, by
// which time it is in groups_.
void PhysicsWorld::AddGroup(ColliderGroup* group) {
    if (Access::proxy(*group)) return;
    auto g = std::make_unique<GroupProxy>();
    g->group = group;
    g->transform = group->transform();
    g->chain.Capture(group->transform(), nullptr);
    Access::proxy(*group) = g.get();
    // Static colliders below now join the group.
    for (Collider* c : group->gameObject()->GetComponentsInChildren<Collider>(true))
        if (ColliderProxy* p = Access::proxy(*c); p && !p->attached) Queue(*p);
    groups_.push_back(std::move(g));
}

// Takes every child out and queues it, so that it finds another group or an object of its own at
// the next Flush.
void PhysicsWorld::RemoveGroup(ColliderGroup* group) {
    GroupProxy* g = Access::proxy(*group);
    if (!g) return;
    for (auto& piece : g->pieces) {
        // Walks a copy, because Unplace removes entries from the piece's own list.
        std::vector<ColliderProxy*> members = piece->children;
        for (ColliderProxy* p : members) {
            Unplace(*p);
            Queue(*p);
        }
        if (piece->inWorld) world_->removeCollisionObject(piece->object.get());
        piece->inWorld = false;
    }
    // After the loop, since each Unplace may queue the group again, and a pointer left in the list
    // would outlive it.
    if (g->queued) EraseValue(dirtyGroups_, g);
    Access::proxy(*group) = nullptr;
    groups_.erase(std::find_if(groups_.begin(), groups_.end(), [g](const auto& x) { return x.get() == g; }));
}

// Brings the changed pieces up to date: layers, bounds, pose and membership in the world. Pieces
// without changes are left alone.
void PhysicsWorld::RefreshGroup(GroupProxy& g) {
    btTransform pose = GroupPose(g);
    for (auto& owned : g.pieces) {
        GroupPiece& piece = *owned;
        if (!piece.dirty) continue;
        piece.dirty = false;
        // A piece of a raft being rebuilt holds hundreds of children that only joined: reading
        // each again would cost more than placing it did.
        uint32_t bits = piece.layerBits | piece.joinedBits;
        if (piece.reread) {
            bits = 0;
            for (ColliderProxy* p : piece.children) bits |= 1u << p->layer;
            // Adding a child widens the bounds by itself; only after one has left or moved must
            // they be worked out from all children.
            piece.compound->recalculateLocalAabb();
        }
        piece.joinedBits = 0;
        piece.reread = false;
        btCollisionObject* o = piece.object.get();
        o->setWorldTransform(pose);
        o->setInterpolationWorldTransform(pose);
        // The broad phase judged the piece's pairs by its old layers.
        if (piece.inWorld && (bits != piece.layerBits || piece.children.empty())) {
            world_->removeCollisionObject(o);
            piece.inWorld = false;
        }
        // Set before the piece is added, because PairAllowed reads these bits while the broad
        // phase looks for pairs.
        piece.layerBits = bits;
        // An empty piece stays in the group but outside the world, ready for the next child in its
        // cell.
        if (piece.children.empty()) continue;
        if (!piece.inWorld) {
            AddObject(o, bits);
            piece.inWorld = true;
        } else {
            world_->updateSingleAabb(o);
            Grow(o);
        }
    }
    if (!g.body) staticMoved_ = true;
}

// Moves a group whose transform or ancestors changed. The children are stored relative to the
// group, so only the pieces need the new pose.
void PhysicsWorld::SyncGroup(GroupProxy& g) {
    const Transform* t = g.transform;
    if (g.chain.Matches(t, nullptr)) return;
    if (!g.chain.SameParents(t, nullptr)) {
        // A new parent may bring a rigid body above the group: let every child choose again.
        for (auto& piece : g.pieces)
            for (ColliderProxy* p : piece->children) Queue(*p);
    }
    MovePieces(g);
    staticMoved_ = true;
    g.chain.Capture(t, nullptr);
}

// One pose serves all pieces, as every child transform is relative to the group and not to its
// piece. The group's chain is not captured here.
void PhysicsWorld::MovePieces(GroupProxy& g) {
    const btTransform pose = GroupPose(g);
    for (auto& piece : g.pieces) {
        piece->object->setWorldTransform(pose);
        if (piece->inWorld) {
            world_->updateSingleAabb(piece->object.get());
            Grow(piece->object.get());
        }
    }
}

// Made when a body receives its first trigger. This group is not in groups_: SyncBody and
// WriteBack move its pieces along with the body, and its body pointer makes the pieces kinematic.
GroupProxy& PhysicsWorld::BodyTriggers(BodyProxy& b) {
    if (!b.triggers) {
        b.triggers = std::make_unique<GroupProxy>();
        b.triggers->body = &b;
        b.triggers->transform = b.transform;
    }
    return *b.triggers;
}

void PhysicsWorld::DropBodyTriggers(BodyProxy& b) {
    if (!b.triggers) return;
    GroupProxy& g = *b.triggers;
    // The pieces go with the body, so their children are not taken out one by one: each is
    // placed afresh at the next Flush, as the compound's children are.
    for (auto& piece : g.pieces) {
        for (ColliderProxy* p : piece->children) {
            p->placement = Placement::None;
            p->attached = nullptr;
            p->group = nullptr;
            p->piece = nullptr;
            p->childIndex = -1;
            // Unplace is not called for these children, so their return to the loose list has to
            // be done here; without it SyncTransforms would stop watching them.
            SetLoose(*p, true);
            Queue(*p);
        }
        if (piece->inWorld) world_->removeCollisionObject(piece->object.get());
    }
    // Before the reset, which frees the group that the list points at.
    if (g.queued) EraseValue(dirtyGroups_, &g);
    b.triggers.reset();
}

void PhysicsWorld::UpdateGroupChild(ColliderProxy& p) {
    // A child that moves within the group stays in its piece: the piece's box grows to hold it.
    btTransform local = GroupPose(*p.group).inverse() * ColliderPose(p);
    // With false the compound's bounds are not worked out here; reread has RefreshGroup do it
    // once, however many children moved.
    p.piece->compound->updateChildTransform(p.childIndex, local, false);
    p.piece->dirty = true;
    p.piece->reread = true;
    QueueGroup(*p.group);
}

}  // namespace engine::physics_detail
