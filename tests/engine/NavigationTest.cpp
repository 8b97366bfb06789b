// The navigation mesh built from marked colliders, paths over it, and agents walking them.
#include <gtest/gtest.h>

#include <string>

#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshSource.h"
#include "engine/physics/BoxCollider.h"
#include "tests/support/SceneFixture.h"

using namespace engine;
using testing_support::SceneFixture;

namespace {

// The box is centred on the object, so a slab's top lies at center.y + size.y / 2. The
// NavMeshSource is what offers the slab to NavMesh::Build, and its area decides whether the slab
// adds walkable ground or cuts a hole.
GameObject* Slab(const std::string& name, const Vector3& center, const Vector3& size, NavMeshArea area) {
    auto* go = GameObject::Create(name);
    go->transform()->set_position(center);
    go->AddComponent<BoxCollider>()->set_size(size);
    go->AddComponent<NavMeshSource>()->area = area;
    return go;
}

// A 20 x 20 floor whose top is at y = 0, cut in two along z = 0 by a wall with a gap at each end.
void Courtyard() {
    Slab("Floor", {0, -0.5f, 0}, {20, 1, 20}, NavMeshArea::Walkable);
    // The wall covers x from -7 to 7 and z from -0.5 to 0.5. The floor reaches x = 10 on both
    // sides, which leaves a 3 m gap at each end.
    Slab("Wall", {0, 1, 0}, {14, 2, 1}, NavMeshArea::NotWalkable);
}

// Records where its object has been, once per frame.
class Trail : public Component {
public:
    std::vector<Vector3> points;
    void LateUpdate() override { points.push_back(transform()->position()); }
};

}  // namespace

TEST(Navigation, AnAgentWalksAroundAnObstacleToItsDestination) {
    SceneFixture scene;
    Courtyard();
    // Build works from the slabs that exist when it is called, so the courtyard has to be laid out
    // first.
    ASSERT_TRUE(NavMesh::Build());
    EXPECT_GT(NavMesh::polygonCount(), 0);

    auto* walker = GameObject::Create("Walker");
    walker->transform()->set_position({0, 0, -5});
    auto* agent = walker->AddComponent<NavMeshAgent>();
    auto* trail = walker->AddComponent<Trail>();
    ASSERT_TRUE(agent->isOnNavMesh());
    ASSERT_TRUE(agent->SetDestination({0, 0, 5}));
    EXPECT_EQ(agent->pathStatus(), NavMeshPathStatus::PathComplete);
    // Round either end of the wall (7 m out) and back: well over the 10 m straight line.
    EXPECT_GT(agent->remainingDistance(), 16.0f);

    scene.StepSeconds(12.0);
    Vector3 p = walker->transform()->position();
    EXPECT_NEAR(p.x, 0.0f, 0.05f);
    EXPECT_NEAR(p.z, 5.0f, 0.05f);
    EXPECT_NEAR(p.y, 0.0f, 0.2f);
    EXPECT_NEAR(agent->remainingDistance(), 0.0f, 0.05f);
    EXPECT_EQ(agent->velocity(), Vector3(0.0f));
    for (const Vector3& q : trail->points) {
        // The margin of 0.4 widens the wall on every side, so the walker's centre has to keep its
        // distance and not merely stay out of the box.
        bool insideWall = std::fabs(q.x) < 7.0f + 0.4f && std::fabs(q.z) < 0.5f + 0.4f;
        ASSERT_FALSE(insideWall) << "the walker passed through the wall at " << q.x << ", " << q.z;
    }
    EXPECT_LE(glm::length(agent->velocity()), agent->speed);
}

TEST(Navigation, AgentsStopShortWhenToldAndCanBeStoppedOrWarped) {
    SceneFixture scene;
    Courtyard();
    ASSERT_TRUE(NavMesh::Build());
    auto* walker = GameObject::Create("Walker");
    walker->transform()->set_position({-5, 0, -5});
    auto* agent = walker->AddComponent<NavMeshAgent>();
    // With the goal at x = 5 the agent halts at x = 4, and the check after the stop below relies
    // on that place.
    agent->stoppingDistance = 1.0f;
    ASSERT_TRUE(agent->SetDestination({5, 0, -5}));
    scene.StepSeconds(6.0);
    EXPECT_NEAR(Vec3::Distance(walker->transform()->position(), {5, 0, -5}), 1.0f, 0.05f);

    // A stopped agent still accepts a destination and plans a path; it just doesn't walk it, so x
    // stays at 4 while hasPath() is true.
    agent->isStopped = true;
    ASSERT_TRUE(agent->SetDestination({-5, 0, -5}));
    scene.StepSeconds(1.0);
    EXPECT_NEAR(walker->transform()->position().x, 4.0f, 0.05f);
    EXPECT_TRUE(agent->hasPath());

    ASSERT_TRUE(agent->Warp({8, 1.5f, 8}));
    EXPECT_NEAR(walker->transform()->position().y, 0.0f, 0.2f) << "warped onto the mesh below the point";
    EXPECT_FALSE(agent->hasPath());
    // The floor ends at 10 on both axes, so there is no mesh near this point and the warp is
    // refused.
    EXPECT_FALSE(agent->Warp({100, 0, 100}));
}

TEST(Navigation, PathsGoRoundObstaclesAndEndPartialWhereTheMeshDoes) {
    SceneFixture scene;
    Courtyard();
    // The island starts at x = 37, 27 m beyond the floor's edge, so no walkable ground joins the
    // two.
    Slab("Island", {40, -0.5f, 0}, {6, 1, 6}, NavMeshArea::Walkable);
    ASSERT_TRUE(NavMesh::Build());

    NavMeshPath path;
    ASSERT_TRUE(NavMesh::CalculatePath({0, 0, -5}, {0, 0, 5}, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::PathComplete);
    // Start and end make two corners, so a third proves at least one bend.
    EXPECT_GE(path.corners.size(), 3u);
    // A partial path still counts as success, so callers have to read the status. Its last corner
    // stays at the floor's edge, x = 10 at most, with 0.5 allowed for the mesh's precision.
    ASSERT_TRUE(NavMesh::CalculatePath({0, 0, -5}, {40, 0, 0}, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::PathPartial);
    EXPECT_LT(path.corners.back().x, 10.5f);

    NavMeshHit hit;
    EXPECT_TRUE(NavMesh::SamplePosition({3, 1.5f, -5}, hit, 2.0f));
    EXPECT_NEAR(hit.position.y, 0.0f, 0.2f);
    // The point is 15 m from the floor and 12 m from the island, both far outside the 2 m search
    // radius.
    EXPECT_FALSE(NavMesh::SamplePosition({25, 0, 0}, hit, 2.0f));
}

TEST(Navigation, WithoutAMeshNothingMovesAndTheLogSaysWhy) {
    SceneFixture scene;
    auto* walker = GameObject::Create("Walker");
    auto* agent = walker->AddComponent<NavMeshAgent>();
    LogCapture log;
    EXPECT_FALSE(agent->SetDestination({3, 0, 3}));
    EXPECT_TRUE(log.Contains("no navigation mesh"));
    // The scene holds no NavMeshSource yet, so there is nothing to build from, and the log names
    // the component that is needed.
    EXPECT_FALSE(NavMesh::Build());
    EXPECT_TRUE(log.Contains("NavMeshSource"));
    scene.StepSeconds(0.5);
    EXPECT_EQ(walker->transform()->position(), Vector3(0.0f));

    // Once a mesh is built, the agent finds its place by itself.
    Courtyard();
    ASSERT_TRUE(NavMesh::Build());
    // The agent was created before the mesh, so it needs a frame to look for its place on it.
    scene.StepFrames(1);
    EXPECT_TRUE(agent->isOnNavMesh());
    EXPECT_TRUE(agent->SetDestination({3, 0, -3}));
}
