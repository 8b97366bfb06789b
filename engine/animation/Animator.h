#pragma once
// Runs an AnimatorController on a scene object: keeps its parameter values and current state,
// moves the state's normalised time on every frame (after Update and the routines, with scaled
// time unless updateMode says otherwise), fires animation events by calling methods on its object
// (GameObject::SendMessage), and takes transitions. Per frame: time moves on, the events passed
// fire in time order (each once per pass, once per loop, several if a big step passes several;
// an event at time 0 fires in the first frame the state plays), then the first transition that
// holds is taken, Any State transitions first, then the current state's in order. A transition
// needs at least a condition or an exit time; one with neither is never taken. Triggers stay
// set until a transition that tests them is taken (or ResetTrigger).
// Disabling the animator freezes it; enabling it again after that starts over from the default
// state with default parameters, as the common engine does.
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/AnimatorController.h"
#include "engine/core/Component.h"

namespace engine {

struct AnimatorStateInfo {
    int shortNameHash = 0;      // Animator::StringToHash of the state's name
    int fullPathHash = 0;       // of "Base Layer." followed by the name
    float normalizedTime = 0;   // loops counted in the whole part: 2.25 is a quarter into the third loop
    float length = 0;           // seconds of one pass at the state's speed
    float speed = 1;
    bool loop = false;
    std::string name;           // empty when no controller or state is set
    // True for the state's name and for its full path ("Base Layer.Name").
    bool IsName(std::string_view stateName) const;
};

enum class AnimatorUpdateMode { Normal, UnscaledTime };

class Animator : public Component {
public:
    std::shared_ptr<AnimatorController> runtimeAnimatorController;   // replacing it starts the new one afresh
    float speed = 1.0f;          // playback speed of every state; 0 freezes, negative counts as 0
    AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;

    Animator() = default;
    Animator(const Animator& other);   // a copy has the same controller and settings, starting afresh

    static int StringToHash(std::string_view name);   // FNV-1a, stable across runs

    // Parameters. An unknown name, or a parameter of another type, is logged once per name and
    // the call has no effect (getters then return false or 0).
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name);
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    bool GetTrigger(std::string_view name);   // whether the trigger is set and not yet consumed
    void SetInteger(std::string_view name, int value);
    int GetInteger(std::string_view name);
    void SetFloat(std::string_view name, float value);   // non-finite values are ignored
    float GetFloat(std::string_view name);

    // The current state of the layer; only layer 0 exists, others read as an empty state.
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer);
    // Jumps to a state at once, at the given normalised time. Unknown names are logged and ignored.
    void Play(std::string_view stateName, int layer = -1, float normalizedTime = 0.0f);

    // Moves the animator on by `seconds` of its update time: what the animation system does once
    // per frame for every enabled animator on an active object. Without a controller it does nothing.
    void Advance(float seconds);

    void OnEnable() override;
    void OnDisable() override;

private:
    struct Value {
        float f = 0;
        int i = 0;
        bool b = false;
    };
    bool Bind();   // adopts runtimeAnimatorController if it changed; false with none
    void Restart();
    int Param(std::string_view name, AnimatorControllerParameterType want, bool triggerAsBool = false);
    void Enter(int state, double normalizedTime);
    bool Holds(const AnimatorCondition& c) const;
    bool ExitReached(const AnimatorStateTransition& t, const AnimatorState& s, double before, double now) const;
    bool TryTransitions(const std::deque<AnimatorStateTransition>& list, double before, double now, bool anyState);
    void FireEvents(double before, double now);
    void Warn(std::string_view what);

    std::shared_ptr<AnimatorController> bound_;
    std::vector<Value> values_;
    int state_ = -1;
    double time_ = 0;              // normalised time of the current state
    bool fresh_ = true;            // just entered: events at time 0 are still due
    uint64_t epoch_ = 0;           // counts state entries, so event handlers that jump are noticed
    bool restartOnEnable_ = false;
    bool listed_ = false;          // known to the animation system
    std::set<std::string, std::less<>> warned_;
    friend class AnimationSystem;
};

}  // namespace engine
