#pragma once
// A particle emitter on a scene object, simulated once per frame after LateUpdate with scaled
// time (so a paused game freezes its smoke) and drawn by the renderer as camera-facing quads.
// Settings live in modules named as in the common engine: `main`, `emission`, `shape`,
// `colorOverLifetime`, `sizeOverLifetime`. Every random choice comes from the world's seeded
// Random, so a run with the same seed makes the same particles.
//
// Per frame: live particles age, fall with gravity and move, and those past their lifetime go;
// then the system's clock moves on and new particles are emitted (rate over time and bursts),
// never beyond main.maxParticles. A new particle starts at age 0 in the frame it is emitted.
// After main.duration a looping system starts its next cycle; another stops emitting and stops
// playing once its last particle has gone. Deactivating the object or disabling the component
// clears the particles; enabling it again plays from the start when main.playOnAwake is set.
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Math.h"
#include "engine/particles/Gradient.h"

namespace engine {

struct Particle {
    Vector3 position{0, 0, 0};   // in the simulation space (see ParticleSystem::WorldPosition)
    Vector3 velocity{0, 0, 0};   // metres per second, same space
    float startLifetime = 1.0f;  // seconds
    float remainingLifetime = 1.0f;
    float startSize = 1.0f;      // metres
    float size = 1.0f;           // current size (start size times size over lifetime)
    Vector4 startColor{1, 1, 1, 1};
    Vector4 color{1, 1, 1, 1};   // current colour (start colour times colour over lifetime)
    float age() const { return startLifetime - remainingLifetime; }
    float normalizedAge() const { return startLifetime > 0 ? Mathf::Clamp01(age() / startLifetime) : 1.0f; }
};

// A value that is a constant, or drawn anew for each particle between two constants.
struct MinMaxCurve {
    float min = 0.0f, max = 0.0f;
    MinMaxCurve(float constant = 0.0f) : min(constant), max(constant) {}
    MinMaxCurve(float lo, float hi) : min(lo), max(hi) {}
    float Evaluate() const;   // the constant, or a draw from the world's Random
};

enum class ParticleSystemSimulationSpace {
    Local,   // particles move with the object (positions relative to it)
    World,   // particles stay where they were emitted while the object moves
};
enum class ParticleSystemShapeType {
    Cone,    // from a disc of `radius`, spreading up to `angle` degrees around the local +z axis
    Sphere,  // from inside a ball of `radius`, straight outwards
    Box,     // from inside a box of size `scale`, along the local +z axis
};
enum class ParticleSystemStopBehavior { StopEmitting, StopEmittingAndClear };

class ParticleSystem : public Component {
public:
    struct MainModule {
        float duration = 5.0f;            // seconds of one emission cycle
        bool looping = true;
        MinMaxCurve startLifetime{5.0f};  // seconds
        MinMaxCurve startSpeed{5.0f};     // metres per second along the shape's direction
        MinMaxCurve startSize{1.0f};      // metres
        Vector4 startColor{1, 1, 1, 1};
        float gravityModifier = 0.0f;     // times the world gravity (0, -9.81, 0)
        int maxParticles = 1000;
        ParticleSystemSimulationSpace simulationSpace = ParticleSystemSimulationSpace::Local;
        float simulationSpeed = 1.0f;
        bool playOnAwake = true;
    };
    struct Burst {
        float time = 0.0f;                // seconds into the cycle
        int count = 10;
        int cycles = 1;                   // how many times in one emission cycle
        float repeatInterval = 0.01f;     // seconds between them
    };
    struct EmissionModule {
        bool enabled = true;
        float rateOverTime = 10.0f;       // particles per second
        std::vector<Burst> bursts;
    };
    struct ShapeModule {
        bool enabled = true;              // off: every particle starts at the origin, along +z
        ParticleSystemShapeType shapeType = ParticleSystemShapeType::Cone;
        float radius = 1.0f;
        float angle = 25.0f;              // degrees, cones only
        Vector3 scale{1, 1, 1};           // boxes only
    };
    struct ColorOverLifetimeModule {
        bool enabled = false;
        Gradient color;                   // multiplies the start colour, by normalised age
    };
    struct SizeOverLifetimeModule {
        bool enabled = false;
        float startMultiplier = 1.0f;     // at birth
        float endMultiplier = 0.0f;       // at death; linear in between
    };

    MainModule main;
    EmissionModule emission;
    ShapeModule shape;
    ColorOverLifetimeModule colorOverLifetime;
    SizeOverLifetimeModule sizeOverLifetime;

    ParticleSystem() = default;
    ParticleSystem(const ParticleSystem& other);   // same settings, no particles, not playing

    // Every enabled particle system on an active object, in the order they were first enabled
    // (for the renderer). The pointers are valid during the current call only.
    static std::vector<ParticleSystem*> All();

    // Starts emitting from the beginning of a cycle; a system already emitting carries on. On a
    // disabled system or an inactive object nothing happens.
    void Play();
    // Stops emitting; live particles finish their lives (or are cleared at once with
    // StopEmittingAndClear). isPlaying turns false once none is left.
    void Stop(ParticleSystemStopBehavior behavior = ParticleSystemStopBehavior::StopEmitting);
    // Removes every live particle; emission carries on if it was going.
    void Clear();
    // Emits `count` particles at once (within maxParticles), playing or not.
    void Emit(int count);

    bool isPlaying() const { return playing_; }
    bool isEmitting() const { return emitting_; }
    bool isStopped() const { return !playing_; }
    bool IsAlive() const { return emitting_ || !particles_.empty(); }
    float time() const { return static_cast<float>(time_); }   // seconds into the current cycle
    int particleCount() const { return static_cast<int>(particles_.size()); }
    const std::vector<Particle>& particles() const { return particles_; }
    // Where a particle is in the world, whatever the simulation space.
    Vector3 WorldPosition(const Particle& p) const;

    // The material's tint (property "_TintColor"), multiplied into every particle's colour
    // when drawn. White unless the game sets it.
    Vector4 tintColor() const { return tint_; }
    void SetColor(std::string_view property, const Vector4& color);   // only "_TintColor" is known; others are ignored
    Vector4 GetColor(std::string_view property) const;                // white for unknown properties
    // The colour a particle is drawn with: its colour times the tint.
    Vector4 DrawColor(const Particle& p) const;

    // Moves the simulation on by `seconds` of game time: what the particle simulation does once
    // per frame for every enabled system on an active object.
    void Simulate(float seconds);

    void OnEnable() override;
    void OnDisable() override;

private:
    void EmitOne();
    void EmitOver(double from, double to);   // bursts and rate for that stretch of the cycle

    std::vector<Particle> particles_;
    Vector4 tint_{1, 1, 1, 1};
    double time_ = 0;
    double rateCarry_ = 0;
    std::vector<int> burstsFired_;
    bool playing_ = false;
    bool emitting_ = false;
    bool listed_ = false;   // known to the particle simulation
    friend class ParticleSimulation;
};

}  // namespace engine
