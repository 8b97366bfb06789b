/*
 * Steps a scene at 60 frames a second and checks how many particles a system holds, how long they
 * live, and how their colour, size, velocity and position develop. A test usually configures a
 * system on an inactive object, activates it, steps a known time and reads particleCount() or
 * particles(). A burst at time 0 appears at the end of the first frame with age 0, so n more
 * frames give an age of n / 60 s. That is why many tests step one frame before they measure
 * anything. Checks that read particles by index depend on no particle being born or dying in
 * between.
 */
#include <algorithm>
#include <vector>

#include <gtest/gtest.h>

#include "engine/particles/ParticleSystem.h"
#include "tests/support/SceneFixture.h"

using namespace engine;
using testing_support::SceneFixture;

namespace {
class ParticleSystemTest : public ::testing::Test {
protected:
    SceneFixture scene;
    // A system that is set up before it starts: built on an inactive object, then activated.
    ParticleSystem* Make(void (*setup)(ParticleSystem&), const char* name = "Smoke") {
        GameObject* go = scene.Create(name);
        go->SetActive(false);
        auto* ps = go->AddComponent<ParticleSystem>();
        // The parameter is a plain function pointer, so a lambda passed as setup can't capture
        // anything. Values that vary between runs have to be set on a hand-made object, as the
        // tests that loop over cases do.
        setup(*ps);
        go->SetActive(true);
        return ps;
    }
};

void Rate10(ParticleSystem& ps) { ps.emission.rateOverTime = 10; }
void BurstOfTenLivingOneSecond(ParticleSystem& ps) {
    // With no steady rate the burst is the only source, so the count is either ten or zero, and
    // all ten particles share one age.
    ps.emission.rateOverTime = 0;
    ps.emission.bursts = {{0.0f, 10}};
    ps.main.startLifetime = 1.0f;
    ps.main.looping = false;
    ps.main.duration = 1.0f;
}
}  // namespace

TEST_F(ParticleSystemTest, EmitsItsRateOverASteppedSecond) {
    // The rates lie on both sides of the frame rate. At 25 per second a frame is worth about 0.42
    // of a particle and at 150 it is worth 2.5, so the totals only come out whole if the fraction
    // is carried from frame to frame.
    for (float rate : {1.0f, 10.0f, 25.0f, 60.0f, 150.0f}) {
        GameObject* go = scene.Create("Emitter");
        go->SetActive(false);
        auto* ps = go->AddComponent<ParticleSystem>();
        ps->emission.rateOverTime = rate;
        // Five seconds outlast the two that are stepped, so no death lowers the count.
        ps->main.startLifetime = 5.0f;
        go->SetActive(true);
        scene.StepSeconds(1.0);
        EXPECT_EQ(ps->particleCount(), static_cast<int>(rate)) << "at " << rate << " per second";
        scene.StepSeconds(1.0);
        EXPECT_EQ(ps->particleCount(), 2 * static_cast<int>(rate)) << "at " << rate << " per second";
    }
}

TEST_F(ParticleSystemTest, BurstsEmitAtTheirTimesOncePerCycle) {
    ParticleSystem* ps = Make([](ParticleSystem& p) {
        p.emission.rateOverTime = 0;
        // The second burst gives 5 particles, 3 times, 0.25 s apart: at 0.5, 0.75 and 1.0 s. A
        // cycle therefore adds 25 + 15 = 40, and the next one starts at 2 s with 25 more, which
        // makes 65.
        p.emission.bursts = {{0.0f, 25}, {0.5f, 5, 3, 0.25f}};
        p.main.duration = 2.0f;
        p.main.startLifetime = 10.0f;
    });
    // This extra frame puts each later check just past a burst time instead of right on it.
    scene.StepFrames(1);
    EXPECT_EQ(ps->particleCount(), 25);
    scene.StepSeconds(0.5);
    EXPECT_EQ(ps->particleCount(), 30);
    scene.StepSeconds(1.0);
    EXPECT_EQ(ps->particleCount(), 40);
    scene.StepSeconds(0.5);   // the next cycle begins with the first burst again
    EXPECT_EQ(ps->particleCount(), 65);
}

TEST_F(ParticleSystemTest, ParticlesLiveExactlyTheirLifetime) {
    ParticleSystem* ps = Make(BurstOfTenLivingOneSecond);
    scene.StepFrames(1);   // emitted at the end of this frame, at age 0
    ASSERT_EQ(ps->particleCount(), 10);
    // At 59 frames the age is 59/60 s, just short of the lifetime; the sixtieth frame reaches 1 s
    // and removes all ten.
    scene.StepFrames(59);
    EXPECT_EQ(ps->particleCount(), 10);
    EXPECT_NEAR(ps->particles()[0].age(), 59.0f / 60.0f, 1e-4f);
    scene.StepFrames(1);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->isPlaying());   // a single cycle, over, with nothing left
}

TEST_F(ParticleSystemTest, StopLetsLiveParticlesDieOut) {
    ParticleSystem* ps = Make([](ParticleSystem& p) {
        p.emission.rateOverTime = 20;
        p.main.startLifetime = 1.0f;
    });
    scene.StepSeconds(1.0);
    const int alive = ps->particleCount();
    ASSERT_GT(alive, 0);
    ps->Stop();
    EXPECT_FALSE(ps->isEmitting());
    // Stopping only ends emission. The system goes on playing until its last particle has died.
    EXPECT_TRUE(ps->isPlaying());
    scene.StepSeconds(0.5);
    EXPECT_GT(ps->particleCount(), 0);
    EXPECT_LT(ps->particleCount(), alive);
    EXPECT_TRUE(ps->isPlaying());
    // Together with the half second above this makes 1.1 s since Stop, longer than the 1 s
    // lifetime of even the youngest particle.
    scene.StepSeconds(0.6);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_FALSE(ps->IsAlive());

    ps->Play();
    scene.StepSeconds(1.0);
    EXPECT_EQ(ps->particleCount(), 20);
    // Clearing takes effect within the call, so no step is needed before the count is zero.
    ps->Stop(ParticleSystemStopBehavior::StopEmittingAndClear);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->isPlaying());
}

TEST_F(ParticleSystemTest, ANonLoopingSystemStopsEmittingAfterItsDuration) {
    ParticleSystem* ps = Make([](ParticleSystem& p) {
        p.main.looping = false;
        p.main.duration = 1.0f;
        p.main.startLifetime = 0.5f;
        p.emission.rateOverTime = 30;
    });
    scene.StepSeconds(1.0);
    EXPECT_FALSE(ps->isEmitting());
    EXPECT_TRUE(ps->isPlaying());
    // The last particles are born no later than 1.0 s and live 0.5 s, so by 1.5 s none are left
    // and playing ends.
    scene.StepSeconds(0.5);
    EXPECT_FALSE(ps->isPlaying());
}

TEST_F(ParticleSystemTest, NeverMoreThanMaxParticles) {
    ParticleSystem* ps = Make([](ParticleSystem& p) {
        p.emission.rateOverTime = 1000;
        // The burst alone exceeds the limit, so the cap has to cut a single batch short. The rate
        // then adds about 17 particles a frame to press against it.
        p.emission.bursts = {{0.0f, 80}};
        p.main.maxParticles = 50;
    });
    scene.StepFrames(1);
    EXPECT_EQ(ps->particleCount(), 50);
    scene.StepSeconds(2.0);
    EXPECT_EQ(ps->particleCount(), 50);
    // A direct Emit obeys the same limit as the rate and the bursts.
    ps->Emit(10);
    EXPECT_EQ(ps->particleCount(), 50);
}

TEST_F(ParticleSystemTest, ColourFollowsTheGradientOverEachLife) {
    ParticleSystem* ps = Make([](ParticleSystem& p) {
        BurstOfTenLivingOneSecond(p);
        p.main.startColor = {1, 1, 1, 0.5f};
        p.colorOverLifetime.enabled = true;
        // At 15 frames the age is 0.25, halfway from red to green, which gives (0.5, 0.5, 0). At
        // 45 frames the gradient's alpha has fallen to 0.5, and the start alpha of 0.5 makes it
        // 0.25.
        p.colorOverLifetime.color = Gradient({{0.0f, {1, 0, 0, 1}}, {0.5f, {0, 1, 0, 1}}, {1.0f, {0, 0, 1, 0}}});
    });
    struct Case {
        int framesAfterBirth;
        Vector4 color;
    };
    // Start colour times the gradient at the particle's normalised age.
    const Case cases[] = {{0, {1, 0, 0, 0.5f}}, {15, {0.5f, 0.5f, 0, 0.5f}}, {30, {0, 1, 0, 0.5f}}, {45, {0, 0.5f, 0.5f, 0.25f}}};
    scene.StepFrames(1);
    int stepped = 0;
    for (const Case& c : cases) {
        // The table counts frames from birth, so only the difference to the previous case is
        // stepped: 0, then 15 each time.
        scene.StepFrames(c.framesAfterBirth - stepped);
        stepped = c.framesAfterBirth;
        ASSERT_EQ(ps->particleCount(), 10);
        const Vector4 got = ps->particles()[3].color;
        for (int i = 0; i < 4; ++i) EXPECT_NEAR(got[i], c.color[i], 1e-3f) << "after " << c.framesAfterBirth << " frames";
    }
}

TEST_F(ParticleSystemTest, SizeChangesLinearlyOverEachLife) {
    ParticleSystem* ps = Make([](ParticleSystem& p) {
        BurstOfTenLivingOneSecond(p);
        p.main.startSize = 2.0f;
        p.sizeOverLifetime.enabled = true;
        p.sizeOverLifetime.startMultiplier = 1.0f;
        p.sizeOverLifetime.endMultiplier = 0.0f;
    });
    scene.StepFrames(1);
    EXPECT_FLOAT_EQ(ps->particles()[0].size, 2.0f);
    scene.StepFrames(45);
    // After 45 frames the age is 0.75, so the multiplier is 0.25 and the size 2 * 0.25 = 0.5.
    EXPECT_NEAR(ps->particles()[0].size, 0.5f, 1e-3f);
}

TEST_F(ParticleSystemTest, GravityPullsParticlesDownAndSpeedMovesThemOut) {
    ParticleSystem* ps = Make([](ParticleSystem& p) {
        BurstOfTenLivingOneSecond(p);
        // This has to follow the shared setup, which sets a lifetime of 1 s; the particles must
        // outlive the second stepped below.
        p.main.startLifetime = 5.0f;
        p.main.startSpeed = 2.0f;
        p.main.gravityModifier = 1.0f;
        p.shape.shapeType = ParticleSystemShapeType::Sphere;
        p.shape.radius = 0.1f;
    });
    scene.StepFrames(1);
    std::vector<Vector3> start;
    // These are velocities at birth, matched by index further down, which works because the set of
    // particles doesn't change in between.
    for (const Particle& p : ps->particles()) start.push_back(p.velocity);
    scene.StepSeconds(1.0);
    ASSERT_EQ(ps->particles().size(), start.size());
    for (size_t i = 0; i < start.size(); ++i) {
        const Particle& p = ps->particles()[i];
        EXPECT_NEAR(p.velocity.y, start[i].y - 9.81f, 1e-2f);
        EXPECT_FLOAT_EQ(p.velocity.x, start[i].x);   // gravity only pulls down
        EXPECT_FLOAT_EQ(p.velocity.z, start[i].z);
        // Even a particle launched straight up ends about 2.9 m below its start: 2 m of rise
        // against 4.9 m of fall in one second.
        EXPECT_GT(Vec3::Magnitude(p.position), 0.5f);
    }
}

TEST_F(ParticleSystemTest, ConeParticlesLeaveWithinTheConeAngle) {
    ParticleSystem* ps = Make([](ParticleSystem& p) {
        p.emission.rateOverTime = 0;
        // With 200 directions the widest should come close to the edge of the cone. That lets the
        // test demand more than 20 degrees as well as no more than 30.
        p.emission.bursts = {{0.0f, 200}};
        p.shape.shapeType = ParticleSystemShapeType::Cone;
        p.shape.angle = 30.0f;
        p.shape.radius = 0.5f;
        p.main.startSpeed = 1.0f;
    });
    scene.StepFrames(1);
    ASSERT_EQ(ps->particleCount(), 200);
    float widest = 0;
    for (const Particle& p : ps->particles()) {
        widest = std::max(widest, Vec3::Angle(p.velocity, Vec3::forward));
        // The cone opens along z, so the distance in x and y is measured from its axis. At age 0
        // the particles are still where they were emitted, within the base radius.
        EXPECT_LE(std::hypot(p.position.x, p.position.y), 0.5f + 1e-4f);
    }
    EXPECT_LE(widest, 30.01f);
    EXPECT_GT(widest, 20.0f);
}

TEST_F(ParticleSystemTest, TheSameSeedMakesTheSameParticles) {
    auto run = [this] {
        // Both runs start from the same random state, so every draw for speed, size and position
        // repeats in the same order.
        Random::InitState(99);
        ParticleSystem* ps = Make([](ParticleSystem& p) {
            p.emission.rateOverTime = 30;
            p.main.startSpeed = MinMaxCurve(1.0f, 3.0f);
            p.main.startSize = MinMaxCurve(0.2f, 0.4f);
            p.shape.shapeType = ParticleSystemShapeType::Box;
        });
        scene.StepSeconds(0.5);
        std::vector<Vector3> positions;
        for (const Particle& p : ps->particles()) positions.push_back(p.position);
        // The first system must be gone before the second run, or its own emission could draw from
        // the shared random sequence. The positions were copied out beforehand.
        DestroyImmediate(ps->gameObject());
        return positions;
    };
    std::vector<Vector3> first = run();
    std::vector<Vector3> second = run();
    // 30 per second for 0.5 s gives 15. Without this check two empty lists would also compare
    // equal.
    ASSERT_EQ(first.size(), 15u);
    EXPECT_EQ(first, second);
}

TEST_F(ParticleSystemTest, WorldSpaceParticlesStayBehindAMovingEmitter) {
    for (auto space : {ParticleSystemSimulationSpace::Local, ParticleSystemSimulationSpace::World}) {
        GameObject* go = scene.Create("Trail");
        go->SetActive(false);
        auto* ps = go->AddComponent<ParticleSystem>();
        BurstOfTenLivingOneSecond(*ps);
        ps->main.startSpeed = 0.0f;
        // Without a shape or a speed the particles are born at the emitter's origin and stay
        // there, so only the simulation space decides the result after the move.
        ps->shape.enabled = false;
        ps->main.simulationSpace = space;
        go->SetActive(true);
        scene.StepFrames(1);
        go->transform()->set_position({5, 0, 0});
        scene.StepFrames(1);
        float x = ps->WorldPosition(ps->particles()[0]).x;
        EXPECT_FLOAT_EQ(x, space == ParticleSystemSimulationSpace::World ? 0.0f : 5.0f);
    }
}

TEST_F(ParticleSystemTest, AllListsTheSystemsOnActiveObjects) {
    ParticleSystem* a = Make(Rate10, "A");
    ParticleSystem* b = Make(Rate10, "B");
    EXPECT_EQ(ParticleSystem::All(), (std::vector<ParticleSystem*>{a, b}));
    scene.StepSeconds(0.5);
    a->gameObject()->SetActive(false);   // deactivating clears the particles
    EXPECT_EQ(ParticleSystem::All(), (std::vector<ParticleSystem*>{b}));
    EXPECT_EQ(a->particleCount(), 0);
    a->gameObject()->SetActive(true);
    EXPECT_TRUE(a->isPlaying());
    EXPECT_EQ(ParticleSystem::All().size(), 2u);
}

TEST_F(ParticleSystemTest, TheTintColourMultipliesTheDrawnColour) {
    ParticleSystem* ps = Make(BurstOfTenLivingOneSecond);
    // The system is already active, but the burst comes with the first frame, so a start colour
    // set now still applies to it.
    ps->main.startColor = {1, 0.5f, 1, 1};
    EXPECT_EQ(ps->GetColor("_TintColor"), Vector4(1, 1, 1, 1));
    ps->SetColor("_TintColor", {0.5f, 0.5f, 0.5f, 0.2f});
    // A property the system doesn't know is ignored and leaves the tint as it was.
    ps->SetColor("_Unknown", {0, 0, 0, 0});
    scene.StepFrames(1);
    EXPECT_EQ(ps->tintColor(), Vector4(0.5f, 0.5f, 0.5f, 0.2f));
    EXPECT_EQ(ps->DrawColor(ps->particles()[0]), Vector4(0.5f, 0.25f, 0.5f, 0.2f));
}

TEST_F(ParticleSystemTest, PausedTimeFreezesTheSimulation) {
    ParticleSystem* ps = Make(Rate10);
    scene.StepSeconds(0.5);
    const int count = ps->particleCount();
    Time::set_timeScale(0.0f);
    scene.StepSeconds(1.0);
    // The time scale is static and not part of this system, so it is put back before the test
    // ends. The paused second would have added ten particles at normal speed.
    Time::set_timeScale(1.0f);
    EXPECT_EQ(ps->particleCount(), count);
}
