#pragma once
// Animator controllers: the data an Animator runs. A controller has parameters (bool, trigger,
// int, float, each with a default), states (a clip length in seconds, a speed and a loop flag,
// animation events at normalised times) and transitions from a state, or from Any State, to a
// state. A transition fires when all its conditions hold and, if it has an exit time, once the
// state's normalised time has reached it. Transitions are instant: `duration` is kept for the
// record but states switch at once. Controllers are built in code or read from JSON and are
// shared, read-only, by every Animator that runs them (std::shared_ptr).
#include <any>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <map>
#include <vector>

namespace engine {

enum class AnimatorControllerParameterType { Float, Int, Bool, Trigger };

struct AnimatorControllerParameter {
    std::string name;
    AnimatorControllerParameterType type = AnimatorControllerParameterType::Bool;
    float defaultFloat = 0.0f;
    int defaultInt = 0;
    bool defaultBool = false;
};

// If: a bool is true or a trigger is set; IfNot: a bool is false. Greater, Less, Equals and
// NotEqual compare an int or a float parameter with the threshold.
enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorCondition {
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    std::string parameter;
    float threshold = 0.0f;
};

struct AnimatorStateTransition {
    std::string destinationState;
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    // Normalised time of the source state. Below 1 on a looping state it is checked on every
    // loop, in the frame that passes it; otherwise it holds from that time on.
    float exitTime = 1.0f;
    float duration = 0.0f;           // kept, not blended: the switch is instant
    bool canTransitionToSelf = true; // Any State only: may it re-enter the state already playing?

    // Adds a condition; returns the transition for chaining.
    AnimatorStateTransition& When(std::string parameter, AnimatorConditionMode mode, float threshold = 0.0f);
    AnimatorStateTransition& ExitTime(float normalizedTime);   // sets hasExitTime and exitTime
};

// A method called on the animator's object (GameObject::SendMessage) when the state's normalised
// time passes `time` (0 to 1), once per pass and once per loop. `parameter` is what the handler
// receives (empty, a float, an int or a std::string).
struct AnimationEvent {
    float time = 0.0f;
    std::string functionName;
    std::any parameter;
};

struct AnimatorState {
    std::string name;
    float length = 1.0f;   // seconds of the clip at speed 1
    float speed = 1.0f;
    bool loop = false;
    std::string speedParameter;   // a float parameter multiplying the speed; empty for none
    std::vector<AnimationEvent> events;
    std::deque<AnimatorStateTransition> transitions;

    // Adds an event; returns the state for chaining.
    AnimatorState& AddEvent(float normalizedTime, std::string functionName, std::any parameter = {});
};

enum class AnimatorLoop { Once, Loop };

class AnimatorController {
public:
    explicit AnimatorController(std::string name = "Controller");

    // Reads a controller from JSON text:
    //   { "name": "Shark", "defaultState": "Swim",
    //     "parameters": [ { "name": "Attack", "type": "bool", "default": false },
    //                     { "name": "show", "type": "trigger" },
    //                     { "name": "Count", "type": "int", "default": 0 },
    //                     { "name": "Speed", "type": "float", "default": 1.0 } ],
    //     "states": [ { "name": "Swim", "length": 1.0, "speed": 1.0, "loop": true,
    //                   "speedParameter": "Speed",
    //                   "events": [ { "time": 0.5, "function": "Damage", "float": 1.0 } ],
    //                   "transitions": [ { "to": "Bite", "hasExitTime": false, "exitTime": 0.9,
    //                                      "duration": 0.1,
    //                                      "conditions": [ { "parameter": "Attack", "mode": "if" } ] } ] } ],
    //     "anyState": [ { "to": "Death", "canTransitionToSelf": false, "conditions": [ ... ] } ] }
    // Types: "bool", "trigger", "int", "float". Modes: "if", "ifNot", "greater", "less",
    // "equals", "notEqual" (with "threshold"). An event's parameter is one of "float", "int" or
    // "string". Only "name" of a parameter or state and "to" of a transition are required.
    // A text that does not parse, or is not such an object, gives nullptr with a log line; bad
    // parts (a transition to an unknown state, a condition on an unknown parameter, an unknown
    // type or mode) are left out with a log line each.
    static std::shared_ptr<AnimatorController> FromJson(std::string_view text);

    const std::string& name() const { return name_; }

    // Adds a parameter; an existing one of that name is replaced. Returns the controller.
    AnimatorController& AddParameter(std::string name, AnimatorControllerParameterType type);
    AnimatorController& AddBool(std::string name, bool defaultValue = false);
    AnimatorController& AddTrigger(std::string name);
    AnimatorController& AddInt(std::string name, int defaultValue = 0);
    AnimatorController& AddFloat(std::string name, float defaultValue = 0.0f);

    // Adds a state (the first one added is the default state). A length that is not a positive
    // number becomes 1 second with a log line. An existing state of that name is returned as it
    // is. The reference stays valid for the controller's life.
    AnimatorState& AddState(std::string name, float lengthSeconds, AnimatorLoop loop = AnimatorLoop::Once,
                            float speed = 1.0f);
    // Transitions, in the order they are checked. Unknown source states are logged and get a
    // transition that is never used. References stay valid for the controller's life.
    AnimatorStateTransition& AddTransition(std::string_view fromState, std::string toState);
    AnimatorStateTransition& AddAnyStateTransition(std::string toState);
    // Makes a state the one an Animator starts in; unknown names are logged and ignored.
    void SetDefaultState(std::string_view name);

    const std::vector<AnimatorControllerParameter>& parameters() const { return parameters_; }
    const std::deque<AnimatorState>& states() const { return states_; }
    const std::deque<AnimatorStateTransition>& anyStateTransitions() const { return anyState_; }
    int defaultState() const { return defaultState_; }                  // -1 with no states
    int FindState(std::string_view name) const;                         // -1 when unknown
    AnimatorState* GetState(std::string_view name);                     // nullptr when unknown; for building
    int FindParameter(std::string_view name) const;                     // -1 when unknown

private:
    std::string name_;
    std::vector<AnimatorControllerParameter> parameters_;
    std::deque<AnimatorState> states_;
    std::deque<AnimatorStateTransition> anyState_;
    std::deque<AnimatorStateTransition> unused_;   // where transitions from unknown states go
    std::map<std::string, int, std::less<>> stateIndex_, parameterIndex_;
    int defaultState_ = -1;
};

}  // namespace engine
