/*
 * Exercises a pool of ready-made copies, first alone and then as the supply for a spawner's
 * bursts. The scene registers two templates, sets the pool up on an inactive holder and switches
 * it on; tests then take copies out, hand them back or destroy them directly, and compare the full
 * list with the free and active ones. The spawner tests add a Spawn to the same scene, wait for a
 * burst and follow one object until it is recycled or destroyed.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/Engine.h"
#include "ocean/Resource.h"
#include "ocean/ResourcesPool.h"
#include "ocean/Spawn.h"
#include "tests/support/SceneFixture.h"

using namespace engine;
using testing_support::SceneFixture;

namespace {

// A pool of two templates carrying Resource, `count` copies each.
struct PoolScene : SceneFixture {
    ResourcesPool* pool = nullptr;

    explicit PoolScene(int count = 50) {
        Prefabs::Register("Test:Plank", [] {
            GameObject* go = GameObject::Create("Plank");
            go->AddComponent<Resource>();
            return go;
        });
        Prefabs::Register("Test:Barrel", [] {
            GameObject* go = GameObject::Create("Barrel");
            go->AddComponent<Resource>();
            return go;
        });
        // The holder stays inactive until the templates and the count are set, because the pool
        // fills itself when it is switched on. Activated earlier, it would start with no templates
        // to copy.
        GameObject* holder = GameObject::Create("Pool");
        holder->SetActive(false);
        pool = holder->AddComponent<ResourcesPool>();
        pool->_templates = {Prefabs::Get("Test:Plank"), Prefabs::Get("Test:Barrel")};
        pool->_count = count;
        holder->SetActive(true);
    }
    // Templates are registered by fixed names outside the scene, so they are removed here before
    // another scene registers the same names.
    ~PoolScene() { Prefabs::Clear(); }

    // Steps until the spawner's next burst brings at least one object (a burst may be empty).
    void UntilABurst(const Spawn* spawn) {
        // Gives up after 600 frames, so the list can still be empty on return; callers assert that
        // it is not before using its front.
        for (int frame = 0; frame < 600 && spawn->_resList.empty(); ++frame) StepFrames(1);
    }
};

}  // namespace

TEST(ResourcesPool, FillsItselfAtStartAndGrowsByATenthWhenExhausted) {
    PoolScene scene;
    EXPECT_EQ(ResourcesPool::GetInstance(), scene.pool);
    // Two templates with 50 copies each give 100. No frame has been stepped, so the filling was
    // complete when the constructor returned.
    ASSERT_EQ(scene.pool->_pool.size(), 100u);
    EXPECT_EQ(scene.pool->_freeElements.size(), 100u);
    for (const auto& copy : scene.pool->_pool) EXPECT_FALSE(copy->activeSelf());
    for (int i = 0; i < 100; ++i) ASSERT_NE(scene.pool->Instantiate(), nullptr);
    EXPECT_TRUE(scene.pool->_freeElements.empty());
    GameObject* next = scene.pool->Instantiate();
    ASSERT_NE(next, nullptr);
    EXPECT_TRUE(next->activeSelf());
    // The 101st request finds nothing free and adds a tenth of 100, so 110 copies exist: 101
    // handed out and 9 free.
    EXPECT_EQ(scene.pool->_pool.size(), 110u);
    EXPECT_EQ(scene.pool->_activeElements.size(), 101u);
    EXPECT_EQ(scene.pool->_freeElements.size(), 9u);
}

TEST(ResourcesPool, TakesBackOnlyWhatItHandedOut) {
    PoolScene scene(2);
    GameObject* out = scene.pool->Instantiate();
    GameObject* stranger = scene.Create("Stranger");
    scene.pool->Destroy(stranger);
    EXPECT_TRUE(stranger->activeSelf());
    // The copy is detached and moved first, so that the checks below can show that returning it
    // restores both its parent and its local position.
    out->transform()->SetParent(nullptr);
    out->transform()->set_position({4, 5, 6});
    scene.pool->Destroy(out);
    // Returning a copy twice must not list it twice: with 2 templates of 2 copies, the free list
    // has to end at 4, not 5.
    scene.pool->Destroy(out);
    EXPECT_FALSE(out->activeSelf());
    EXPECT_EQ(out->transform()->parent(), scene.pool->transform());
    EXPECT_EQ(out->transform()->localPosition(), Vector3(0, 0, 0));
    EXPECT_EQ(scene.pool->_freeElements.size(), 4u);
    EXPECT_TRUE(scene.pool->_activeElements.empty());
}

TEST(ResourcesPool, ACopyDestroyedWhileHandedOutIsReplacedByAFreshOne) {
    PoolScene scene(3);
    GameObject* taken = scene.pool->Instantiate();
    std::string name = taken->name();
    engine::Destroy(taken);
    // The frame lets the destruction take effect before the pool is asked again.
    scene.StepFrames(1);
    GameObject* next = scene.pool->Instantiate();
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(scene.pool->_pool.size(), 6u);
    EXPECT_EQ(scene.pool->_activeElements.size(), 1u);
    // The pool is back at 2 x 3 = 6 copies, one of them handed out, which leaves 5 free.
    EXPECT_EQ(scene.pool->_freeElements.size(), 5u);
    int sameKind = 0;
    for (const auto& copy : scene.pool->_pool) {
        ASSERT_TRUE(copy);
        sameKind += copy->name() == name;
    }
    // The replacement comes from the template of the lost copy, so that kind is back at 3 and the
    // two kinds stay balanced.
    EXPECT_EQ(sameKind, 3);
}

TEST(PooledSpawner, SetsOffBurstsFromTheTopPointAndRecyclesThemAfterTheirDistance) {
    PoolScene scene(20);
    GameObject* spawnerObject = scene.Create("Spawn");
    auto* spawn = spawnerObject->AddComponent<Spawn>();
    spawn->_speed = 15;
    scene.UntilABurst(spawn);
    ASSERT_FALSE(spawn->_resList.empty());
    Resource* first = spawn->_resList.front().get();
    EXPECT_EQ(first->transform()->parent(), spawnerObject->transform());
    EXPECT_EQ(first->Dir(), Vector3(0, 0, -1));
    EXPECT_EQ(first->StartPoint(), Spawn::TopPoint);
    Vector3 p = first->transform()->position();
    EXPECT_FLOAT_EQ(p.y, Spawn::TopPoint.y);
    EXPECT_GE(p.x, -15);
    EXPECT_LE(p.x, 14);
    // The sideways offset is a whole number from -15 to 14.
    EXPECT_EQ(p.x, std::floor(p.x));
    // 75 units at 15 per second: it is back in the pool after some five seconds.
    scene.StepSeconds(4.8);
    // After 4.8 seconds it has covered 72 of its 75 units; the next 0.4 seconds bring it to 78,
    // past the end.
    EXPECT_TRUE(first->gameObject()->activeSelf());
    scene.StepSeconds(0.4);
    EXPECT_FALSE(first->gameObject()->activeSelf());
    for (const auto& r : spawn->_resList) EXPECT_NE(r.get(), first);
}

TEST(PooledSpawner, AnObjectTakenByTheHookIsDroppedFromItsListAndThePoolRefills) {
    PoolScene scene(20);
    auto* spawn = scene.Create("Spawn")->AddComponent<Spawn>();
    spawn->_speed = 1;
    scene.UntilABurst(spawn);
    ASSERT_FALSE(spawn->_resList.empty());
    // The hook's pickup destroys what it caught.
    engine::Destroy(spawn->_resList.front()->gameObject());
    // At speed 1 the rest of the burst moves only 3 units meanwhile, so none reaches its recycling
    // distance and the destroyed object is the only change.
    scene.StepSeconds(3);
    for (const auto& r : spawn->_resList) EXPECT_TRUE(r);
    EXPECT_EQ(scene.pool->_pool.size(), 40u);
    for (const auto& copy : scene.pool->_pool) EXPECT_TRUE(copy);
}
