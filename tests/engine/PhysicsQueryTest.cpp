// Ray, shape-cast and overlap queries: nearest hits, masks, triggers, bad input, and colliders
// that follow their transforms.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <random>
#include <string>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Mesh.h"
#include "tests/support/SceneFixture.h"

using namespace engine;
using testing_support::SceneFixture;

namespace {

// The size is the full edge length, so a box of size 1 at z = 5 has its near face at 4.5. The
// distances expected in this file follow from that.
BoxCollider* Box(const std::string& name, const Vector3& position, const Vector3& size = Vector3(1), int layer = 0,
                 bool trigger = false) {
    auto* go = GameObject::Create(name);
    go->set_layer(layer);
    go->transform()->set_position(position);
    auto* box = go->AddComponent<BoxCollider>();
    box->set_size(size);
    box->set_isTrigger(trigger);
    return box;
}

// A hit without an object gives "?", so a wrong result fails the comparison with a readable
// message instead of following a null pointer.
std::string NameOf(const RaycastHit& hit) { return hit.gameObject() ? hit.gameObject()->name() : "?"; }

std::vector<std::string> Names(const std::vector<Collider*>& colliders) {
    std::vector<std::string> out;
    for (Collider* c : colliders) out.push_back(c->gameObject()->name());
    // Overlap queries aren't expected to return colliders in any order, so the names are sorted
    // before they are compared.
    std::sort(out.begin(), out.end());
    return out;
}

// One step of the physics clock with 60 frames a second: three frames hold at least one step.
void StepOnce(SceneFixture& scene) { scene.StepFrames(3); }

}  // namespace

TEST(PhysicsQuery, RaycastFindsTheNearestHitThatTheMaskAndTriggerChoiceAllow) {
    SceneFixture scene;
    // None of these boxes is given a physics step, so the casts below also show that new colliders
    // can be hit as soon as they exist.
    Box("Trigger", {0, 0, 3}, Vector3(1), 0, true);
    Box("Near", {0, 0, 5});
    Box("Middle", {0, 0, 10}, Vector3(1), 8);
    Box("Far", {0, 0, 15}, Vector3(1), 9);

    struct Case {
        const char* what;
        uint32_t mask;
        QueryTriggerInteraction triggers;
        float maxDistance;
        const char* expected;   // nullptr: no hit
        float distance;
    };
    // The distances are those of the near faces, such as 10 - 0.5 = 9.5 for Middle. A limit of 9.0
    // therefore misses it and 9.6 reaches it. The row with the global setting expects the trigger,
    // which shows that triggers are hit unless a query says otherwise.
    const Case cases[] = {
        {"every layer, triggers ignored", Physics::AllLayers, QueryTriggerInteraction::Ignore, Mathf::Infinity, "Near", 4.5f},
        {"every layer, triggers hit", Physics::AllLayers, QueryTriggerInteraction::Collide, Mathf::Infinity, "Trigger", 2.5f},
        {"triggers as the global setting says", Physics::AllLayers, QueryTriggerInteraction::UseGlobal, 100.0f, "Trigger", 2.5f},
        {"layer 8 only", 1u << 8, QueryTriggerInteraction::Ignore, Mathf::Infinity, "Middle", 9.5f},
        {"layers 8 and 9", (1u << 8) | (1u << 9), QueryTriggerInteraction::Ignore, Mathf::Infinity, "Middle", 9.5f},
        {"layer 9 only", 1u << 9, QueryTriggerInteraction::Ignore, Mathf::Infinity, "Far", 14.5f},
        {"a layer nobody uses", 1u << 3, QueryTriggerInteraction::Collide, Mathf::Infinity, nullptr, 0},
        {"too short to reach layer 8", 1u << 8, QueryTriggerInteraction::Ignore, 9.0f, nullptr, 0},
        {"just long enough", 1u << 8, QueryTriggerInteraction::Ignore, 9.6f, "Middle", 9.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RaycastHit hit;
        bool found = Physics::Raycast(Vector3(0), Vector3(0, 0, 1), hit, c.maxDistance, c.mask, c.triggers);
        ASSERT_EQ(found, c.expected != nullptr);
        if (!found) continue;
        EXPECT_EQ(NameOf(hit), c.expected);
        EXPECT_NEAR(hit.distance, c.distance, 1e-4f);
        // The ray starts at the origin and runs along z, so the z of the point equals the
        // distance, and the normal faces back towards the start.
        EXPECT_NEAR(hit.point.z, c.distance, 1e-4f);
        EXPECT_NEAR(hit.normal.z, -1.0f, 1e-4f);
    }
}

TEST(PhysicsQuery, RaycastAgreesWithTestingEveryBoxInTurn) {
    SceneFixture scene;
    // The fixed seed gives a build the same boxes and rays on every run, so a ray number in a
    // failure message can be found again.
    std::mt19937 rng(5u);
    std::uniform_real_distribution<float> across(-8, 8), size(0.3f, 2.0f), angle(0, 360), unit(-1, 1);
    struct Placed {
        BoxCollider* box;
        Vector3 center, half;
        Quaternion rotation;
    };
    std::vector<Placed> boxes;
    for (int i = 0; i < 150; ++i) {
        Vector3 half(size(rng) * 0.5f, size(rng) * 0.5f, size(rng) * 0.5f);
        Quaternion q = Quat::Euler(angle(rng), angle(rng), angle(rng));
        BoxCollider* box = Box("B" + std::to_string(i), {across(rng), across(rng), across(rng)}, half * 2.0f);
        // The rotation is set after the collider was created, so the step below is needed before
        // the physics world matches the list used for comparison.
        box->transform()->set_rotation(q);
        boxes.push_back({box, box->transform()->position(), half, q});
    }
    StepOnce(scene);
    // A plain search over all boxes, independent of the physics engine. On entry best is the
    // greatest distance allowed; on return it is the distance to the nearest box, or unchanged if
    // the result is null.
    auto nearest = [&](const Vector3& o, const Vector3& d, float& best) {
        BoxCollider* found = nullptr;
        for (const Placed& b : boxes) {
            // Undoing the rotation turns each box into one aligned with the axes. Rotation keeps
            // lengths, so distances along the ray stay comparable from box to box.
            Vector3 lo = Quat::Inverse(b.rotation) * (o - b.center), ld = Quat::Inverse(b.rotation) * d;
            // A ray that starts inside a box passes through it in the physics engine, so the
            // comparison has to skip that box too.
            if (std::fabs(lo.x) < b.half.x && std::fabs(lo.y) < b.half.y && std::fabs(lo.z) < b.half.z) continue;
            // Starting the interval's end at best rejects boxes beyond the nearest one found so
            // far.
            float t0 = 0, t1 = best;
            for (int a = 0; a < 3 && t0 <= t1; ++a) {
                // The ray crosses the two faces of this axis at u and v. With a half size of 0.5,
                // a start at -5 and a direction of 1 they are 4.5 and 5.5. For a negative
                // direction they swap, which the min and max below allow for.
                float u = (-b.half[a] - lo[a]) / ld[a], v = (b.half[a] - lo[a]) / ld[a];
                // The ray is inside the box only where it is between the faces of all three axes,
                // so the latest entry and the earliest exit count. If the entry comes after the
                // exit, the box is missed.
                t0 = std::max(t0, std::min(u, v));
                t1 = std::min(t1, std::max(u, v));
            }
            if (t0 <= t1 && t0 < best) {
                best = t0;
                found = b.box;
            }
        }
        return found;
    };
    int hits = 0;
    for (int i = 0; i < 400; ++i) {
        // Origins spread to 12 while box centres stay within 8, so some rays start outside the
        // cluster and others in the middle of it.
        Vector3 o(across(rng) * 1.5f, across(rng) * 1.5f, across(rng) * 1.5f);
        // The small offset keeps a draw of exactly zero on all axes from reaching normalize, which
        // can't give it a direction.
        Vector3 d = glm::normalize(Vector3(unit(rng), unit(rng), unit(rng)) + Vector3(1e-3f));
        float best = 30.0f;
        BoxCollider* expected = nearest(o, d, best);
        RaycastHit hit;
        bool found = Physics::Raycast(o, d, hit, 30.0f);
        ASSERT_EQ(found, expected != nullptr) << "ray " << i;
        if (!found) continue;
        ++hits;
        EXPECT_NEAR(hit.distance, best, 1e-3f) << "ray " << i;
        EXPECT_EQ(hit.collider(), expected) << "ray " << i;
        auto all = Physics::RaycastAll(o, d, 30.0f);
        ASSERT_FALSE(all.empty());
        // RaycastAll has to agree with the single ray on the first hit, so one search checks both
        // queries.
        EXPECT_EQ(all.front().collider(), expected);
        EXPECT_NEAR(all.front().distance, best, 1e-3f);
    }
    // If nearly every ray missed, the two methods would agree without having compared any
    // distances.
    EXPECT_GT(hits, 60) << "enough rays hit something for the comparison to mean anything";
}

TEST(PhysicsQuery, DefaultMaskLeavesOutTheIgnoreRaycastLayer) {
    SceneFixture scene;
    Box("Ignored", {0, 0, 5}, Vector3(1), 2);
    Box("Seen", {0, 0, 10});

    RaycastHit hit;
    // This call passes no mask, so it uses the default, which skips the box on layer 2 although it
    // is nearer.
    ASSERT_TRUE(Physics::Raycast(Vector3(0), Vector3(0, 0, 1), hit));
    EXPECT_EQ(NameOf(hit), "Seen");
    ASSERT_TRUE(Physics::Raycast(Vector3(0), Vector3(0, 0, 1), hit, Mathf::Infinity, Physics::AllLayers));
    EXPECT_EQ(NameOf(hit), "Ignored");
    // Sphere casts share the default; overlaps default to every layer.
    ASSERT_TRUE(Physics::SphereCast(Vector3(0), 0.2f, Vector3(0, 0, 1), hit));
    EXPECT_EQ(NameOf(hit), "Seen");
    EXPECT_EQ(Names(Physics::OverlapSphere({0, 0, 5}, 1.0f)), std::vector<std::string>{"Ignored"});
    // Passing the raycast mask to an overlap makes it skip the layer as well, so the difference
    // lies in the default and not in the kind of query.
    EXPECT_TRUE(Physics::OverlapSphere({0, 0, 5}, 1.0f, Physics::DefaultRaycastLayers).empty());
}

TEST(PhysicsQuery, RaysAndCastsPassThroughWhatTheyStartIn) {
    SceneFixture scene;
    // This box reaches 2 units in every direction, so the ray, the sphere and the cast box all
    // begin entirely inside it.
    Box("Around", {0, 0, 0}, Vector3(4));
    Box("Ahead", {0, 0, 10});

    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vector3(0), Vector3(0, 0, 1), hit));
    EXPECT_EQ(NameOf(hit), "Ahead");
    ASSERT_TRUE(Physics::SphereCast(Vector3(0), 0.5f, Vector3(0, 0, 1), hit));
    EXPECT_EQ(NameOf(hit), "Ahead");
    ASSERT_TRUE(Physics::BoxCast(Vector3(0), Vector3(0.5f), Vector3(0, 0, 1), hit));
    EXPECT_EQ(NameOf(hit), "Ahead");
    // Ahead's near face is at 9.5 and the cast box extends 0.5 in front of its centre, so the
    // centre travels 9.0.
    EXPECT_NEAR(hit.distance, 9.0f, 1e-3f);
}

// A body probing the world from inside its own collider: the query leaves out the object and
// everything below it (its own sphere, a box it carries ahead of it), whether those colliders stand
// alone or are the child shapes of its rigid body, and still finds the wall beyond.
TEST(PhysicsQuery, QueriesLeaveOutTheIgnoredHierarchyAndHitWhatLiesBeyond) {
    for (bool withBody : {false, true}) {
        SCOPED_TRACE(withBody ? "under a rigid body" : "plain colliders");
        SceneFixture scene;
        auto* body = GameObject::Create("Body");
        body->AddComponent<SphereCollider>()->set_radius(1.0f);
        if (withBody) body->AddComponent<Rigidbody>()->set_isKinematic(true);
        auto* carried = GameObject::Create("Carried", body->transform());
        // The carried box covers z from 1.5 to 2.5. It lies outside the body's sphere and directly
        // between the start and the wall.
        carried->transform()->set_localPosition({0, 0, 2});
        carried->AddComponent<BoxCollider>();
        Box("Wall", {0, 0, 6});
        Box("Neighbour", {0.5f, 0, 0}, Vector3(0.5f));   // inside the body's sphere, not part of it
        StepOnce(scene);

        const Vector3 forward(0, 0, 1);
        const uint32_t all = Physics::AllLayers;
        const auto ignore = QueryTriggerInteraction::Ignore;
        RaycastHit hit;
        // Without the exclusion the carried box is in the way of every cast.
        ASSERT_TRUE(Physics::SphereCast(Vector3(0), 0.4f, forward, hit, 20.0f, all, ignore));
        // The cast already passes the body's sphere and the neighbour, because it starts
        // overlapping both. Only the carried box is left to need the exclusion.
        EXPECT_EQ(NameOf(hit), "Carried");

        struct Case {
            const char* query;
            std::function<bool(RaycastHit&)> cast;
        };
        // The line ends at z = 20 and the casts have a length of 20, so all four queries cover the
        // same stretch and should find the same wall.
        const Case cases[] = {
            {"Raycast", [&](RaycastHit& h) { return Physics::Raycast(Vector3(0), forward, h, 20.0f, all, ignore, body); }},
            {"Linecast", [&](RaycastHit& h) { return Physics::Linecast(Vector3(0), {0, 0, 20}, h, all, ignore, body); }},
            {"SphereCast",
             [&](RaycastHit& h) { return Physics::SphereCast(Vector3(0), 0.4f, forward, h, 20.0f, all, ignore, body); }},
            {"BoxCast", [&](RaycastHit& h) {
                 return Physics::BoxCast(Vector3(0), Vector3(0.3f), forward, h, Quat::identity, 20.0f, all, ignore, body);
             }},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.query);
            RaycastHit h;
            ASSERT_TRUE(c.cast(h));
            EXPECT_EQ(NameOf(h), "Wall");
        }
        auto hits = Physics::RaycastAll(Vector3(0), forward, 20.0f, all, ignore, body);
        // The neighbour begins at x = 0.25, beside the ray, so the wall is the only collider left
        // to list.
        ASSERT_EQ(hits.size(), 1u);
        EXPECT_EQ(NameOf(hits[0]), "Wall");
        // Overlaps leave the hierarchy out the same way but keep what merely shares its space.
        EXPECT_EQ(Names(Physics::OverlapSphere(Vector3(0), 3.0f, all, ignore, body)),
                  (std::vector<std::string>{"Neighbour"}));
        // This small box lies wholly within the carried one, so leaving out the hierarchy leaves
        // nothing. The sphere above reaches z = 3 and stops short of the wall at 5.5.
        EXPECT_EQ(Names(Physics::OverlapBox({0, 0, 2}, Vector3(0.2f), Quat::identity, all, ignore, body)),
                  std::vector<std::string>{});
        // Leaving out the carried box alone keeps the body's own sphere, which a cast from inside
        // passes through anyway, and the wall stays the first hit.
        ASSERT_TRUE(Physics::SphereCast(Vector3(0), 0.4f, forward, hit, 20.0f, all, ignore, carried));
        EXPECT_EQ(NameOf(hit), "Wall");
    }
}

TEST(PhysicsQuery, RaycastAllListsEveryColliderNearestFirst) {
    SceneFixture scene;
    // The boxes are created out of order, so a list in order of creation would fail; only sorting
    // by distance gives A, B, C.
    Box("C", {0, 0, 9});
    Box("A", {0, 0, 3});
    Box("B", {0, 0, 6}, Vector3(1), 5);
    // The direction has length 2 on purpose. Distances are still in world units: B's face is at 6
    // - 0.5 = 5.5, not at half of that.
    auto hits = Physics::RaycastAll(Vector3(0), Vector3(0, 0, 2), 20.0f);
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(NameOf(hits[0]), "A");
    EXPECT_EQ(NameOf(hits[1]), "B");
    EXPECT_EQ(NameOf(hits[2]), "C");
    EXPECT_NEAR(hits[1].distance, 5.5f, 1e-4f);
    EXPECT_EQ(Physics::RaycastAll(Vector3(0), Vector3(0, 0, 1), 20.0f, 1u << 5).size(), 1u);
}

TEST(PhysicsQuery, ShapeCastsHitWhatARayWouldMiss) {
    SceneFixture scene;
    // The post covers x from 0.55 to 1.05 and begins at z = 5.75. The ray at x = 0 misses it,
    // while a shape reaching 0.6 to the side just catches it.
    Box("Post", {0.8f, 0, 6}, Vector3(0.5f));   // beside the line of the ray
    RaycastHit hit;
    EXPECT_FALSE(Physics::Raycast(Vector3(0), Vector3(0, 0, 1), hit, 20.0f));
    ASSERT_TRUE(Physics::SphereCast(Vector3(0), 0.6f, Vector3(0, 0, 1), hit, 20.0f));
    EXPECT_EQ(NameOf(hit), "Post");
    EXPECT_LT(hit.distance, 6.0f);
    ASSERT_TRUE(Physics::BoxCast(Vector3(0), Vector3(0.6f, 0.1f, 0.1f), Vector3(0, 0, 1), hit, Quat::identity, 20.0f));
    // The box extends 0.1 ahead of its centre, so it stops at 5.75 - 0.1 = 5.65.
    EXPECT_NEAR(hit.distance, 5.65f, 1e-2f);
    // Turned by 90 degrees the same box is too narrow to reach the post.
    EXPECT_FALSE(Physics::BoxCast(Vector3(0), Vector3(0.6f, 0.1f, 0.1f), Vector3(0, 0, 1), hit, Quat::Euler(0, 90, 0), 20.0f));
}

TEST(PhysicsQuery, OverlapsFindCollidersTouchingOrInside) {
    SceneFixture scene;
    Box("Left", {-1, 0, 0});
    Box("Right", {1, 0, 0});
    Box("Zone", {0, 0, 3}, Vector3(1), 0, true);
    Box("Away", {0, 0, 30});

    // A box that reaches exactly to the faces of both neighbours touches both.
    EXPECT_EQ(Names(Physics::OverlapBox(Vector3(0), Vector3(0.5f))), (std::vector<std::string>{"Left", "Right"}));
    // At 0.4 the box ends 0.1 short of the faces at x = -0.5 and 0.5. Turned by 45 degrees its
    // corners reach 0.4 * 1.414, about 0.57, which is enough to touch both.
    EXPECT_TRUE(Physics::OverlapBox(Vector3(0), Vector3(0.4f)).empty());
    // Turned 45 degrees, a smaller box reaches out with its corners.
    EXPECT_EQ(Names(Physics::OverlapBox(Vector3(0), Vector3(0.4f), Quat::Euler(0, 45, 0))).size(), 2u);
    // Overlaps include triggers unless told otherwise; the next check asks for them to be ignored
    // and finds nothing.
    EXPECT_EQ(Names(Physics::OverlapSphere({0, 0, 3}, 0.1f)), std::vector<std::string>{"Zone"});
    EXPECT_TRUE(Physics::OverlapSphere({0, 0, 3}, 0.1f, Physics::AllLayers, QueryTriggerInteraction::Ignore).empty());
    EXPECT_TRUE(Physics::CheckSphere({1, 0, 0}, 0.1f));
    EXPECT_FALSE(Physics::CheckBox({0, 0, 10}, Vector3(1)));
}

TEST(PhysicsQuery, BadInputGivesNoHitAndALogLine) {
    SceneFixture scene;
    Box("Target", {0, 0, 5});
    const float nan = std::nanf("");
    RaycastHit hit;
    struct Case {
        const char* what;
        // Returns whether the query found anything. The queries that return lists are turned round
        // with empty(), so false means no result in every row.
        std::function<bool()> query;
    };
    // The target lies ahead of the valid rays and within reach of the overlaps around it, so when
    // nothing is found there the bad value is the reason.
    const Case cases[] = {
        {"NaN direction", [&] { return Physics::Raycast(Vector3(0), Vector3(nan, 0, 1), hit); }},
        {"infinite origin", [&] { return Physics::Raycast(Vector3(Mathf::Infinity, 0, 0), Vector3(0, 0, 1), hit); }},
        {"zero-length direction", [&] { return Physics::Raycast(Vector3(0), Vector3(0), hit); }},
        {"negative distance", [&] { return Physics::Raycast(Vector3(0), Vector3(0, 0, 1), hit, -1.0f); }},
        {"NaN distance", [&] { return Physics::Raycast(Vector3(0), Vector3(0, 0, 1), hit, nan); }},
        {"all hits with a NaN direction", [&] { return !Physics::RaycastAll(Vector3(0), Vector3(0, nan, 0)).empty(); }},
        {"negative sphere radius", [&] { return Physics::SphereCast(Vector3(0), -1.0f, Vector3(0, 0, 1), hit); }},
        {"negative box size", [&] { return Physics::BoxCast(Vector3(0), Vector3(-1, 1, 1), Vector3(0, 0, 1), hit); }},
        {"NaN rotation", [&] { return Physics::BoxCast(Vector3(0), Vector3(1), Vector3(0, 0, 1), hit, Quaternion(nan, 0, 0, 0)); }},
        {"negative overlap box", [&] { return !Physics::OverlapBox({0, 0, 5}, Vector3(1, -1, 1)).empty(); }},
        {"NaN overlap radius", [&] { return !Physics::OverlapSphere({0, 0, 5}, nan).empty(); }},
        {"infinite overlap centre", [&] { return !Physics::OverlapSphere(Vector3(Mathf::Infinity), 1.0f).empty(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new capture for each case keeps its lines apart. Exactly one line is wanted: a refused
        // query mustn't be silent, nor report itself twice.
        LogCapture log;
        EXPECT_FALSE(c.query());
        EXPECT_EQ(log.lines().size(), 1u);
    }
}

TEST(PhysicsQuery, CollidersFollowMovesParentsAndScaleAtTheNextStep) {
    SceneFixture scene;
    BoxCollider* box = Box("Box", {0, 0, 5});
    RaycastHit hit;
    StepOnce(scene);
    box->transform()->set_position({0, 0, 8});
    StepOnce(scene);
    ASSERT_TRUE(Physics::Raycast(Vector3(0), Vector3(0, 0, 1), hit));
    EXPECT_NEAR(hit.distance, 7.5f, 1e-4f);

    auto* parent = GameObject::Create("Parent");
    // The parent is still at the origin with a scale of 1, so the box keeps a local position of z
    // = 8, which the move and the scale below then act on.
    box->transform()->SetParent(parent->transform());
    parent->transform()->set_position({0, 0, 2});
    parent->transform()->set_localScale(Vector3(3));
    StepOnce(scene);
    ASSERT_TRUE(Physics::Raycast(Vector3(0), Vector3(0, 0, 1), hit));
    // The box sits at 2 + 3 * 8 = 26 with a size of 3.
    EXPECT_NEAR(hit.distance, 24.5f, 1e-3f);
    // The bounds are in world space, so they include the parent's scale although the collider's
    // own size is still 1.
    EXPECT_NEAR(box->bounds().size().z, 3.0f, 1e-4f);

    parent->transform()->set_position({0, 0, 0});
    // No step follows this move. With the parent at 0 the box is at 3 * 8 = 24, and its near face
    // at 24 - 1.5 = 22.5.
    Physics::SyncTransforms();
    ASSERT_TRUE(Physics::Raycast(Vector3(0), Vector3(0, 0, 1), hit));
    EXPECT_NEAR(hit.distance, 22.5f, 1e-3f) << "SyncTransforms brings colliders up to date at once";

    box->gameObject()->SetActive(false);
    // Deactivating takes the collider out of queries without a step, and its bounds shrink to
    // nothing. Activating it again brings it back just as directly.
    EXPECT_FALSE(Physics::Raycast(Vector3(0), Vector3(0, 0, 1), hit));
    EXPECT_EQ(box->bounds().size(), Vector3(0));
    box->gameObject()->SetActive(true);
    EXPECT_TRUE(Physics::Raycast(Vector3(0), Vector3(0, 0, 1), hit));
}

TEST(PhysicsQuery, CopiesMadeByInstantiateJoinTheWorldOnTheirOwn) {
    SceneFixture scene;
    BoxCollider* original = Box("Crate", {0, 0, 5});
    GameObject* copy = Instantiate(original->gameObject(), {0, 0, 3}, Quat::identity);
    ASSERT_NE(copy, nullptr);
    RaycastHit hit;
    // The copy has its near face at 2.5, in front of the original, so being hit first shows that
    // it has a collider of its own in the world without waiting for a step.
    ASSERT_TRUE(Physics::Raycast(Vector3(0), Vector3(0, 0, 1), hit));
    EXPECT_EQ(hit.gameObject(), copy);
    EXPECT_EQ(copy->GetComponent<BoxCollider>()->size(), original->size());
    Destroy(copy);
    // Destroy takes effect later, not inside the call, so frames have to pass before the ray can
    // reach the original behind the copy.
    StepOnce(scene);
    ASSERT_TRUE(Physics::Raycast(Vector3(0), Vector3(0, 0, 1), hit));
    EXPECT_EQ(hit.gameObject(), original->gameObject());
}

TEST(PhysicsQuery, AutoSyncTransformsSeesMovesAtOnce) {
    SceneFixture scene;
    BoxCollider* box = Box("Box", {0, 0, 5});
    StepOnce(scene);
    // From here on a query applies pending moves itself, which is why the move below isn't
    // followed by a step or by SyncTransforms.
    Physics::set_autoSyncTransforms(true);
    box->transform()->set_position({0, 0, 9});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vector3(0), Vector3(0, 0, 1), hit));
    EXPECT_NEAR(hit.distance, 8.5f, 1e-4f);
}

TEST(PhysicsQuery, MeshCollidersAreHitOnTheirTrianglesAndCookAgainWhenTheMeshChanges) {
    SceneFixture scene;
    auto* go = GameObject::Create("Ground");
    auto* mesh = go->AddComponent<MeshCollider>();
    std::vector<Vector3> quad = {{-5, 0, -5}, {5, 0, -5}, {5, 0, 5}, {-5, 0, 5}};
    // The square is made of two triangles that share the diagonal from corner 0 to corner 2.
    ASSERT_TRUE(mesh->SetMesh(quad, {0, 1, 2, 0, 2, 3}));

    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({1, 10, 3}, Vec3::down, hit));
    // The quad lies at y = 0, so a ray from y = 10 travels the full 10 units.
    EXPECT_NEAR(hit.distance, 10.0f, 1e-4f);
    EXPECT_NEAR(hit.normal.y, 1.0f, 1e-4f);
    EXPECT_GE(hit.triangleIndex, 0);
    // Meshes have no back: from below the ray meets the same triangles.
    ASSERT_TRUE(Physics::Raycast({1, -10, 3}, Vec3::up, hit));
    EXPECT_NEAR(hit.normal.y, -1.0f, 1e-4f);

    LogCapture log;
    // The square has only four corners, so index 7 points past the end. The call returns false and
    // logs the refusal.
    EXPECT_FALSE(mesh->SetMesh(quad, {0, 1, 7}));
    EXPECT_TRUE(log.Contains("refused"));

    auto shared = std::make_shared<Mesh>();
    shared->set_vertices(quad);
    shared->set_triangles({0, 1, 2, 0, 2, 3});
    mesh->set_sharedMesh(shared);
    for (Vector3& v : quad) v.y = 2.0f;
    // The mesh is changed after the collider has taken it, and the collider isn't told. It has to
    // notice by itself and rebuild its shape by the next step.
    shared->set_vertices(quad);
    StepOnce(scene);
    ASSERT_TRUE(Physics::Raycast({1, 10, 3}, Vec3::down, hit));
    // The raised square is at y = 2, so the ray now travels 10 - 2 = 8. The old shape would still
    // give 10.
    EXPECT_NEAR(hit.distance, 8.0f, 1e-4f);
}

TEST(PhysicsQuery, ColliderBoundsAndClosestPoints) {
    SceneFixture scene;
    BoxCollider* box = Box("Box", {10, 0, 0}, {2, 2, 4});
    // A quarter turn about y swaps the extents, so the length of 4 now lies along x and the width
    // of 2 along z.
    box->transform()->set_rotation(Quat::Euler(0, 90, 0));
    Bounds b = box->bounds();
    EXPECT_NEAR(b.size().x, 4.0f, 1e-4f);
    EXPECT_NEAR(b.size().z, 2.0f, 1e-4f);
    EXPECT_NEAR(b.center.x, 10.0f, 1e-4f);
    Vector3 p = box->ClosestPoint({0, 0, 0});
    // The turned box covers x from 8 to 12, so the point nearest to the origin is on its face at x
    // = 8.
    EXPECT_NEAR(p.x, 8.0f, 1e-4f);

    auto* ball = GameObject::Create("Ball")->AddComponent<SphereCollider>();
    ball->set_radius(1.0f);
    p = ball->ClosestPoint({0, 5, 0});
    EXPECT_NEAR(p.y, 1.0f, 1e-4f);
    RaycastHit hit;
    // This asks one collider alone, whatever else is in the scene. The ball's surface is 5 - 1 = 4
    // from the start, so a limit of 10 reaches it and a limit of 3 doesn't.
    EXPECT_TRUE(ball->Raycast(Ray({0, 0, -5}, {0, 0, 1}), hit, 10.0f));
    EXPECT_NEAR(hit.distance, 4.0f, 1e-4f);
    EXPECT_FALSE(ball->Raycast(Ray({0, 0, -5}, {0, 0, 1}), hit, 3.0f));
    EXPECT_EQ(ball->ToString(), "Ball (SphereCollider)");
}
