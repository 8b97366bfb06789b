#pragma once
// The float of the fishing rod. Thrown, it lands in the sea (a trigger tagged "Water"): it stops
// there, turns upright and shows the catch indicator above it 0.05 seconds later. Touching
// anything else while out (a trigger other than the rod itself, or any collision) reels in
// empty. Back in the rod, a trigger it touches brings it home again, except the raft's build
// borders (BuildStopProxi).
#include <string>

#include "engine/core/Component.h"
#include "engine/physics/Collision.h"

#include "tools/FishroadController.h"

class FloatController : public engine::Component {
public:
    static constexpr float kIndicatorDelay = 0.05f;
    static constexpr float kIndicatorLift = 1.0f;   // along the float's local z (up once it floats)

    engine::Ref<FishroadController> fishingRod;
    std::string catchCanvas;                         // template of the catch indicator
    engine::Ref<engine::GameObject> catchCanvasObject;
    bool isEnterWater = false;

    void OnTriggerEnter(engine::Collider* other) override;
    void OnCollisionEnter(const engine::Collision& collision) override;
    // Instantiates the indicator as a child of the float, kIndicatorLift along its local z.
    void CreateCatchCanvasObject();
    engine::GameObject* GetCatchCanvas() const { return catchCanvasObject.get(); }
};
