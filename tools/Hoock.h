#pragma once
// A self-contained hook with a charge-and-release throw, driven by controls bound to its three
// actions (Action every frame while the throw control is held, ActionDown, ActionUp). Holding
// in Idle charges the force; the release throws the hook along its right axis; a press or a
// release in flight, or the sea, starts the pull back towards the start; close to the start it
// is back in Idle and needs one release to re-arm the throw.
//   Idle -release with charge-> Throwed -press or release-> Getting; Throwed -water-> Droped;
//   Droped or Getting -close to the start-> Idle.
#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/math/Math.h"
#include "engine/ui/Image.h"

enum class HoockState { Idle = 0, Throwed = 1, Droped = 2, Getting = 3 };

class Hoock : public engine::Component {
public:
    float _speed = 1.5f;         // pull-back speed
    float _minForce = 1.0f;
    float _maxForce = 40.0f;
    float _forcePerSec = 12.0f;
    engine::AudioClipPtr _sound;  // played through the audio service as "hoockthrow"
    float _currentForce = 0.0f;
    float _minDistance = 0.0f;
    engine::Vector3 _startPosition{0, 0, 0};
    engine::Vector3 _startRotation{0, 0, 0};
    engine::Vector3 _gettingRotation{0, 0, 0};
    HoockState _currentState = HoockState::Idle;
    bool _isAble = false;         // not used
    bool _canThrow = true;
    engine::Ref<engine::Image> _multiple;   // the charge, as a fill amount
    engine::Ref<engine::Transform> _parent;

    engine::Image* Multiple() const { return _multiple.get(); }
    void set_Multiple(engine::Image* image) { _multiple = image; }
    engine::GameObject* Object() const { return gameObject(); }

    // Remembers the start pose; the pull-back pose is the start turned -90 degrees about z.
    void Awake() override;
    // Attaches to `parent` at the start pose, shows the hook and holds it (kinematic, still).
    void Init(engine::Transform* parent);
    void Action();
    void ActionDown();
    void ActionUp();
    bool IsAble() const { return true; }
    // A trigger tagged "Water": the hook stops there (Droped).
    void OnTriggerStay(engine::Collider* other) override;
    void OnTriggerEnter(engine::Collider* other) override { OnTriggerStay(other); }

private:
    void Hold();
};
