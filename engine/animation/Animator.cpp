/*
 * Plays the states of an AnimatorController on one object: it keeps the current state, the time in
 * it and the parameter values, and AnimationSystem drives it through Advance. Each Advance moves
 * the time, fires the events passed, then tries the any-state transitions and after them the
 * state's own, entering at most one new state. Time is counted in clip lengths, so 2.25 in a
 * looping state is a quarter into the third loop. Event handlers run in mid-step and may jump to
 * another state; epoch_, counted up by Enter, tells Advance and FireEvents that this happened.
 */
#include "engine/animation/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/AnimationSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/log/Log.h"

namespace engine {

namespace {
using Type = AnimatorControllerParameterType;
// A step that passes more loops than this (a tiny clip with a huge step) fires the events of the
// last loops only, so one frame can never hang on event calls.
constexpr int kMaxLoopsPerStep = 64;
// Absorbs rounding in normalised times: a step ending at 0.4999999 still fires an event at 0.5,
// and the next step, starting there, does not fire it again.
constexpr double kSlack = 1e-6;
constexpr std::string_view kLayerPrefix = "Base Layer.";
}  // namespace

bool AnimatorStateInfo::IsName(std::string_view stateName) const {
    // Without a state the name is empty, and must not match even an empty query.
    if (name.empty()) return false;
    if (stateName == name) return true;
    return stateName.size() == kLayerPrefix.size() + name.size() && stateName.substr(0, kLayerPrefix.size()) == kLayerPrefix &&
           stateName.substr(kLayerPrefix.size()) == name;
}

// Copies the settings only. listed_ is left out because Register skips an animator that has it
// set, which could keep the copy from being advanced.
Animator::Animator(const Animator& other)
    : Component(other),
      runtimeAnimatorController(other.runtimeAnimatorController),
      speed(other.speed),
      updateMode(other.updateMode) {}

// 32-bit FNV-1a over the bytes of the name. The arithmetic is unsigned so that overflow wraps, and
// the result may be negative after the cast.
int Animator::StringToHash(std::string_view name) {
    uint32_t h = 2166136261u;
    for (unsigned char c : name) {
        h ^= c;
        h *= 16777619u;
    }
    return static_cast<int>(h);
}

// Logs each distinct text once per animator, since a lasting problem would otherwise be reported
// again on every frame or loop.
void Animator::Warn(std::string_view what) {
    if (warned_.find(what) != warned_.end()) return;
    warned_.emplace(what);
    Log::Warning("Animator on \"" + (gameObject() ? gameObject()->name() : std::string("?")) + "\": " + std::string(what));
}

// Back to the default state at time 0, with the parameters at their defaults. values_ gets one
// entry per parameter in the controller's order, so an index from FindParameter serves both lists.
void Animator::Restart() {
    bound_ = runtimeAnimatorController;
    values_.clear();
    state_ = -1;
    time_ = 0;
    fresh_ = true;
    if (!bound_) return;
    for (const auto& p : bound_->parameters()) {
        Value v;
        v.f = p.defaultFloat;
        v.i = p.defaultInt;
        // A trigger starts unset, whatever its defaultBool says.
        v.b = p.type == Type::Bool && p.defaultBool;
        values_.push_back(v);
    }
    state_ = bound_->defaultState();
    ++epoch_;
}

bool Animator::Bind() {
    if (bound_ != runtimeAnimatorController) Restart();
    return bound_ != nullptr;
}

// Index of the parameter in values_, or -1 after a warning. Binding comes first, so that a value
// set right after a controller swap lands in the new controller's list.
int Animator::Param(std::string_view name, Type want, bool triggerAsBool) {
    if (!Bind()) {
        Warn("parameter \"" + std::string(name) + "\" does not exist (no controller)");
        return -1;
    }
    int i = bound_->FindParameter(name);
    if (i < 0) {
        Warn("parameter \"" + std::string(name) + "\" does not exist");
        return -1;
    }
    Type type = bound_->parameters()[static_cast<size_t>(i)].type;
    if (type == want || (triggerAsBool && type == Type::Trigger && want == Type::Bool)) return i;
    Warn("parameter \"" + std::string(name) + "\" is of another type");
    return -1;
}

void Animator::SetBool(std::string_view name, bool value) {
    if (int i = Param(name, Type::Bool, true); i >= 0) values_[static_cast<size_t>(i)].b = value;
}
bool Animator::GetBool(std::string_view name) {
    int i = Param(name, Type::Bool, true);
    return i >= 0 && values_[static_cast<size_t>(i)].b;
}
void Animator::SetTrigger(std::string_view name) {
    if (int i = Param(name, Type::Trigger); i >= 0) values_[static_cast<size_t>(i)].b = true;
}
void Animator::ResetTrigger(std::string_view name) {
    if (int i = Param(name, Type::Trigger); i >= 0) values_[static_cast<size_t>(i)].b = false;
}
bool Animator::GetTrigger(std::string_view name) {
    int i = Param(name, Type::Trigger);
    return i >= 0 && values_[static_cast<size_t>(i)].b;
}
void Animator::SetInteger(std::string_view name, int value) {
    if (int i = Param(name, Type::Int); i >= 0) values_[static_cast<size_t>(i)].i = value;
}
int Animator::GetInteger(std::string_view name) {
    int i = Param(name, Type::Int);
    return i >= 0 ? values_[static_cast<size_t>(i)].i : 0;
}
void Animator::SetFloat(std::string_view name, float value) {
    if (!std::isfinite(value)) return;
    if (int i = Param(name, Type::Float); i >= 0) values_[static_cast<size_t>(i)].f = value;
}
float Animator::GetFloat(std::string_view name) {
    int i = Param(name, Type::Float);
    return i >= 0 ? values_[static_cast<size_t>(i)].f : 0.0f;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) {
    AnimatorStateInfo info;
    if (layer != 0 || !Bind() || state_ < 0) return info;
    const AnimatorState& s = bound_->states()[static_cast<size_t>(state_)];
    info.name = s.name;
    info.shortNameHash = StringToHash(s.name);
    info.fullPathHash = StringToHash(std::string(kLayerPrefix) + s.name);
    info.normalizedTime = static_cast<float>(time_);
    info.speed = s.speed;
    // A clip of 2 seconds at state speed 2 reports 1. The animator's own speed and the speed
    // parameter are not counted.
    info.length = s.speed > 0 ? s.length / s.speed : s.length;
    info.loop = s.loop;
    return info;
}

void Animator::Play(std::string_view stateName, int /*layer*/, float normalizedTime) {
    int i = Bind() ? bound_->FindState(stateName) : -1;
    if (i < 0) {
        Warn("no state \"" + std::string(stateName) + "\" to play");
        return;
    }
    // Playing the current state restarts it; a negative or non-finite start time becomes 0.
    Enter(i, std::isfinite(normalizedTime) ? std::max(0.0f, normalizedTime) : 0.0);
}

void Animator::Enter(int state, double normalizedTime) {
    state_ = state;
    time_ = normalizedTime;
    fresh_ = true;
    ++epoch_;
}

bool Animator::Holds(const AnimatorCondition& c) const {
    int i = bound_->FindParameter(c.parameter);
    if (i < 0) return false;
    const Value& v = values_[static_cast<size_t>(i)];
    Type type = bound_->parameters()[static_cast<size_t>(i)].type;
    if (type == Type::Bool || type == Type::Trigger) {
        if (c.mode == AnimatorConditionMode::If) return v.b;
        // IfNot works on a Bool only; on a trigger it never holds.
        if (c.mode == AnimatorConditionMode::IfNot) return type == Type::Bool && !v.b;
        return false;
    }
    double value = type == Type::Int ? static_cast<double>(v.i) : static_cast<double>(v.f);
    double threshold = c.threshold;
    if (type == Type::Int) threshold = std::round(threshold);   // int conditions compare whole numbers
    switch (c.mode) {
        case AnimatorConditionMode::Greater: return value > threshold;
        case AnimatorConditionMode::Less: return value < threshold;
        case AnimatorConditionMode::Equals: return value == threshold;
        case AnimatorConditionMode::NotEqual: return value != threshold;
        default: return false;
    }
}

bool Animator::ExitReached(const AnimatorStateTransition& t, const AnimatorState& s, double before, double now) const {
    if (!t.hasExitTime) return true;
    double e = t.exitTime;
    if (s.loop && e < 1.0) {
        // Checked on every loop, in the frame that passes the exit point of that loop.
        double point = std::floor(now - e + kSlack) + e;
        if (point < 0) return false;
        // With exit time 0.75, a step from 1.7 to 1.8 finds the point 1.75 and passes it; the step
        // from 1.8 to 1.9 finds 1.75 again, now behind its start, and fails.
        return point <= now + kSlack && (fresh_ ? point >= before - kSlack : point > before + kSlack);
    }
    // Here the exit stays reached once passed, so the transition can still wait for its
    // conditions.
    return now + kSlack >= e;
}

bool Animator::TryTransitions(const std::deque<AnimatorStateTransition>& list, double before, double now, bool anyState) {
    const AnimatorState& s = bound_->states()[static_cast<size_t>(state_)];
    for (const AnimatorStateTransition& t : list) {
        // With neither a condition nor an exit time it would be taken at once, so it is skipped.
        if (t.conditions.empty() && !t.hasExitTime) continue;
        int to = bound_->FindState(t.destinationState);
        if (to < 0) {
            Warn("transition to unknown state \"" + t.destinationState + "\" ignored");
            continue;
        }
        // Otherwise a Bool that stays true would restart the state on each step.
        if (anyState && !t.canTransitionToSelf && to == state_) continue;
        if (!ExitReached(t, s, before, now)) continue;
        if (!std::all_of(t.conditions.begin(), t.conditions.end(), [&](const AnimatorCondition& c) { return Holds(c); }))
            continue;
        // The transition consumes the triggers it tested.
        for (const AnimatorCondition& c : t.conditions) {
            // Triggers tested by transitions that were not taken stay set for a later step.
            int i = bound_->FindParameter(c.parameter);
            if (i >= 0 && bound_->parameters()[static_cast<size_t>(i)].type == Type::Trigger) values_[static_cast<size_t>(i)].b = false;
        }
        // The new state begins at 0; the rest of this step is not carried over.
        Enter(to, 0.0);
        return true;
    }
    return false;
}

void Animator::FireEvents(double before, double now) {
    const AnimatorState& s = bound_->states()[static_cast<size_t>(state_)];
    if (s.events.empty() || now < before) return;
    struct Due {
        double at;
        size_t index;
    };
    std::vector<Due> due;
    long first = static_cast<long>(std::floor(before));
    long last = static_cast<long>(std::floor(now));
    // A state that does not loop has a single pass, though its time runs on beyond 1.
    if (!s.loop) first = last = 0;
    first = std::max(first, last - kMaxLoopsPerStep);
    for (long k = std::max(0L, first); k <= last; ++k)
        for (size_t e = 0; e < s.events.size(); ++e) {
            double at = static_cast<double>(k) + s.events[e].time;
            // The step's start is excluded unless the state is fresh: an event at 0.5 fires in the
            // step 0.4 to 0.5, not in 0.5 to 0.6, while one at 0 fires on entry.
            bool after = fresh_ ? at >= before - kSlack : at > before + kSlack;
            if (after && at <= now + kSlack) due.push_back({at, e});
        }
    // Events were gathered in list order within each loop; sorting gives time order, and equal
    // times keep the list order.
    std::stable_sort(due.begin(), due.end(), [](const Due& a, const Due& b) { return a.at < b.at; });
    fresh_ = false;
    Ref<Animator> self(this);
    const uint64_t epoch = epoch_;
    // Keeps the controller alive even if a handler swaps it.
    const std::shared_ptr<AnimatorController> controller = bound_;
    for (const Due& d : due) {
        const AnimationEvent& ev = s.events[d.index];
        if (ev.functionName.empty()) continue;
        if (!gameObject()->SendMessage(ev.functionName, ev.parameter)) Warn("animation event \"" + ev.functionName + "\" has no receiver");
        // A handler may destroy, disable or move this animator on; the rest of the events then lapse.
        if (!self || !isActiveAndEnabled() || epoch_ != epoch || bound_ != controller) return;
    }
}

void Animator::Advance(float seconds) {
    if (!Bind() || state_ < 0) return;
    // Held here so that `s` stays valid whatever event handlers do to the controller field.
    const std::shared_ptr<AnimatorController> controller = bound_;
    const AnimatorState& s = controller->states()[static_cast<size_t>(state_)];
    double rate = std::max(0.0f, speed) * s.speed;
    if (!s.speedParameter.empty()) {
        int i = controller->FindParameter(s.speedParameter);
        if (i >= 0 && controller->parameters()[static_cast<size_t>(i)].type == Type::Float)
            rate *= std::max(0.0f, values_[static_cast<size_t>(i)].f);
    }
    double dt = std::isfinite(seconds) && seconds > 0 ? seconds : 0.0;
    const double before = time_;
    // With a clip of 2 seconds, rate 1.5 and a step of 0.1 seconds, the time grows by 0.1 * 1.5 /
    // 2 = 0.075.
    const double now = before + dt * rate / s.length;
    time_ = now;
    const uint64_t epoch = epoch_;
    const bool wasFresh = fresh_;
    Ref<Animator> self(this);
    FireEvents(before, now);
    if (!self || !isActiveAndEnabled()) return;
    Bind();
    if (epoch_ != epoch) return;   // a handler jumped to another state or swapped the controller
    fresh_ = wasFresh;             // the exit-time check sees where this step began
    if (!TryTransitions(controller->anyStateTransitions(), before, now, true))
        TryTransitions(s.transitions, before, now, false);
    // An unchanged epoch means no transition was taken; a newly entered state must stay fresh for
    // its first step.
    if (epoch_ == epoch) fresh_ = false;
}

void Animator::OnEnable() {
    AnimationSystem::Get().Register(this);
    if (restartOnEnable_) Restart();
    restartOnEnable_ = false;
}

// The reset waits for the next OnEnable, which also discards parameters set while disabled.
void Animator::OnDisable() { restartOnEnable_ = true; }

}  // namespace engine
