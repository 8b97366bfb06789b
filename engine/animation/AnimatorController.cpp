/*
 * Builds the parameters, states and transitions of an animator controller, either from chained
 * calls in code or from JSON text. Parameters and states sit in lists with a name-to-index map
 * beside each; nothing here removes or reorders an entry, so an index found once stays right. The
 * JSON path goes through the same Add methods as code does. It reads parameters and states before
 * transitions, because a transition looks up both by name, and picks the default state last, when
 * every state exists.
 */
#include "engine/animation/AnimatorController.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/io/JsonText.h"
#include "engine/log/Log.h"

namespace engine {

// The parameter name is stored without a lookup, because a transition holds no link to its
// controller. Transitions read from JSON have their names checked in ReadTransition instead.
AnimatorStateTransition& AnimatorStateTransition::When(std::string parameter, AnimatorConditionMode mode, float threshold) {
    conditions.push_back(AnimatorCondition{mode, std::move(parameter), threshold});
    return *this;
}

// Finite values from 0 up are kept with no upper limit, so 2.5 stays 2.5, halfway through the
// third loop. A negative, NaN or infinite value becomes 1, the end of the first pass.
AnimatorStateTransition& AnimatorStateTransition::ExitTime(float normalizedTime) {
    hasExitTime = true;
    exitTime = std::isfinite(normalizedTime) && normalizedTime >= 0.0f ? normalizedTime : 1.0f;
    return *this;
}

AnimatorState& AnimatorState::AddEvent(float normalizedTime, std::string functionName, std::any parameter) {
    // Keeps every event inside one pass: 1.4 becomes 1, -0.2 becomes 0, and NaN or infinity
    // becomes 0.
    float t = std::isfinite(normalizedTime) ? std::fmin(std::fmax(normalizedTime, 0.0f), 1.0f) : 0.0f;
    events.push_back(AnimationEvent{t, std::move(functionName), std::move(parameter)});
    return *this;
}

AnimatorController::AnimatorController(std::string name) : name_(std::move(name)) {}

AnimatorController& AnimatorController::AddParameter(std::string name, AnimatorControllerParameterType type) {
    AnimatorControllerParameter p;
    p.name = name;
    p.type = type;
    // A replaced parameter keeps its index and place in the list, but its type and defaults all
    // come from the new p, so no old default survives.
    if (auto it = parameterIndex_.find(name); it != parameterIndex_.end()) {
        parameters_[static_cast<size_t>(it->second)] = std::move(p);
        return *this;
    }
    // The index is the size before the push, so the map entry must be made first. The name can be
    // moved here because p already has its own copy.
    parameterIndex_.emplace(std::move(name), static_cast<int>(parameters_.size()));
    parameters_.push_back(std::move(p));
    return *this;
}

// AddParameter gets a copy of the name, since the name is needed again for the lookup. That lookup
// cannot give -1, as the parameter was just added or replaced. AddInt and AddFloat work the same
// way.
AnimatorController& AnimatorController::AddBool(std::string name, bool defaultValue) {
    AddParameter(name, AnimatorControllerParameterType::Bool);
    parameters_[static_cast<size_t>(FindParameter(name))].defaultBool = defaultValue;
    return *this;
}

AnimatorController& AnimatorController::AddTrigger(std::string name) {
    return AddParameter(std::move(name), AnimatorControllerParameterType::Trigger);
}

AnimatorController& AnimatorController::AddInt(std::string name, int defaultValue) {
    AddParameter(name, AnimatorControllerParameterType::Int);
    parameters_[static_cast<size_t>(FindParameter(name))].defaultInt = defaultValue;
    return *this;
}

AnimatorController& AnimatorController::AddFloat(std::string name, float defaultValue) {
    AddParameter(name, AnimatorControllerParameterType::Float);
    parameters_[static_cast<size_t>(FindParameter(name))].defaultFloat = std::isfinite(defaultValue) ? defaultValue : 0.0f;
    return *this;
}

AnimatorState& AnimatorController::AddState(std::string name, float lengthSeconds, AnimatorLoop loop, float speed) {
    // For a name already in use, the length, loop and speed passed in are ignored, and no second
    // state is made.
    if (int i = FindState(name); i >= 0) return states_[static_cast<size_t>(i)];
    // Written as a negated test so that NaN and infinity are caught along with zero and negative
    // lengths.
    if (!(std::isfinite(lengthSeconds) && lengthSeconds > 0.0f)) {
        Log::Warning("Animator controller \"" + name_ + "\": state \"" + name + "\" has no positive length; 1 second is used");
        lengthSeconds = 1.0f;
    }
    AnimatorState s;
    s.name = name;
    s.length = lengthSeconds;
    s.loop = loop == AnimatorLoop::Loop;
    // Speed 0 is valid and kept; only negative or non-finite speeds fall back to 1.
    s.speed = std::isfinite(speed) && speed >= 0.0f ? speed : 1.0f;
    stateIndex_.emplace(std::move(name), static_cast<int>(states_.size()));
    states_.push_back(std::move(s));
    if (defaultState_ < 0) defaultState_ = 0;
    // The list is a deque, whose push_back leaves references to existing elements valid, so
    // callers can hold this one while adding more states. A vector would break that when it grows.
    return states_.back();
}

AnimatorStateTransition& AnimatorController::AddTransition(std::string_view fromState, std::string toState) {
    AnimatorStateTransition t;
    t.destinationState = std::move(toState);
    int from = FindState(fromState);
    if (from < 0) {
        Log::Warning("Animator controller \"" + name_ + "\": no state \"" + std::string(fromState) +
                     "\" to start a transition from");
        // Parked outside every state, so the caller still gets a real transition to chain When and
        // ExitTime on.
        unused_.push_back(std::move(t));
        return unused_.back();
    }
    auto& list = states_[static_cast<size_t>(from)].transitions;
    list.push_back(std::move(t));
    return list.back();
}

AnimatorStateTransition& AnimatorController::AddAnyStateTransition(std::string toState) {
    AnimatorStateTransition t;
    t.destinationState = std::move(toState);
    anyState_.push_back(std::move(t));
    return anyState_.back();
}

void AnimatorController::SetDefaultState(std::string_view name) {
    int i = FindState(name);
    if (i < 0) {
        Log::Warning("Animator controller \"" + name_ + "\": no state \"" + std::string(name) + "\" to start in");
        return;
    }
    defaultState_ = i;
}

// The map's std::less<> comparator lets find take the string_view directly, without building a
// std::string.
int AnimatorController::FindState(std::string_view name) const {
    auto it = stateIndex_.find(name);
    return it == stateIndex_.end() ? -1 : it->second;
}

AnimatorState* AnimatorController::GetState(std::string_view name) {
    int i = FindState(name);
    return i < 0 ? nullptr : &states_[static_cast<size_t>(i)];
}

int AnimatorController::FindParameter(std::string_view name) const {
    auto it = parameterIndex_.find(name);
    return it == parameterIndex_.end() ? -1 : it->second;
}

// ---- JSON ------------------------------------------------------------------------------

namespace {
using nlohmann::json;

// Matching is exact and case-sensitive. On false, out is left untouched, so a caller must not read
// it unless it was set before.
bool ParseType(const std::string& s, AnimatorControllerParameterType& out) {
    if (s == "bool") out = AnimatorControllerParameterType::Bool;
    else if (s == "trigger") out = AnimatorControllerParameterType::Trigger;
    else if (s == "int") out = AnimatorControllerParameterType::Int;
    else if (s == "float") out = AnimatorControllerParameterType::Float;
    else return false;
    return true;
}

bool ParseMode(const std::string& s, AnimatorConditionMode& out) {
    if (s == "if") out = AnimatorConditionMode::If;
    else if (s == "ifNot") out = AnimatorConditionMode::IfNot;
    else if (s == "greater") out = AnimatorConditionMode::Greater;
    else if (s == "less") out = AnimatorConditionMode::Less;
    else if (s == "equals") out = AnimatorConditionMode::Equals;
    else if (s == "notEqual") out = AnimatorConditionMode::NotEqual;
    else return false;
    return true;
}

// Lets callers loop over an optional list without testing for it: a missing key or a value that is
// not an array reads as an empty list. The static array keeps the returned reference valid after
// the call.
const json& ArrayOrEmpty(const json& j, const char* key) {
    static const json empty = json::array();
    auto it = j.find(key);
    return it != j.end() && it->is_array() ? *it : empty;
}

// Fills a transition from JSON; false (logged) when it must be left out.
bool ReadTransition(AnimatorController& c, const json& j, AnimatorStateTransition& t, const std::string& where) {
    const std::string prefix = "Animator controller \"" + c.name() + "\": ";
    // value() uses its fallback only for a missing key. A key with a value of an unsuitable type
    // throws, which leaves this function and makes FromJson give up the whole controller, not just
    // this transition.
    t.destinationState = j.value("to", std::string());
    if (c.FindState(t.destinationState) < 0) {
        Log::Warning(prefix + "a transition " + where + " leads to an unknown state \"" + t.destinationState + "\"; left out");
        return false;
    }
    t.hasExitTime = j.value("hasExitTime", false);
    t.exitTime = j.value("exitTime", 1.0f);
    t.duration = j.value("duration", 0.0f);
    t.canTransitionToSelf = j.value("canTransitionToSelf", true);
    for (const json& cj : ArrayOrEmpty(j, "conditions")) {
        AnimatorCondition cond;
        cond.parameter = cj.value("parameter", std::string());
        cond.threshold = cj.value("threshold", 0.0f);
        std::string mode = cj.value("mode", std::string("if"));
        // One unusable condition drops the whole transition. Skipping just the condition would
        // leave a transition that fires more easily than its data asks for.
        if (c.FindParameter(cond.parameter) < 0 || !ParseMode(mode, cond.mode)) {
            Log::Warning(prefix + "a transition " + where + " has a condition on \"" + cond.parameter + "\" (" + mode +
                         ") that cannot be used; the transition is left out");
            return false;
        }
        t.conditions.push_back(std::move(cond));
    }
    return true;
}
}  // namespace

std::shared_ptr<AnimatorController> AnimatorController::FromJson(std::string_view text) {
    json j;
    std::string problem;
    // A text can parse and still be an array or a number; problem may then be empty, so the log
    // line supplies its own reason.
    if (!ParseJsonStrict(text, j, problem) || !j.is_object()) {
        Log::Error("An animator controller could not be read: " + (problem.empty() ? "the text is not a JSON object" : problem));
        return nullptr;
    }
    // The value() and get() calls below throw json::exception on a type mismatch. The catch turns
    // that into a log line and nullptr, and the half-built controller is freed as c goes out of
    // scope.
    try {
        auto c = std::make_shared<AnimatorController>(j.value("name", std::string("Controller")));
        const std::string prefix = "Animator controller \"" + c->name() + "\": ";
        for (const json& pj : ArrayOrEmpty(j, "parameters")) {
            std::string name = pj.value("name", std::string());
            std::string typeName = pj.value("type", std::string());
            // Left unset until ParseType succeeds; the continue below keeps the switch from
            // reading it otherwise.
            AnimatorControllerParameterType type;
            if (name.empty() || !ParseType(typeName, type)) {
                Log::Warning(prefix + "parameter \"" + name + "\" of type \"" + typeName + "\" is left out");
                continue;
            }
            switch (type) {
                case AnimatorControllerParameterType::Bool: c->AddBool(name, pj.value("default", false)); break;
                case AnimatorControllerParameterType::Trigger: c->AddTrigger(name); break;
                case AnimatorControllerParameterType::Int: c->AddInt(name, pj.value("default", 0)); break;
                case AnimatorControllerParameterType::Float: c->AddFloat(name, pj.value("default", 0.0f)); break;
            }
        }
        const json& states = ArrayOrEmpty(j, "states");
        // States first, so transitions may lead to states listed after them.
        for (const json& sj : states) {
            std::string name = sj.value("name", std::string());
            if (name.empty()) {
                Log::Warning(prefix + "a state without a name is left out");
                continue;
            }
            // A repeated name gets the first state back: its length, loop and speed stay, while
            // the later entry's speedParameter replaces the earlier one and its events are
            // appended.
            AnimatorState& s = c->AddState(name, sj.value("length", 1.0f),
                                           sj.value("loop", false) ? AnimatorLoop::Loop : AnimatorLoop::Once,
                                           sj.value("speed", 1.0f));
            s.speedParameter = sj.value("speedParameter", std::string());
            for (const json& ej : ArrayOrEmpty(sj, "events")) {
                std::any parameter;
                // If an event has several of these keys, the first in this order wins. With none
                // of them the parameter stays an empty std::any.
                if (ej.contains("float")) parameter = ej["float"].get<float>();
                else if (ej.contains("int")) parameter = ej["int"].get<int>();
                else if (ej.contains("string")) parameter = ej["string"].get<std::string>();
                s.AddEvent(ej.value("time", 0.0f), ej.value("function", std::string()), std::move(parameter));
            }
        }
        // Second pass over the same list. Nameless states are skipped silently, as the first pass
        // has already logged them.
        for (const json& sj : states) {
            std::string name = sj.value("name", std::string());
            if (name.empty()) continue;
            for (const json& tj : ArrayOrEmpty(sj, "transitions")) {
                AnimatorStateTransition t;
                if (!ReadTransition(*c, tj, t, "from \"" + name + "\"")) continue;
                // The destination is copied into the argument before the assignment moves t, since
                // std::move by itself is only a cast. The assignment then overwrites the new entry
                // with all of t, including its conditions.
                c->AddTransition(name, t.destinationState) = std::move(t);
            }
        }
        for (const json& tj : ArrayOrEmpty(j, "anyState")) {
            AnimatorStateTransition t;
            if (!ReadTransition(*c, tj, t, "from Any State")) continue;
            c->AddAnyStateTransition(t.destinationState) = std::move(t);
        }
        // Without this key the first state added stays the default.
        if (j.contains("defaultState")) c->SetDefaultState(j["defaultState"].get<std::string>());
        return c;
    } catch (const json::exception& e) {
        Log::Error(std::string("An animator controller could not be read: ") + e.what());
        return nullptr;
    }
}

}  // namespace engine
