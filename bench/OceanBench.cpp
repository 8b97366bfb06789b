// A frame at sea: the ocean scene with a raft of N blocks, drifting resources, a shark and the
// player, every system of the game running through the real game loop; beside it the least such
// a frame costs, with Bullet, virtual calls and a string-keyed event map used directly.
#include <benchmark/benchmark.h>

#include <btBulletDynamicsCommon.h>

#include <cmath>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <unordered_map>
#include <vector>

#include "bench/GameFrames.h"
#include "content/Content.h"
#include "content/building/RaftPlot.h"
#include "content/ocean/ResourceTemplates.h"
#include "creatures/SharkController.h"
#include "engine/Engine.h"
#include "engine/core/Find.h"
#include "engine/core/Prefab.h"
#include "engine/core/Runtime.h"
#include "ocean/WaterSpawnObject.h"

namespace {

// What the least frame holds besides physics: this many objects' updates, and this many events
// posted to three handlers each.
constexpr int kUpdates = 2300;
constexpr int kPosts = 40;
constexpr int kHandlersPerEvent = 3;
constexpr int kResources = 300;
constexpr int kRays = 8;
constexpr float kBlock = 1.5f;

struct Updatable {
    virtual ~Updatable() = default;
    virtual void Update(float dt) = 0;
};
struct Drifter final : Updatable {
    float x = 0;
    void Update(float dt) override { x += dt; }
};

// A raw Bullet world with N static boxes in a square raft and 300 kinematic spheres drifting past
// it; one step per frame, as the game steps at 60 steps a second.
struct RawOcean {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    btBoxShape box{btVector3(kBlock / 2, 0.15f, kBlock / 2)};
    btSphereShape sphere{0.3f};
    std::vector<std::unique_ptr<btRigidBody>> statics;
    std::vector<std::unique_ptr<btRigidBody>> spheres;
    std::vector<std::unique_ptr<btDefaultMotionState>> motions;
    int side = 1;

    explicit RawOcean(int blocks) {
        side = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(blocks))));
        for (int i = 0; i < blocks; ++i) {
            btTransform t;
            t.setIdentity();
            t.setOrigin(btVector3((i % side - side / 2) * kBlock, 0.05f, (i / side - side / 2) * kBlock));
            btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, &box);
            info.m_startWorldTransform = t;
            statics.push_back(std::make_unique<btRigidBody>(info));
            world.addRigidBody(statics.back().get());
        }
        std::mt19937 rng(3u);
        const float reach = side * kBlock / 2 + 20.0f;
        std::uniform_real_distribution<float> across(-reach, reach);
        for (int i = 0; i < kResources; ++i) {
            btTransform t;
            t.setIdentity();
            t.setOrigin(btVector3(across(rng), 0.0f, across(rng)));
            motions.push_back(std::make_unique<btDefaultMotionState>(t));
            btRigidBody::btRigidBodyConstructionInfo info(0, motions.back().get(), &sphere);
            auto body = std::make_unique<btRigidBody>(info);
            body->setCollisionFlags(body->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT |
                                    btCollisionObject::CF_NO_CONTACT_RESPONSE);
            body->setActivationState(DISABLE_DEACTIVATION);
            world.addRigidBody(body.get());
            spheres.push_back(std::move(body));
        }
    }
    ~RawOcean() {
        for (auto& b : spheres) world.removeRigidBody(b.get());
        for (auto& b : statics) world.removeRigidBody(b.get());
    }
    void Drift(float dt) {
        for (auto& m : motions) {
            btTransform t;
            m->getWorldTransform(t);
            t.setOrigin(t.getOrigin() + btVector3(0, 0, -0.5f * dt));
            m->setWorldTransform(t);
        }
    }
};

}  // namespace

static void BM_OceanFrameBaseline(benchmark::State& state) {
    RawOcean ocean(static_cast<int>(state.range(0)));
    std::vector<std::unique_ptr<Updatable>> objects;
    for (int i = 0; i < kUpdates; ++i) objects.push_back(std::make_unique<Drifter>());
    std::unordered_map<std::string, std::vector<std::function<void(void*)>>> handlers;
    std::vector<std::string> names;
    int calls = 0;
    for (int e = 0; e < kPosts; ++e) {
        names.push_back("BENCH-EVENT-" + std::to_string(e));
        for (int h = 0; h < kHandlersPerEvent; ++h) handlers[names.back()].push_back([&calls](void*) { ++calls; });
    }
    const float dt = 1.0f / 60.0f;
    const float reach = ocean.side * kBlock;
    for (auto _ : state) {
        ocean.Drift(dt);
        ocean.world.stepSimulation(dt, 1, dt);
        for (auto& o : objects) o->Update(dt);
        for (const std::string& name : names) {
            auto it = handlers.find(name);
            if (it == handlers.end()) continue;
            for (auto& f : it->second) f(nullptr);
        }
        for (int r = 0; r < kRays; ++r) {
            btVector3 from(r * 0.3f, 2.0f, -reach / 2), to(r * 0.3f, -2.0f, reach / 2);
            btCollisionWorld::ClosestRayResultCallback hit(from, to);
            ocean.world.rayTest(from, to, hit);
            benchmark::DoNotOptimize(hit.m_closestHitFraction);
        }
        btTransform from, to;
        from.setIdentity();
        to.setIdentity();
        from.setOrigin(btVector3(0, 1.5f, 0));
        to.setOrigin(btVector3(0, 1.5f, 3.0f));
        btCollisionWorld::ClosestConvexResultCallback sweep(from.getOrigin(), to.getOrigin());
        btSphereShape probe(0.4f);
        ocean.world.convexSweepTest(&probe, from, to, sweep);
        benchmark::DoNotOptimize(sweep.m_closestHitFraction);
    }
    benchmark::DoNotOptimize(calls);
}
BENCHMARK(BM_OceanFrameBaseline)->Arg(2000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// One frame of the ocean scene through the real game loop: a raft of N blocks, 300 resources
// drifting past it, the sharks, the player and every system of the game, the tutorial's quest at
// 3 so that the sea spawner runs too.
static void BM_OceanFrame(benchmark::State& state) {
    const int blocks = static_cast<int>(state.range(0));
    const bool loaded = bench::LoadGame([blocks] {
        content::SetRaftBlocks(blocks);
        std::string problem;
        return content::SetPlayerQuest(3, problem);
    });
    content::SetRaftBlocks(content::kDefaultRaftBlocks);
    if (!loaded) {
        state.SkipWithError("the game's content did not load");
        return;
    }
    if (!engine::FindObjectOfType<SharkController>()) {
        state.SkipWithError("the ocean scene has no shark");
        return;
    }
    // Resources all around the raft, drifting slowly enough to stay near it while measured.
    const std::vector<std::string> bundles = content::DriftingBundleNames();
    std::mt19937 rng(11u);
    const float reach = std::sqrt(static_cast<float>(blocks)) * kBlock / 2 + 15.0f;
    std::uniform_real_distribution<float> across(-reach, reach);
    for (int i = 0; i < kResources; ++i) {
        const std::string name = content::ResourceTemplateName(bundles[static_cast<size_t>(i) % bundles.size()]);
        engine::GameObject* go = engine::Instantiate(std::string_view(name), engine::Vector3(across(rng), 0.0f, across(rng)), engine::Quat::identity);
        if (!go) {
            state.SkipWithError(("no template " + name).c_str());
            return;
        }
        auto* drift = go->AddComponent<WaterSpawnObject>();
        drift->set_Speed(0.3f);
        drift->set_Direction({0, 0, -1});
    }
    engine::Runtime& rt = engine::Runtime::Get();
    bench::MeasureFrames(state, [&rt] { rt.Step(1.0 / 60.0); });
    rt.Reset();
}
BENCHMARK(BM_OceanFrame)->Arg(2000)->Arg(10000)->Iterations(600)->Unit(benchmark::kMicrosecond);
