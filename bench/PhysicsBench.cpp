// Physics costs: closest raycasts into many static boxes (through the engine, through Bullet
// directly, and box by box in a loop), and one physics step of a busy raft.
#include <benchmark/benchmark.h>

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <random>
#include <vector>

#include "bench/AllocationCounter.h"
#include "engine/Engine.h"
#include "engine/core/Runtime.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"

using namespace engine;

namespace {

constexpr float kRayLength = 40.0f;
constexpr size_t kRays = 4096;   // a power of two

struct BoxPlacing {
    Vector3 center;
    Vector3 half;
    float yaw;   // degrees about y
};

// N boxes of 0.5 to 1.5 m over a 50 x 50 m raft, up to 3 m high, from a fixed seed.
std::vector<BoxPlacing> MakeBoxes(int n) {
    std::mt19937 rng(20240611u);
    std::uniform_real_distribution<float> across(-25.0f, 25.0f), up(0.0f, 3.0f), half(0.25f, 0.75f), yaw(0.0f, 360.0f);
    std::vector<BoxPlacing> boxes(static_cast<size_t>(n));
    for (BoxPlacing& b : boxes) {
        b.center = {across(rng), up(rng), across(rng)};
        b.half = {half(rng), half(rng), half(rng)};
        b.yaw = yaw(rng);
    }
    return boxes;
}

struct RayLine {
    Vector3 origin;
    Vector3 direction;
};

// Rays from all over and just around the raft, in every direction, from a fixed seed.
const std::vector<RayLine>& Rays() {
    static const std::vector<RayLine> rays = [] {
        std::mt19937 rng(7u);
        std::uniform_real_distribution<float> across(-30.0f, 30.0f), up(0.5f, 6.0f);
        std::normal_distribution<float> normal(0.0f, 1.0f);
        std::vector<RayLine> out(kRays);
        for (RayLine& r : out) {
            r.origin = {across(rng), up(rng), across(rng)};
            Vector3 d;
            do d = {normal(rng), normal(rng), normal(rng)};
            while (glm::length(d) < 1e-3f);
            r.direction = glm::normalize(d);
        }
        return out;
    }();
    return rays;
}

// One step of the fixed clock, three times: the broad phase settles its static boxes the same
// way in the engine's world and in the plain Bullet world below.
constexpr int kSettleSteps = 3;

void BuildEngineBoxes(const std::vector<BoxPlacing>& boxes) {
    Runtime& rt = Runtime::Get();
    rt.Reset();
    rt.CreateScene("Bench", 0);
    for (const BoxPlacing& b : boxes) {
        auto* go = GameObject::Create("Box");
        go->transform()->SetPositionAndRotation(b.center, Quat::Euler(0, b.yaw, 0));
        go->AddComponent<BoxCollider>()->set_size(b.half * 2.0f);
    }
    for (int i = 0; i < kSettleSteps; ++i) Physics::Simulate(0.02f);
}

}  // namespace

static void BM_Raycast(benchmark::State& state) {
    BuildEngineBoxes(MakeBoxes(static_cast<int>(state.range(0))));
    const auto& rays = Rays();
    size_t i = 0, hits = 0;
    size_t before = bench::Allocations();
    for (auto _ : state) {
        const RayLine& r = rays[i++ & (kRays - 1)];
        RaycastHit hit;
        hits += Physics::Raycast(r.origin, r.direction, hit, kRayLength);
        benchmark::DoNotOptimize(hit);
    }
    state.counters["hit_rate"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
    state.counters["allocs_per_ray"] =
        static_cast<double>(bench::Allocations() - before) / static_cast<double>(state.iterations());
    Runtime::Get().Reset();
}
BENCHMARK(BM_Raycast)->Arg(1000)->Arg(10000);

static void BM_RaycastRawBullet(benchmark::State& state) {
    const auto boxes = MakeBoxes(static_cast<int>(state.range(0)));
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher(&config);
    btDbvtBroadphase broadphase;
    btCollisionWorld world(&dispatcher, &broadphase, &config);
    world.setForceUpdateAllAabbs(false);
    std::vector<std::unique_ptr<btBoxShape>> shapes;
    std::vector<std::unique_ptr<btCollisionObject>> objects;
    for (const BoxPlacing& b : boxes) {
        Quaternion q = Quat::Euler(0, b.yaw, 0);
        shapes.push_back(std::make_unique<btBoxShape>(btVector3(b.half.x, b.half.y, b.half.z)));
        shapes.back()->setMargin(std::min(0.04f, std::min({b.half.x, b.half.y, b.half.z}) * 0.5f));
        auto o = std::make_unique<btCollisionObject>();
        o->setCollisionShape(shapes.back().get());
        o->setWorldTransform(btTransform(btQuaternion(q.x, q.y, q.z, q.w), btVector3(b.center.x, b.center.y, b.center.z)));
        o->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
        o->forceActivationState(ISLAND_SLEEPING);
        world.addCollisionObject(o.get());
        objects.push_back(std::move(o));
    }
    for (int i = 0; i < kSettleSteps; ++i) world.performDiscreteCollisionDetection();
    const auto& rays = Rays();
    size_t i = 0, hits = 0;
    for (auto _ : state) {
        const RayLine& r = rays[i++ & (kRays - 1)];
        btVector3 from(r.origin.x, r.origin.y, r.origin.z);
        btVector3 to = from + btVector3(r.direction.x, r.direction.y, r.direction.z) * kRayLength;
        btCollisionWorld::ClosestRayResultCallback cb(from, to);
        world.rayTest(from, to, cb);
        hits += cb.hasHit();
        benchmark::DoNotOptimize(cb.m_hitPointWorld);
    }
    state.counters["hit_rate"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
    for (auto& o : objects) world.removeCollisionObject(o.get());
}
BENCHMARK(BM_RaycastRawBullet)->Arg(10000);

static void BM_RaycastBruteForce(benchmark::State& state) {
    // Each box as its centre, its half-size and the rotation that takes world directions into it.
    struct Local {
        Vector3 center, half;
        float cosYaw, sinYaw;
    };
    std::vector<Local> boxes;
    for (const BoxPlacing& b : MakeBoxes(static_cast<int>(state.range(0)))) {
        float a = b.yaw * Mathf::Deg2Rad;
        boxes.push_back({b.center, b.half, std::cos(a), std::sin(a)});
    }
    const auto& rays = Rays();
    size_t i = 0, hits = 0;
    for (auto _ : state) {
        const RayLine& r = rays[i++ & (kRays - 1)];
        float best = kRayLength;
        bool found = false;
        for (const Local& b : boxes) {
            // Into the box's frame: undo its turn about y (left-handed, as Quat::Euler turns it).
            Vector3 p = r.origin - b.center;
            Vector3 o(p.x * b.cosYaw - p.z * b.sinYaw, p.y, p.x * b.sinYaw + p.z * b.cosYaw);
            Vector3 d(r.direction.x * b.cosYaw - r.direction.z * b.sinYaw, r.direction.y,
                      r.direction.x * b.sinYaw + r.direction.z * b.cosYaw);
            float tNear = 0.0f, tFar = best;
            bool inside = true, miss = false;
            for (int axis = 0; axis < 3 && !miss; ++axis) {
                float inv = 1.0f / d[axis];
                float t1 = (-b.half[axis] - o[axis]) * inv, t2 = (b.half[axis] - o[axis]) * inv;
                if (t1 > t2) std::swap(t1, t2);
                inside = inside && std::fabs(o[axis]) < b.half[axis];
                tNear = std::max(tNear, t1);
                tFar = std::min(tFar, t2);
                miss = tNear > tFar;
            }
            // As the engine does, a ray starting inside a box does not hit it.
            if (!miss && !inside && tNear < best) {
                best = tNear;
                found = true;
            }
        }
        hits += found;
        benchmark::DoNotOptimize(best);
    }
    state.counters["hit_rate"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_RaycastBruteForce)->Arg(1000)->Arg(10000);

namespace {
// What a drifting resource's script does with its trigger: count what it meets.
class TriggerCounter : public Component {
public:
    int enters = 0, stays = 0, exits = 0;
    void OnTriggerEnter(Collider*) override { ++enters; }
    void OnTriggerStay(Collider*) override { ++stays; }
    void OnTriggerExit(Collider*) override { ++exits; }
};
}  // namespace

static void BM_PhysicsStep2000(benchmark::State& state) {
    BuildEngineBoxes(MakeBoxes(2000));
    std::mt19937 rng(99u);
    std::uniform_real_distribution<float> across(-25.0f, 25.0f), up(0.0f, 3.0f);
    struct Drifter {
        Transform* t;
        Vector3 start;
    };
    std::vector<Drifter> drifters;
    std::vector<TriggerCounter*> counters;
    for (int i = 0; i < 300; ++i) {
        auto* go = GameObject::Create("Drift");
        go->transform()->set_position({across(rng), up(rng), across(rng)});
        go->AddComponent<Rigidbody>()->set_isKinematic(true);
        auto* box = go->AddComponent<BoxCollider>();
        box->set_isTrigger(true);
        counters.push_back(go->AddComponent<TriggerCounter>());
        drifters.push_back({go->transform(), go->transform()->position()});
    }
    int step = 0;
    for (auto _ : state) {
        // Every trigger drifts along its own small circle, 1 m across, a little each step.
        float a = static_cast<float>(step++) * 0.05f;
        for (size_t i = 0; i < drifters.size(); ++i) {
            float phase = a + static_cast<float>(i);
            drifters[i].t->set_position(drifters[i].start + Vector3(std::cos(phase), 0, std::sin(phase)) * 0.5f);
        }
        Physics::Simulate(0.02f);
    }
    long events = 0;
    for (TriggerCounter* c : counters) events += c->enters + c->stays + c->exits;
    state.counters["trigger_calls_per_step"] = static_cast<double>(events) / static_cast<double>(state.iterations());
    Runtime::Get().Reset();
}
BENCHMARK(BM_PhysicsStep2000);
