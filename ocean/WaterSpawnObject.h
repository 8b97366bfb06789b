#pragma once
// A resource drifting on the sea. Every frame it moves in world space by Direction x Speed x
// the frame time (also while the hook holds it). When a raft block's collider (one whose object
// carries a JunctionManager) enters its trigger, it dives: each physics step it goes 0.01 units
// down its own axis until it is a unit below its rest height Y. When the last block's collider
// overhead leaves, it rises 0.04 units a step until it is back at Y (it may end up to 0.04 above).
// Each contact stops the other movement at once.
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/math/Math.h"

class WaterSpawnObject : public engine::Component {
public:
    static constexpr float kDiveDepth = 1.0f;    // below Y
    static constexpr float kSinkStep = 0.01f;    // per physics step
    static constexpr float kRiseStep = 0.04f;    // per physics step

    float Y = 0.0f;   // rest height: the world y when the component was created

    float Speed() const { return speed_; }
    void set_Speed(float value) { speed_ = value; }
    const engine::Vector3& Direction() const { return direction_; }
    void set_Direction(const engine::Vector3& value) { direction_ = value; }

    // Takes the rest height from the object's world position.
    void Awake() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider* other) override;
    void OnTriggerExit(engine::Collider* other) override;

private:
    static bool IsRaftBlock(const engine::Collider* other);
    engine::Routine Sink();
    engine::Routine Rise();

    float speed_ = 0.0f;
    engine::Vector3 direction_{0, 0, 0};
    int blocksOverhead_ = 0;   // raft blocks whose colliders are in the trigger now
};
