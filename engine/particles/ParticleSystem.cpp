/*
 * Emits particles and moves them through their lives. Simulate first ages the existing particles,
 * then runs the emission timeline through EmitOver, which decides how many are due and creates
 * each with EmitOne. Two flags carry the state: emitting_ means the timeline is running, and
 * playing_ means there is still something to simulate, so a stopped system goes on until its last
 * particle dies. Positions and velocities are stored in the space chosen by main.simulationSpace,
 * and WorldPosition converts them when needed.
 */
#include "engine/particles/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Random.h"
#include "engine/particles/ParticleSimulation.h"

namespace engine {

namespace {
constexpr float kGravity = -9.81f;
// Float frame steps that add up to a lifetime or a cycle end it in exactly the frame they should.
constexpr double kSlack = 1e-5;
// Emission counts from float frame steps land a hair under whole numbers; this keeps, say,
// 10 per second at 60 frames per second to exactly 10 particles after 60 frames.
constexpr double kCountSlack = 1e-4;
constexpr float kMinDuration = 0.01f;
constexpr float kMinLifetime = 0.001f;
constexpr int kMaxCyclesPerStep = 1000;
constexpr std::string_view kTint = "_TintColor";
}  // namespace

float MinMaxCurve::Evaluate() const {
    // A constant curve draws no random number, so it leaves the random sequence untouched.
    if (min == max) return min;
    return Random::Range(min, max);
}

// Copies the settings and the tint only; the copy starts without particles.
ParticleSystem::ParticleSystem(const ParticleSystem& other)
    : Component(other),
      main(other.main),
      emission(other.emission),
      shape(other.shape),
      colorOverLifetime(other.colorOverLifetime),
      sizeOverLifetime(other.sizeOverLifetime),
      tint_(other.tint_) {}

std::vector<ParticleSystem*> ParticleSystem::All() { return ParticleSimulation::Get().systems(); }

void ParticleSystem::Play() {
    // Ignored while already emitting. After a Stop it restarts the timeline from zero and keeps
    // the particles still alive.
    if (!isActiveAndEnabled() || emitting_) return;
    time_ = 0;
    rateCarry_ = 0;
    burstsFired_.assign(emission.bursts.size(), 0);
    playing_ = true;
    emitting_ = true;
}

void ParticleSystem::Stop(ParticleSystemStopBehavior behavior) {
    emitting_ = false;
    if (behavior == ParticleSystemStopBehavior::StopEmittingAndClear) particles_.clear();
    // While particles remain, playing_ stays true so that Simulate can let them finish.
    if (particles_.empty()) playing_ = false;
}

void ParticleSystem::Clear() {
    particles_.clear();
    if (!emitting_) playing_ = false;
}

void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count; ++i) EmitOne();
    // Works without Play: the particles are simulated, but emitting_ is untouched and the timeline
    // does not start.
    if (!particles_.empty()) playing_ = true;
}

Vector3 ParticleSystem::WorldPosition(const Particle& p) const {
    if (main.simulationSpace == ParticleSystemSimulationSpace::World || !transform()) return p.position;
    return transform()->TransformPoint(p.position);
}

void ParticleSystem::SetColor(std::string_view property, const Vector4& color) {
    if (property == kTint) tint_ = color;
}

Vector4 ParticleSystem::GetColor(std::string_view property) const {
    return property == kTint ? tint_ : Vector4{1, 1, 1, 1};
}

Vector4 ParticleSystem::DrawColor(const Particle& p) const { return p.color * tint_; }

void ParticleSystem::EmitOne() {
    // At the limit new particles are dropped, not postponed: the callers still count them as
    // emitted. A negative limit acts as 0.
    if (static_cast<int>(particles_.size()) >= std::max(0, main.maxParticles)) return;
    Vector3 pos{0, 0, 0};
    Vector3 dir = Vec3::forward;
    if (shape.enabled) {
        switch (shape.shapeType) {
            case ParticleSystemShapeType::Cone: {
                Vector2 c = Random::insideUnitCircle();
                pos = {c.x * shape.radius, c.y * shape.radius, 0.0f};
                // Particles from the rim lean out by the full angle, those from the centre go straight.
                float r = std::sqrt(c.x * c.x + c.y * c.y);
                // With an angle of 30 degrees, a rim point at (1, 0) gives the direction (0.5, 0,
                // 0.87), and a point halfway out leans by 15 degrees.
                float spread = Mathf::Clamp(shape.angle, 0.0f, 90.0f) * Mathf::Deg2Rad * r;
                float around = std::atan2(c.y, c.x);
                dir = {std::cos(around) * std::sin(spread), std::sin(around) * std::sin(spread), std::cos(spread)};
                break;
            }
            case ParticleSystemShapeType::Sphere: {
                Vector3 u = Random::insideUnitSphere();
                pos = u * shape.radius;
                // A point almost at the centre has no reliable direction to normalise, so a random
                // one is taken.
                dir = Vec3::Magnitude(u) > 1e-5f ? Vec3::Normalized(u) : Random::onUnitSphere();
                break;
            }
            case ParticleSystemShapeType::Box:
                // Positions are centred on the object; the direction stays forward.
                pos = {(Random::value() - 0.5f) * shape.scale.x, (Random::value() - 0.5f) * shape.scale.y,
                       (Random::value() - 0.5f) * shape.scale.z};
                break;
        }
    }
    Particle p;
    float speed = main.startSpeed.Evaluate();
    p.startLifetime = p.remainingLifetime = std::max(main.startLifetime.Evaluate(), kMinLifetime);
    p.startSize = std::max(0.0f, main.startSize.Evaluate());
    p.startColor = main.startColor;
    // World particles are fixed in the world at birth and stay behind when the object moves. Local
    // ones are stored relative to it and follow it.
    if (main.simulationSpace == ParticleSystemSimulationSpace::World && transform()) {
        p.position = transform()->TransformPoint(pos);
        p.velocity = transform()->TransformDirection(dir) * speed;
    } else {
        p.position = pos;
        p.velocity = dir * speed;
    }
    p.size = p.startSize * (sizeOverLifetime.enabled ? sizeOverLifetime.startMultiplier : 1.0f);
    p.color = colorOverLifetime.enabled ? p.startColor * colorOverLifetime.color.Evaluate(0.0f) : p.startColor;
    particles_.push_back(p);
}

// Emits what is due between two times of the same cycle; Simulate splits steps that cross the end
// of a cycle.
void ParticleSystem::EmitOver(double from, double to) {
    if (!emission.enabled) return;
    if (burstsFired_.size() != emission.bursts.size()) burstsFired_.resize(emission.bursts.size(), 0);
    for (size_t j = 0; j < emission.bursts.size(); ++j) {
        const Burst& b = emission.bursts[j];
        int cycles = std::max(1, b.cycles);
        double interval = std::max(0.0f, b.repeatInterval);
        // Counting the shots fired makes each happen once and lets a long step catch up. A burst
        // at 0 with 3 cycles every 0.5 s has fired twice when `to` is 0.6.
        while (burstsFired_[j] < cycles && b.time + burstsFired_[j] * interval <= to + kSlack) {
            for (int k = 0; k < b.count; ++k) EmitOne();
            ++burstsFired_[j];
        }
    }
    double rate = std::max(0.0f, emission.rateOverTime);
    // The fraction is carried over: at 10 per second, a step of 0.25 s gives 2.5, so 2 are emitted
    // and 0.5 is kept; the next step reaches 3.0 and emits 3.
    rateCarry_ += rate * std::max(0.0, to - from);
    double whole = std::floor(rateCarry_ + kCountSlack);
    rateCarry_ = std::max(0.0, rateCarry_ - whole);
    for (double i = 0; i < whole; ++i) EmitOne();
}

void ParticleSystem::Simulate(float seconds) {
    if (!playing_) return;
    double dt = std::isfinite(seconds) ? static_cast<double>(seconds) * std::max(0.0f, main.simulationSpeed) : 0.0;
    if (!(dt > 0)) return;
    const float step = static_cast<float>(dt);

    Vector3 gravity{0.0f, kGravity * main.gravityModifier, 0.0f};
    // Turned into the object's space, so that particles still fall downwards in the world when the
    // object is rotated.
    if (main.simulationSpace == ParticleSystemSimulationSpace::Local && transform())
        gravity = transform()->InverseTransformDirection(gravity);
    std::erase_if(particles_, [&](Particle& p) {
        p.remainingLifetime -= step;
        if (p.remainingLifetime <= kSlack) return true;
        // Velocity changes before position, so the move already includes this step's gravity.
        p.velocity += gravity * step;
        p.position += p.velocity * step;
        float t = p.normalizedAge();
        p.size = p.startSize;
        if (sizeOverLifetime.enabled)
            p.size *= Mathf::LerpUnclamped(sizeOverLifetime.startMultiplier, sizeOverLifetime.endMultiplier, t);
        p.color = colorOverLifetime.enabled ? p.startColor * colorOverLifetime.color.Evaluate(t) : p.startColor;
        return false;
    });

    double remaining = dt;
    const double duration = std::max(main.duration, kMinDuration);
    // Splits the step at cycle ends. With a looping duration of 1 s, a time of 0.9 and a step of
    // 0.25, it emits over 0.9 to 1 and then over 0 to 0.15. The cycle limit bounds the work when a
    // huge step meets a tiny duration; time beyond it is dropped.
    for (int cycle = 0; emitting_ && remaining > 0 && cycle < kMaxCyclesPerStep; ++cycle) {
        double end = time_ + remaining;
        if (end + kSlack < duration) {
            EmitOver(time_, end);
            time_ = end;
            break;
        }
        EmitOver(time_, duration);
        remaining = end - duration;
        if (!main.looping) {
            time_ = duration;
            emitting_ = false;
            break;
        }
        time_ = 0;
        burstsFired_.assign(emission.bursts.size(), 0);
        // The step ended on the cycle's boundary, so the new cycle, with any burst at time 0,
        // starts at the next step.
        if (remaining <= kSlack) break;
    }
    if (!emitting_ && particles_.empty()) playing_ = false;
}

void ParticleSystem::OnEnable() {
    ParticleSimulation::Get().Register(this);
    if (main.playOnAwake) Play();
}

void ParticleSystem::OnDisable() {
    // Clearing emitting_ matters for the next enable, as Play would otherwise return at once. The
    // simulation's list drops this system by itself in Prune.
    particles_.clear();
    playing_ = false;
    emitting_ = false;
}

}  // namespace engine
