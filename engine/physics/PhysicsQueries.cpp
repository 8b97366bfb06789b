// Ray, sweep and overlap queries against the Bullet world, and the public Physics API over them.
#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

using physics_detail::Access;
using physics_detail::ColliderProxy;
using physics_detail::PhysicsWorld;
using physics_detail::QueryFilter;
using physics_detail::SweepHit;

namespace physics_detail {

namespace {

// A contact counts as touching up to this gap between surfaces, so two faces 0.00005 apart still
// register while a gap of 0.001 does not.
constexpr float kTouch = 1e-4f;

// Only the object's group bits are compared with the query's mask; the object's own filter mask
// plays no part. A group of 8 passes mask 12 (8 and 4) and fails mask 7.
bool GroupPasses(const btBroadphaseProxy* proxy, const QueryFilter& f) {
    return (static_cast<uint32_t>(proxy->m_collisionFilterGroup) & f.mask) != 0;
}

// Which collider of an object a hit belongs to: a body's hits name the child shape.
ColliderProxy* HitProxy(const PhysicsWorld& w, const btCollisionObject* o, const btCollisionWorld::LocalShapeInfo* info,
                        int& triangle) {
    // Set before any return, so callers can read it whatever comes back. It stays -1 for bodies
    // and groups, because there the index names a child shape.
    triangle = -1;
    // For a compound, Bullet reports the child's index in m_triangleIndex, and Resolve needs that
    // index to pick the collider. A missing info becomes -1.
    if (o->getUserIndex() == kBodyObject || o->getUserIndex() == kGroupObject)
        return w.Resolve(o, info ? info->m_triangleIndex : -1);
    auto* p = static_cast<ColliderProxy*>(o->getUserPointer());
    // Only a mesh's index is a real triangle; other shapes keep -1.
    if (p && p->isMesh && info) triangle = info->m_triangleIndex;
    return p;
}

// Keeps the nearest accepted hit of one ray. It holds references to the world and the filter, so
// both must outlive it, and hit.proxy stays null until something is accepted.
struct ClosestRay final : btCollisionWorld::RayResultCallback {
    ClosestRay(const PhysicsWorld& w, const QueryFilter& f) : world(w), filter(f) {}
    // Bullet's cheap test per broad-phase proxy, run before any shape is examined. The
    // per-collider test, Accepts, has to wait for addSingleResult, because one object may carry
    // several colliders.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return GroupPasses(proxy, filter) &&
               world.AcceptsObject(static_cast<const btCollisionObject*>(proxy->m_clientObject), filter);
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        int triangle;
        ColliderProxy* p = HitProxy(world, r.m_collisionObject, r.m_localShapeInfo, triangle);
        // Returning the unchanged fraction tells Bullet to carry on with the same reach, so a
        // refused collider does not hide what lies behind it. An equal fraction is refused too, so
        // the first of two ties wins.
        if (!p || r.m_hitFraction >= m_closestHitFraction || !world.Accepts(*p, filter)) return m_closestHitFraction;
        m_closestHitFraction = r.m_hitFraction;
        // The base class's hasHit() looks at this pointer.
        m_collisionObject = r.m_collisionObject;
        hit.proxy = p;
        hit.fraction = r.m_hitFraction;
        hit.triangleIndex = triangle;
        // Bullet may hand over the normal in the object's own frame; only the rotation is applied
        // then, since a direction has no position.
        btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal
                                         : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        hit.normal = FromBt(n);
        return r.m_hitFraction;
    }
    const PhysicsWorld& world;
    const QueryFilter& filter;
    SweepHit hit;
};

// Gathers every accepted collider along a ray. It never lowers m_closestHitFraction, because doing
// so would make Bullet drop everything beyond the first hit.
struct AllRays final : btCollisionWorld::RayResultCallback {
    AllRays(const PhysicsWorld& w, const QueryFilter& f, std::vector<SweepHit>& out) : world(w), filter(f), hits(out) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return GroupPasses(proxy, filter) &&
               world.AcceptsObject(static_cast<const btCollisionObject*>(proxy->m_clientObject), filter);
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        int triangle;
        ColliderProxy* p = HitProxy(world, r.m_collisionObject, r.m_localShapeInfo, triangle);
        // No comparison with the closest fraction here: distance is no reason to refuse a hit,
        // only the filter is.
        if (!p || !world.Accepts(*p, filter)) return m_closestHitFraction;
        m_collisionObject = r.m_collisionObject;
        btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal
                                         : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        // One hit per collider: a mesh crossed twice keeps its nearest triangle.
        for (SweepHit& h : hits)
            if (h.proxy == p) {
                // Bullet does not promise to report triangles in order along the ray, so a later
                // report may be the nearer one. With 0.6 stored, a report of 0.4 replaces it
                // together with its normal and triangle; a report of 0.8 changes nothing.
                if (r.m_hitFraction < h.fraction) h = {p, r.m_hitFraction, {}, FromBt(n), triangle};
                return m_closestHitFraction;
            }
        // The point is left empty here; RayAll fills it in for all entries once the walk has
        // ended.
        hits.push_back({p, r.m_hitFraction, {}, FromBt(n), triangle});
        return m_closestHitFraction;
    }
    const PhysicsWorld& world;
    const QueryFilter& filter;
    std::vector<SweepHit>& hits;
};

// Keeps the first accepted hit of a moving convex shape. The direction must have unit length,
// since the separating test below compares its dot product with the normal to a fixed cosine.
struct ClosestSweep final : btCollisionWorld::ConvexResultCallback {
    ClosestSweep(const PhysicsWorld& w, const QueryFilter& f, const btVector3& direction, bool rejectStart, bool separating)
        : world(w), filter(f), dir(direction), rejectStartOverlap(rejectStart), ignoreSeparating(separating) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return GroupPasses(proxy, filter) &&
               world.AcceptsObject(static_cast<const btCollisionObject*>(proxy->m_clientObject), filter);
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        int triangle;
        ColliderProxy* p = HitProxy(world, r.m_hitCollisionObject, r.m_localShapeInfo, triangle);
        if (!p || r.m_hitFraction >= m_closestHitFraction || !world.Accepts(*p, filter)) return m_closestHitFraction;
        // A fraction of zero means the shapes already overlapped at the start. Skipping it without
        // lowering the closest fraction lets the sweep still find something further along.
        if (rejectStartOverlap && r.m_hitFraction <= 0.0f) return m_closestHitFraction;
        btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal
                                         : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        // A triangle has no outside: its normal is taken to face the moving shape.
        if (p->isMesh && n.dot(dir) > 0) n = -n;
        // Drops surfaces the shape slides along or leaves. Moving level over a floor with normal
        // (0, 1, 0) gives a dot of 0, which is above -0.001, so the floor is skipped; falling
        // straight onto it gives -1 and the hit is kept. This must follow the mesh flip, or a
        // triangle seen from behind would be taken for one being left.
        if (ignoreSeparating && n.dot(dir) > -1e-3f) return m_closestHitFraction;
        // Lowered only after all the refusals above, otherwise a refused hit would shorten the
        // sweep and hide valid ones.
        m_closestHitFraction = r.m_hitFraction;
        hit = {p, r.m_hitFraction, FromBt(r.m_hitPointLocal), FromBt(n), triangle};
        return r.m_hitFraction;
    }
    const PhysicsWorld& world;
    const QueryFilter& filter;
    btVector3 dir;
    bool rejectStartOverlap;
    bool ignoreSeparating;
    SweepHit hit;
};

// Collects one entry per collider touching the query shape, with the direction and depth of its
// deepest contact. Overlap uses just the proxies, Penetrations the normals and depths.
struct ContactCollector final : btCollisionWorld::ContactResultCallback {
    ContactCollector(const PhysicsWorld& w, const QueryFilter& f, const btCollisionObject* query)
        : world(w), filter(f), self(query) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return GroupPasses(proxy, filter) &&
               world.AcceptsObject(static_cast<const btCollisionObject*>(proxy->m_clientObject), filter);
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                             const btCollisionObjectWrapper* w1, int, int index1) override {
        // Bullet may pass the query object on either side of the pair, so the other side, its
        // child index and the sign of the normal all depend on this test.
        bool selfIsA = w0->getCollisionObject() == self;
        const btCollisionObjectWrapper* other = selfIsA ? w1 : w0;
        // The shape itself may already lead to its collider; only when it does not is the object
        // resolved through the child index from the same side.
        ColliderProxy* p = PhysicsWorld::FromShape(other->getCollisionShape());
        if (!p) p = world.Resolve(other->getCollisionObject(), selfIsA ? index1 : index0);
        if (!p || !world.Accepts(*p, filter)) return 0;
        float d = cp.getDistance();
        // The distance is negative when the shapes overlap, so this keeps overlaps and near
        // touches. A stored depth can therefore be slightly below zero, down to -0.0001.
        if (d > kTouch) return 0;
        // The normal lies on B and points at A; turn it to push the query shape out.
        Vector3 n = FromBt(cp.m_normalWorldOnB);
        if (!selfIsA) n = -n;
        for (auto& e : found)
            if (e.proxy == p) {
                // Contacts on one collider are not added up. For distances -0.02 and -0.05 the
                // entry ends with depth 0.05 and the normal of that contact, whichever came first.
                if (-d > e.depth) e = {p, n, -d};
                return 0;
            }
        found.push_back({p, n, -d});
        return 0;
    }
    struct Entry {
        ColliderProxy* proxy;
        Vector3 normal;
        float depth;
    };
    const PhysicsWorld& world;
    const QueryFilter& filter;
    const btCollisionObject* self;
    std::vector<Entry> found;
};

}  // namespace

// A ray walked through the broad phase's trees: origin, unit direction and its inverse.
struct RayWalk {
    // The direction must have unit length, so that every value along the ray is a distance in
    // world units and can be compared with the length.
    btVector3 from, dir, inv;
    float length;

    RayWalk(const Vector3& o, const Vector3& d, float len) : from(ToBt(o)), dir(ToBt(d)), length(len) {
        for (int i = 0; i < 3; ++i) {
            float c = d[i];
            // Axis-parallel rays: a huge inverse keeps the slab products finite.
            inv[i] = 1.0f / (std::fabs(c) < 1e-20f ? std::copysign(1e-20f, c) : c);
        }
    }

    // Where the ray enters the box, or a value past `limit` when it misses it before there.
    float Enter(const btVector3& lo, const btVector3& hi, float limit) const {
        // Starts from the ray's own range, 0 to the limit, and narrows it by the slab of each
        // axis. From x = 0 along +x, a box from 2 to 4 gives 2 with a limit of 10, and infinity
        // with a limit of 1. An origin inside the box gives 0.
        float t0 = 0.0f, t1 = limit;
        for (int i = 0; i < 3; ++i) {
            float a = (lo[i] - from[i]) * inv[i], b = (hi[i] - from[i]) * inv[i];
            // With a negative direction the far plane comes out first; swapping restores entry
            // before exit.
            if (a > b) std::swap(a, b);
            t0 = std::max(t0, a);
            t1 = std::min(t1, b);
            if (t0 > t1) return std::numeric_limits<float>::infinity();
        }
        return t0;
    }
};

namespace {

// Exact ray tests for the two shapes most colliders are: faster than Bullet's general convex
// cast, and true to the collider's size where Bullet rounds a box's edges by its margin.
bool RayBox(const RayWalk& r, const btCollisionObject* o, float limit, float& t, btVector3& normal) {
    // The ray is brought into the box's frame, where the box is axis-aligned around zero.
    // Multiplying by the transposed basis undoes the rotation, which holds only for a pure
    // rotation without scale; lengths are kept, so the resulting t is a world distance.
    const btTransform& tr = o->getWorldTransform();
    const btMatrix3x3& basis = tr.getBasis();
    btVector3 half = static_cast<const btBoxShape*>(o->getCollisionShape())->getHalfExtentsWithMargin();
    btVector3 rel = r.from - tr.getOrigin();
    btVector3 lo(basis.tdotx(rel), basis.tdoty(rel), basis.tdotz(rel));
    btVector3 ld(basis.tdotx(r.dir), basis.tdoty(r.dir), basis.tdotz(r.dir));
    // A ray that starts strictly inside does not hit this box. A start exactly on a face goes on
    // to the slab test.
    if (std::fabs(lo.x()) < half.x() && std::fabs(lo.y()) < half.y() && std::fabs(lo.z()) < half.z()) return false;
    // Entry begins at minus infinity, not zero, so that a box behind the origin shows up as a
    // negative entry and is refused at the end. Exit begins at the limit, so a box beyond it fails
    // as entry past exit.
    float enter = -std::numeric_limits<float>::infinity(), exit = limit;
    int axis = -1;
    for (int i = 0; i < 3; ++i) {
        // Parallel to this pair of faces: the ray either misses the slab altogether or is not
        // limited by it, and the division below is avoided.
        if (std::fabs(ld[i]) < 1e-12f) {
            if (std::fabs(lo[i]) > half[i]) return false;
            continue;
        }
        // From local x = -5 along +x with a half extent of 1, a is 4 and b is 6: the ray enters at
        // 4 through the x faces.
        float a = (-half[i] - lo[i]) / ld[i], b = (half[i] - lo[i]) / ld[i];
        if (a > b) std::swap(a, b);
        // The last slab to be entered is the one whose face is struck, so its axis is remembered
        // for the normal.
        if (a > enter) {
            enter = a;
            axis = i;
        }
        exit = std::min(exit, b);
        if (enter > exit) return false;
    }
    // A negative entry means the box lies behind, or the ray leaves from a face outwards.
    if (axis < 0 || exit < 0 || enter < 0) return false;
    t = enter;
    // The struck face looks against the ray: moving along +x meets the -x face. The matching
    // column of the basis is that box axis in world space.
    float sign = ld[axis] > 0 ? -1.0f : 1.0f;
    normal = btVector3(basis[0][axis], basis[1][axis], basis[2][axis]) * sign;
    return true;
}

// Solves for the near crossing of ray and sphere, using that the direction has unit length. From 5
// units away straight at a radius of 1, b is -5, cc is 24 and disc is 1, so t is 4.
bool RaySphere(const RayWalk& r, const btCollisionObject* o, float limit, float& t, btVector3& normal) {
    const btVector3& c = o->getWorldTransform().getOrigin();
    float radius = static_cast<const btSphereShape*>(o->getCollisionShape())->getRadius();
    btVector3 m = r.from - c;
    float b = m.dot(r.dir), cc = m.length2() - radius * radius;
    if (cc < 0 || b > 0) return false;   // starts inside, or outside and heading away
    float disc = b * b - cc;
    // Negative when the ray's line passes the centre at more than the radius.
    if (disc < 0) return false;
    t = -b - std::sqrt(disc);
    if (t > limit) return false;
    normal = (r.from + r.dir * t - c).normalized();
    return true;
}

// One stack per thread, kept between walks so that its memory is reused. A visitor must not start
// another ray walk on the same thread, since that would clear the stack of the walk still running.
std::vector<std::pair<const btDbvtNode*, float>>& WalkStack() {
    static thread_local std::vector<std::pair<const btDbvtNode*, float>> stack;
    return stack;
}

}  // namespace

// Visits the objects whose boxes the ray meets, nearest box first. `visit(object, best)` may
// shorten `best`, which prunes everything further along.
template <class Visit>
void PhysicsWorld::WalkRay(const RayWalk& r, float& best, Visit&& visit) const {
    // Depth-first over the broad phase's trees, with an explicit stack of nodes and the distance
    // at which the ray enters each. The order is nearest first among siblings, not over the whole
    // world, so a visitor still has to compare distances itself.
    auto& stack = WalkStack();
    stack.clear();
    // Bullet's dynamic broad phase keeps more than one tree, and an object may be in either, so
    // every root is seeded.
    for (const btDbvt& set : broadphase_->m_sets)
        if (const btDbvtNode* root = set.m_root) {
            float t = r.Enter(root->volume.Mins(), root->volume.Maxs(), best);
            if (t <= best) stack.emplace_back(root, t);
        }
    while (!stack.empty()) {
        // Copied out before the pop, because the pushes below may overwrite or move the stack's
        // storage.
        auto [node, t] = stack.back();
        stack.pop_back();
        // A node's distance was measured when it was pushed, and a visitor may have shortened best
        // since then. With a node stored at 30 and a hit found at 12, its whole subtree is skipped
        // here.
        if (t > best) continue;
        if (node->isleaf()) {
            auto* proxy = static_cast<const btBroadphaseProxy*>(node->data);
            visit(static_cast<const btCollisionObject*>(proxy->m_clientObject), proxy, best);
            continue;
        }
        // An inner node of Bullet's tree has two children, so neither needs a null test. A missed
        // box comes back as infinity and fails the comparisons with best.
        const btDbvtNode* a = node->childs[0];
        const btDbvtNode* b = node->childs[1];
        float ta = r.Enter(a->volume.Mins(), a->volume.Maxs(), best);
        float tb = r.Enter(b->volume.Mins(), b->volume.Maxs(), best);
        if (ta > tb) {
            std::swap(a, b);
            std::swap(ta, tb);
        }
        // The nearer child goes on top, so it is walked first.
        if (tb <= best) stack.emplace_back(b, tb);
        if (ta <= best) stack.emplace_back(a, ta);
    }
}

// Finds the nearest hit by shortening the walk's limit with each one found. The direction must be
// of unit length and the length above zero, since fractions are taken by dividing by it. On false,
// out is left as it was.
bool PhysicsWorld::RayClosest(const Vector3& from, const Vector3& dir, float length, const QueryFilter& f, SweepHit& out) {
    RayWalk r(from, dir, length);
    float best = length;
    bool found = false;
    WalkRay(r, best, [&](const btCollisionObject* o, const btBroadphaseProxy* proxy, float& limit) {
        const btCollisionShape* shape = o->getCollisionShape();
        int type = shape->getShapeType();
        // Only a collider with an object of its own takes the exact tests; its user pointer is the
        // proxy and is used without a null test. Boxes and spheres inside a body or group go
        // through Bullet below.
        if (o->getUserIndex() == kColliderObject && (type == BOX_SHAPE_PROXYTYPE || type == SPHERE_SHAPE_PROXYTYPE)) {
            auto* p = static_cast<ColliderProxy*>(o->getUserPointer());
            if (!Accepts(*p, f)) return;
            float t;
            btVector3 n;
            bool hit = type == BOX_SHAPE_PROXYTYPE ? RayBox(r, o, limit, t, n) : RaySphere(r, o, limit, t, n);
            // Strictly nearer only, so of two colliders at the same distance the first one visited
            // stays.
            if (!hit || t >= limit) return;
            limit = t;
            out = {p, t / length, {}, FromBt(n), -1};
            found = true;
            return;
        }
        // These are asked here because rayTestSingle goes straight to the shape and does not call
        // the callback's needsCollision.
        if (!GroupPasses(proxy, f) || !AcceptsObject(o, f)) return;
        ClosestRay cb(*this, f);
        // Carries the best distance so far into Bullet as a fraction of the full ray, so that
        // anything further is refused. With a length of 100 and a hit at 25 it starts at 0.25; a
        // new hit at 0.1 then sets the limit to 10.
        cb.m_closestHitFraction = limit / length;
        // The end point uses the full length, not the shortened limit, so that fractions from
        // every object share one scale. A ray has no orientation, hence the identity rotations.
        btTransform a(btQuaternion::getIdentity(), r.from), b(btQuaternion::getIdentity(), r.from + r.dir * length);
        btCollisionWorld::rayTestSingle(a, b, const_cast<btCollisionObject*>(o), shape, o->getWorldTransform(), cb);
        if (!cb.hit.proxy) return;
        limit = cb.hit.fraction * length;
        out = cb.hit;
        found = true;
    });
    if (!found) return false;
    // Worked out once for the final winner instead of for each hit that was later beaten.
    out.point = from + dir * (length * out.fraction);
    return true;
}

// Finds every collider along the ray, nearest first. Pass an empty out: entries already in it
// would be merged, moved to points on this ray and sorted with the rest.
void PhysicsWorld::RayAll(const Vector3& from, const Vector3& dir, float length, const QueryFilter& f,
                          std::vector<SweepHit>& out) {
    RayWalk r(from, dir, length);
    float best = length;   // never shortened: every hit counts
    // One callback serves all objects and writes straight into out, which is why its search for an
    // earlier hit on the same collider sees the whole list.
    AllRays all(*this, f, out);
    WalkRay(r, best, [&](const btCollisionObject* o, const btBroadphaseProxy* proxy, float&) {
        const btCollisionShape* shape = o->getCollisionShape();
        int type = shape->getShapeType();
        if (o->getUserIndex() == kColliderObject && (type == BOX_SHAPE_PROXYTYPE || type == SPHERE_SHAPE_PROXYTYPE)) {
            auto* p = static_cast<ColliderProxy*>(o->getUserPointer());
            if (!Accepts(*p, f)) return;
            float t;
            btVector3 n;
            // Pushed without looking for an earlier entry: the exact tests give a single entry
            // point, and the walk reaches each leaf once.
            if (type == BOX_SHAPE_PROXYTYPE ? RayBox(r, o, length, t, n) : RaySphere(r, o, length, t, n))
                out.push_back({p, t / length, {}, FromBt(n), -1});
            return;
        }
        if (!GroupPasses(proxy, f) || !AcceptsObject(o, f)) return;
        btTransform a(btQuaternion::getIdentity(), r.from), b(btQuaternion::getIdentity(), r.from + r.dir * length);
        btCollisionWorld::rayTestSingle(a, b, const_cast<btCollisionObject*>(o), shape, o->getWorldTransform(), all);
    });
    for (SweepHit& h : out) h.point = from + dir * (length * h.fraction);
    // The walk's order is only roughly by distance, so the sort is what gives the order. Hits with
    // equal fractions may come in any order.
    std::sort(out.begin(), out.end(), [](const SweepHit& x, const SweepHit& y) { return x.fraction < y.fraction; });
}

// Tests a ray against a single collider, skipping the broad phase and the filter: layers, triggers
// and exclusions do not count here. A collider without a shape or a placement gives no hit.
bool PhysicsWorld::RayOne(const ColliderProxy& p, const Vector3& from, const Vector3& dir, float length, SweepHit& out) {
    if (!p.shape || p.placement == Placement::None) return false;
    QueryFilter f;
    f.mask = Physics::AllLayers;
    ClosestRay cb(*this, f);
    btTransform a(btQuaternion::getIdentity(), ToBt(from)), b(btQuaternion::getIdentity(), ToBt(from + dir * length));
    // The placement decides which Bullet object carries the shape: its own, the one of its group
    // piece, or that of the attached body.
    const btCollisionObject* object = p.placement == Placement::Own     ? p.object.get()
                                      : p.placement == Placement::Group ? p.piece->object.get()
                                                                        : p.attached->body.get();
    // The pose of the collider itself, which for a child is the object's pose followed by the
    // child's local one. A group child is found by its stored index, a body's child by searching
    // for its shape pointer.
    btTransform pose = object->getWorldTransform();
    if (p.placement == Placement::Group) pose = pose * p.piece->compound->getChildTransform(p.childIndex);
    if (p.placement == Placement::Compound)
        for (int i = 0; i < p.attached->compound->getNumChildShapes(); ++i)
            if (p.attached->compound->getChildShape(i) == p.shape.get())
                pose = pose * p.attached->compound->getChildTransform(i);
    // Give the callback the proxy directly: a compound child tested alone has no child index.
    struct One final : btCollisionWorld::RayResultCallback {
        btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
            if (r.m_hitFraction >= m_closestHitFraction) return m_closestHitFraction;
            m_closestHitFraction = r.m_hitFraction;
            m_collisionObject = r.m_collisionObject;
            // Uses the collider's pose and not the object's, since a child may be turned relative
            // to the object that holds it.
            normal = normalInWorldSpace ? r.m_hitNormalLocal : pose.getBasis() * r.m_hitNormalLocal;
            triangle = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
            return r.m_hitFraction;
        }
        btTransform pose;
        btVector3 normal{0, 0, 0};
        int triangle = -1;
    } one;
    one.pose = pose;
    btCollisionWorld::rayTestSingle(a, b, const_cast<btCollisionObject*>(object), p.shape.get(), pose, one);
    if (!one.hasHit()) return false;
    out = {const_cast<ColliderProxy*>(&p), one.m_closestHitFraction, from + dir * (length * one.m_closestHitFraction),
           FromBt(one.normal), p.isMesh ? one.triangle : -1};
    return true;
}

bool PhysicsWorld::Sweep(const btConvexShape& shape, const btTransform& from, const btTransform& to, const QueryFilter& f,
                         bool rejectStartOverlap, bool ignoreSeparating, SweepHit& out) {
    // Moves shorter than about 1e-8 (1e-16 squared) are refused, because their direction could not
    // be normalised. A shape that does not move therefore reports nothing, even where it overlaps.
    btVector3 delta = to.getOrigin() - from.getOrigin();
    if (delta.length2() < 1e-16f) return false;
    ClosestSweep cb(*this, f, delta.normalized(), rejectStartOverlap, ignoreSeparating);
    world_->convexSweepTest(&shape, from, to, cb, 0.0f);
    if (!cb.hit.proxy) return false;
    out = cb.hit;
    return true;
}

// Appends each collider touching the shape once, without clearing out. The query object is a
// temporary that never joins the world and only borrows the shape, so the shape has to live just
// for the call.
void PhysicsWorld::Overlap(btCollisionShape& shape, const btTransform& pose, const QueryFilter& f,
                           std::vector<ColliderProxy*>& out) {
    btCollisionObject query;
    query.setUserIndex(kQueryObject);
    query.setCollisionShape(&shape);
    query.setWorldTransform(pose);
    ContactCollector cb(*this, f, &query);
    world_->contactTest(&query, cb);
    for (auto& e : cb.found) out.push_back(e.proxy);
}

void PhysicsWorld::Penetrations(btCollisionShape& shape, const btTransform& pose, const QueryFilter& f,
                                std::vector<Penetration>& out) {
    btCollisionObject query;
    query.setUserIndex(kQueryObject);
    query.setCollisionShape(&shape);
    query.setWorldTransform(pose);
    ContactCollector cb(*this, f, &query);
    world_->contactTest(&query, cb);
    // The collector also keeps near touches, whose depth is zero or slightly negative; they need
    // no pushing out and are left away.
    for (auto& e : cb.found)
        if (e.depth > 0) out.push_back({e.normal, e.depth});
}

}  // namespace physics_detail

// ---- the public API ----------------------------------------------------------------------

namespace {

// Checks the arguments shared by rays and casts, and writes the normalised direction. An infinite
// maxDistance is accepted, since callers cut it with ReachFrom. A distance of exactly zero gives
// no hit but also no warning.
bool ValidRay(const char* what, const Vector3& origin, const Vector3& direction, float maxDistance, Vector3& unit) {
    if (!Mathf::IsFinite(origin) || !Mathf::IsFinite(direction)) {
        Log::Warning(std::string(what) + ": the origin or direction is not finite; no hit");
        return false;
    }
    float length = glm::length(direction);
    // Written as a negated comparison so that a NaN length is refused as well.
    if (!(length > 1e-12f)) {
        Log::Warning(std::string(what) + ": the direction has zero length; no hit");
        return false;
    }
    if (std::isnan(maxDistance) || maxDistance < 0) {
        Log::Warning(std::string(what) + ": the distance is negative or not a number; no hit");
        return false;
    }
    unit = direction / length;
    return maxDistance > 0;
}

// Zero is allowed: the queries turn it into a ray or raise it to a tiny size.
bool ValidSize(const char* what, float value) {
    if (std::isfinite(value) && value >= 0) return true;
    Log::Warning(std::string(what) + ": the size is negative or not finite; no hit");
    return false;
}

bool ValidSize(const char* what, const Vector3& half) {
    if (Mathf::IsFinite(half) && half.x >= 0 && half.y >= 0 && half.z >= 0) return true;
    Log::Warning(std::string(what) + ": the size is negative or not finite; no hit");
    return false;
}

// The length need not be 1, because callers normalise: (w 2, x 0, y 0, z 0) is accepted and
// becomes the identity. Only a quaternion too short to normalise is refused.
bool ValidRotation(const char* what, const Quaternion& q) {
    if (std::isfinite(q.w) && std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) &&
        glm::dot(q, q) > 1e-12f)
        return true;
    Log::Warning(std::string(what) + ": the rotation is not finite; no hit");
    return false;
}

QueryFilter MakeFilter(uint32_t mask, QueryTriggerInteraction triggers, const GameObject* ignore) {
    QueryFilter f;
    f.mask = mask;
    f.excludeHierarchy = ignore ? ignore->transform() : nullptr;
    // An explicit choice wins over the world's setting, which is read at the time of the query and
    // only for UseGlobal.
    f.hitTriggers = triggers == QueryTriggerInteraction::Collide ||
                    (triggers == QueryTriggerInteraction::UseGlobal && PhysicsWorld::Get().queriesHitTriggers);
    return f;
}

// Turns an internal hit into the public one. The length must be the one the query ran with, after
// cutting: a request for 1000 cut to 200 with a fraction of 0.25 is 50 units away, not 250.
RaycastHit ToHit(const SweepHit& h, float length) {
    RaycastHit hit;
    hit.point = h.point;
    hit.normal = h.normal;
    hit.distance = h.fraction * length;
    hit.triangleIndex = h.triangleIndex;
    Access::SetCollider(hit, h.proxy->collider);
    return hit;
}

std::unique_ptr<btBoxShape> QueryBox(const Vector3& halfExtents) {
    // A flat or zero box still gets some thickness, at least 0.0001 on each half side.
    Vector3 half = glm::max(halfExtents, Vector3(1e-4f));
    auto box = std::make_unique<btBoxShape>(physics_detail::ToBt(half));
    // Bullet's usual margin of 0.04 would swallow a thin box, so it is held to half the smallest
    // half extent: 0.02 gives a margin of 0.01. Setting it keeps the box's outer size.
    box->setMargin(std::min(0.04f, std::min({half.x, half.y, half.z}) * 0.5f));
    return box;
}

// Common path of the shape casts. The caller has already checked size and rotation; origin,
// direction and distance are checked here. On false, hit is not written.
bool CastShape(const char* what, const btConvexShape& shape, const Vector3& origin, const Quaternion& rotation,
               const Vector3& direction, RaycastHit& hit, float maxDistance, uint32_t mask,
               QueryTriggerInteraction triggers, const GameObject* ignore) {
    Vector3 dir;
    if (!ValidRay(what, origin, direction, maxDistance, dir)) return false;
    PhysicsWorld& w = PhysicsWorld::Get();
    // Comes before the first use of the world, here as in every other query, so that ReachFrom and
    // the sweep both work on the prepared state.
    w.PrepareQuery();
    float length = std::min(maxDistance, w.ReachFrom(origin));
    Quaternion q = glm::normalize(rotation);
    btTransform from = physics_detail::ToBt(origin, q), to = physics_detail::ToBt(origin + dir * length, q);
    SweepHit h;
    // Shapes already overlapping at the start are passed over, while surfaces that are only grazed
    // still count.
    if (!w.Sweep(shape, from, to, MakeFilter(mask, triggers, ignore), true, false, h)) return false;
    hit = ToHit(h, length);
    return true;
}

}  // namespace

Rigidbody* RaycastHit::rigidbody() const {
    Collider* c = collider();
    return c ? c->attachedRigidbody() : nullptr;
}
// Prefers the body's transform over the collider's. For a collider on a child of the body, this is
// a different object from the one gameObject() names.
Transform* RaycastHit::transform() const {
    if (Rigidbody* r = rigidbody()) return r->transform();
    Collider* c = collider();
    return c ? c->transform() : nullptr;
}
GameObject* RaycastHit::gameObject() const {
    Collider* c = collider();
    return c ? c->gameObject() : nullptr;
}

PhysicsCensus Physics::Census() { return PhysicsWorld::Get().Census(); }
Vector3 Physics::gravity() { return PhysicsWorld::Get().gravity(); }
void Physics::set_gravity(const Vector3& value) {
    if (!Mathf::IsFinite(value)) {
        Log::Warning("Physics.gravity must be finite; the old value stays");
        return;
    }
    PhysicsWorld::Get().set_gravity(value);
}
bool Physics::queriesHitTriggers() { return PhysicsWorld::Get().queriesHitTriggers; }
void Physics::set_queriesHitTriggers(bool value) { PhysicsWorld::Get().queriesHitTriggers = value; }
bool Physics::autoSyncTransforms() { return PhysicsWorld::Get().autoSyncTransforms; }
void Physics::set_autoSyncTransforms(bool value) { PhysicsWorld::Get().autoSyncTransforms = value; }
void Physics::SyncTransforms() { PhysicsWorld::Get().SyncTransforms(); }
void Physics::PlaceNewColliders() { PhysicsWorld::Get().PlaceQueuedColliders(); }
void Physics::Simulate(float step) { PhysicsWorld::Get().Simulate(step); }

// The layer matrix is kept symmetric: each pair is stored as a bit in both rows. Ignoring 3 and 5
// clears bit 5 of row 3 and bit 3 of row 5.
void Physics::IgnoreLayerCollision(int layer1, int layer2, LayerCollision mode) {
    // Also guards the shifts below, which are undefined for a count outside 0 to 31.
    if (layer1 < 0 || layer1 > 31 || layer2 < 0 || layer2 > 31) {
        Log::Warning("Physics.IgnoreLayerCollision needs layers between 0 and 31; nothing changed");
        return;
    }
    PhysicsWorld& w = PhysicsWorld::Get();
    uint32_t* m = w.collideMask;
    bool ignore = mode == LayerCollision::Ignore;
    // Both rows are remembered so that repeating a setting already in force does not trigger
    // LayerMatrixChanged.
    uint32_t before1 = m[layer1], before2 = m[layer2];
    if (ignore) {
        m[layer1] &= ~(1u << layer2);
        m[layer2] &= ~(1u << layer1);
    } else {
        m[layer1] |= 1u << layer2;
        m[layer2] |= 1u << layer1;
    }
    if (m[layer1] != before1 || m[layer2] != before2) w.LayerMatrixChanged();
}

// Reading one row is enough as long as both are written together. Layers out of range count as not
// ignored.
bool Physics::GetIgnoreLayerCollision(int layer1, int layer2) {
    if (layer1 < 0 || layer1 > 31 || layer2 < 0 || layer2 > 31) return false;
    return !(PhysicsWorld::Get().collideMask[layer1] & (1u << layer2));
}

uint32_t Physics::GetLayerCollisionMask(int layer) {
    if (layer < 0 || layer > 31) return 0;
    return PhysicsWorld::Get().collideMask[layer];
}

// The main ray query; the other Raycast overloads and Linecast all end here. hit is written only
// when the result is true.
bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance,
                      uint32_t layerMask, QueryTriggerInteraction triggers, const GameObject* ignore) {
    Vector3 dir;
    if (!ValidRay("Physics.Raycast", origin, direction, maxDistance, dir)) return false;
    PhysicsWorld& w = PhysicsWorld::Get();
    w.PrepareQuery();
    // Cuts long or infinite rays to what ReachFrom gives for this origin. The same length must go
    // to both the query and ToHit.
    float length = std::min(maxDistance, w.ReachFrom(origin));
    SweepHit h;
    if (!w.RayClosest(origin, dir, length, MakeFilter(layerMask, triggers, ignore), h)) return false;
    hit = ToHit(h, length);
    return true;
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, uint32_t layerMask,
                      QueryTriggerInteraction triggers) {
    RaycastHit hit;
    return Raycast(origin, direction, hit, maxDistance, layerMask, triggers);
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, uint32_t layerMask,
                      QueryTriggerInteraction triggers) {
    return Raycast(ray.origin, ray.direction, hit, maxDistance, layerMask, triggers);
}

bool Physics::Raycast(const Ray& ray, float maxDistance, uint32_t layerMask, QueryTriggerInteraction triggers) {
    RaycastHit hit;
    return Raycast(ray.origin, ray.direction, hit, maxDistance, layerMask, triggers);
}

// The distance is the length of the unnormalised difference, so the ray ends at the end point. If
// both points coincide the direction is zero, which gives a warning and no hit.
bool Physics::Linecast(const Vector3& start, const Vector3& end, RaycastHit& hit, uint32_t layerMask,
                       QueryTriggerInteraction triggers, const GameObject* ignore) {
    Vector3 d = end - start;
    return Raycast(start, d, hit, glm::length(d), layerMask, triggers, ignore);
}

// At most one hit per collider, nearest first. Bad arguments give an empty list.
std::vector<RaycastHit> Physics::RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance,
                                            uint32_t layerMask, QueryTriggerInteraction triggers,
                                            const GameObject* ignore) {
    std::vector<RaycastHit> out;
    Vector3 dir;
    if (!ValidRay("Physics.RaycastAll", origin, direction, maxDistance, dir)) return out;
    PhysicsWorld& w = PhysicsWorld::Get();
    w.PrepareQuery();
    float length = std::min(maxDistance, w.ReachFrom(origin));
    std::vector<SweepHit> hits;
    w.RayAll(origin, dir, length, MakeFilter(layerMask, triggers, ignore), hits);
    out.reserve(hits.size());
    for (const SweepHit& h : hits) out.push_back(ToHit(h, length));
    return out;
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, uint32_t layerMask,
                                            QueryTriggerInteraction triggers) {
    return RaycastAll(ray.origin, ray.direction, maxDistance, layerMask, triggers);
}

bool Physics::SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hit,
                         float maxDistance, uint32_t layerMask, QueryTriggerInteraction triggers,
                         const GameObject* ignore) {
    if (!ValidSize("Physics.SphereCast", radius)) return false;
    // A sphere without size is simply a ray, so it takes the ray path, and any warning about the
    // direction names Raycast.
    if (radius == 0) return Raycast(origin, direction, hit, maxDistance, layerMask, triggers, ignore);
    btSphereShape sphere(radius);
    return CastShape("Physics.SphereCast", sphere, origin, Quat::identity, direction, hit, maxDistance, layerMask,
                     triggers, ignore);
}

bool Physics::SphereCast(const Ray& ray, float radius, RaycastHit& hit, float maxDistance, uint32_t layerMask,
                         QueryTriggerInteraction triggers) {
    return SphereCast(ray.origin, radius, ray.direction, hit, maxDistance, layerMask, triggers);
}

bool Physics::SphereCast(const Ray& ray, float radius, float maxDistance, uint32_t layerMask,
                         QueryTriggerInteraction triggers) {
    RaycastHit hit;
    return SphereCast(ray.origin, radius, ray.direction, hit, maxDistance, layerMask, triggers);
}

bool Physics::BoxCast(const Vector3& center, const Vector3& halfExtents, const Vector3& direction, RaycastHit& hit,
                      const Quaternion& orientation, float maxDistance, uint32_t layerMask,
                      QueryTriggerInteraction triggers, const GameObject* ignore) {
    // Size and rotation are checked before the box is built and the rotation normalised. A zero
    // size needs no ray path as in SphereCast, because QueryBox gives it a minimum.
    if (!ValidSize("Physics.BoxCast", halfExtents) || !ValidRotation("Physics.BoxCast", orientation)) return false;
    auto box = QueryBox(halfExtents);
    return CastShape("Physics.BoxCast", *box, center, orientation, direction, hit, maxDistance, layerMask, triggers,
                     ignore);
}

bool Physics::BoxCast(const Vector3& center, const Vector3& halfExtents, const Vector3& direction,
                      const Quaternion& orientation, float maxDistance, uint32_t layerMask,
                      QueryTriggerInteraction triggers) {
    RaycastHit hit;
    return BoxCast(center, halfExtents, direction, hit, orientation, maxDistance, layerMask, triggers);
}

// Lists each collider the box overlaps or touches within kTouch, once and in no particular order.
std::vector<Collider*> Physics::OverlapBox(const Vector3& center, const Vector3& halfExtents,
                                           const Quaternion& orientation, uint32_t layerMask,
                                           QueryTriggerInteraction triggers, const GameObject* ignore) {
    std::vector<Collider*> out;
    // No ray is checked on this path, so the position needs its own test before it reaches Bullet.
    if (!Mathf::IsFinite(center)) {
        Log::Warning("Physics.OverlapBox: the centre is not finite; nothing found");
        return out;
    }
    if (!ValidSize("Physics.OverlapBox", halfExtents) || !ValidRotation("Physics.OverlapBox", orientation)) return out;
    PhysicsWorld& w = PhysicsWorld::Get();
    w.PrepareQuery();
    auto box = QueryBox(halfExtents);
    std::vector<ColliderProxy*> found;
    w.Overlap(*box, physics_detail::ToBt(center, glm::normalize(orientation)), MakeFilter(layerMask, triggers, ignore),
              found);
    out.reserve(found.size());
    for (ColliderProxy* p : found) out.push_back(p->collider);
    return out;
}

std::vector<Collider*> Physics::OverlapSphere(const Vector3& position, float radius, uint32_t layerMask,
                                              QueryTriggerInteraction triggers, const GameObject* ignore) {
    std::vector<Collider*> out;
    if (!Mathf::IsFinite(position)) {
        Log::Warning("Physics.OverlapSphere: the centre is not finite; nothing found");
        return out;
    }
    if (!ValidSize("Physics.OverlapSphere", radius)) return out;
    PhysicsWorld& w = PhysicsWorld::Get();
    w.PrepareQuery();
    // A radius of zero becomes 0.0001, so asking about a single point still works.
    btSphereShape sphere(std::max(radius, 1e-4f));
    std::vector<ColliderProxy*> found;
    w.Overlap(sphere, physics_detail::ToBt(position, Quat::identity), MakeFilter(layerMask, triggers, ignore), found);
    out.reserve(found.size());
    for (ColliderProxy* p : found) out.push_back(p->collider);
    return out;
}

// Builds the full list just to see whether it is empty, so it costs as much as OverlapBox.
bool Physics::CheckBox(const Vector3& center, const Vector3& halfExtents, const Quaternion& orientation,
                       uint32_t layerMask, QueryTriggerInteraction triggers) {
    return !OverlapBox(center, halfExtents, orientation, layerMask, triggers).empty();
}

bool Physics::CheckSphere(const Vector3& position, float radius, uint32_t layerMask, QueryTriggerInteraction triggers) {
    return !OverlapSphere(position, radius, layerMask, triggers).empty();
}

}  // namespace engine
