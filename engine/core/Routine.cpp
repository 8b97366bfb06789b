/*
 * Drives coroutines and timed calls for their owners. Start takes over a routine's frame, runs it
 * to its first wait and keeps its state; an awaitable records in that state what it waits for, and
 * the matching pass resumes the innermost frame once the wait is over. Stops and cancellations
 * only set flags, and Sweep removes the entries when no pass is running, so indexes stay valid
 * while a pass walks the lists.
 */
#include "engine/core/Routine.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/log/Log.h"

namespace engine {

std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> h) noexcept {
    auto& p = h.promise();
    // A finished inner routine hands control straight back to the one awaiting it. Only the
    // outermost one marks the state as done, and the no-op handle returns control to Resume.
    if (p.parent) {
        p.state->current = p.parent;
        return p.parent;
    }
    if (p.state) p.state->done = true;
    return std::noop_coroutine();
}

Routine& Routine::operator=(Routine&& o) noexcept {
    if (this != &o) {
        if (handle_) handle_.destroy();
        handle_ = o.handle_;
        o.handle_ = {};
    }
    return *this;
}
Routine::~Routine() {
    if (handle_) handle_.destroy();
}
// The inner routine shares the state of the awaiting one and becomes its current frame, so a wait
// inside it suspends the whole chain. Returning its handle starts it at once.
std::coroutine_handle<> Routine::await_suspend(Handle parent) noexcept {
    auto& child = handle_.promise();
    child.state = parent.promise().state;
    child.parent = parent;
    child.state->current = handle_;
    return handle_;
}
void Routine::await_resume() {
    // An error in the inner routine surfaces at the co_await, where the awaiting routine can catch
    // it.
    if (handle_ && handle_.promise().error) std::rethrow_exception(handle_.promise().error);
}

void AwaitBase::Suspend(Routine::Handle h, WaitKind kind, double wakeAt) {
    RoutineState* s = h.promise().state;
    if (!s) return;
    s->current = h;
    s->kind = kind;
    s->wakeAt = wakeAt;
    // Physics steps and frames are counted separately, so the number stored must come from the
    // counter that the matching pass compares with.
    s->waitFrame = kind == WaitKind::FixedStep ? RoutineClock::fixedSteps : RoutineClock::frame;
}
void WaitUntil::await_suspend(Routine::Handle h) {
    Suspend(h, WaitKind::Until);
    if (RoutineState* s = h.promise().state) s->until = condition;
}

Scheduler::~Scheduler() { Clear(); }

Coroutine Scheduler::Start(Object* owner, Routine routine) {
    if (!routine.valid()) return {};
    auto state = std::make_unique<RoutineState>();
    state->id = nextId_++;
    state->owner = owner;
    state->ownerSlot = owner ? owner->slot() : 0;
    state->ownerGeneration = owner ? owner->generation() : 0;
    // From here on the scheduler must destroy the frame itself, as the Routine has given up its
    // handle.
    state->top = routine.release();
    state->top.promise().state = state.get();
    state->current = state->top;
    RoutineState& s = *state;
    routines_.push_back(std::move(state));
    Resume(s);
    // The id is taken before Sweep, which may already free the state of a routine that ended
    // without waiting.
    Coroutine handle{s.id};
    if (passDepth_ == 0) Sweep();
    return handle;
}

void Scheduler::Resume(RoutineState& s) {
    // The old wait is cleared before resuming, because the routine records its next wait during
    // the call.
    s.kind = WaitKind::None;
    s.until = nullptr;
    s.running = true;
    s.current.resume();
    s.running = false;
    if (s.done && s.top.promise().error) {
        try {
            std::rethrow_exception(s.top.promise().error);
        } catch (const std::exception& e) {
            Log::Error(std::string("A routine ended with an error: ") + e.what());
        } catch (...) {
            Log::Error("A routine ended with an unknown error");
        }
    }
}

bool Scheduler::OwnerAlive(const RoutineState& s) const {
    // The owner pointer is compared but not dereferenced, as the object may be gone. A routine
    // without an owner counts as alive.
    return !s.owner || ObjectTable::Lookup(s.ownerSlot, s.ownerGeneration) == s.owner;
}

void Scheduler::Stop(uint64_t id) {
    for (auto& s : routines_)
        if (s->id == id) s->stopRequested = true;
    if (passDepth_ == 0) Sweep();
}
void Scheduler::StopAllOf(const Object* owner) {
    for (auto& s : routines_)
        if (s->owner == owner) s->stopRequested = true;
    if (passDepth_ == 0) Sweep();
}
bool Scheduler::IsRunning(uint64_t id) const {
    for (const auto& s : routines_)
        if (s->id == id) return !s->done && !s->stopRequested;
    return false;
}

void Scheduler::Sweep() {
    auto dead = [this](const std::unique_ptr<RoutineState>& s) {
        if (s->running) return false;    // a routine stopped from inside itself ends when it suspends
        return s->done || s->stopRequested || !OwnerAlive(*s);
    };
    // Destroying the outermost frame also destroys the inner routines it holds. The emptied
    // entries are erased afterwards.
    for (auto& s : routines_)
        if (dead(s)) {
            s->top.destroy();
            s.reset();
        }
    routines_.erase(std::remove(routines_.begin(), routines_.end(), nullptr), routines_.end());
    calls_.erase(std::remove_if(calls_.begin(), calls_.end(), [](const TimedCall& c) {
                     return c.cancelled || ObjectTable::Lookup(c.slot, c.generation) != c.owner;
                 }), calls_.end());
}

// Resumes each due routine at most once per pass. The owner is looked up before canRun gets its
// raw pointer, and a routine whose owner may not run keeps its wait for a later pass.
template <class Due>
static void RunPass(std::vector<std::unique_ptr<RoutineState>>& routines, Scheduler::CanRun canRun,
                    const Due& due, const std::function<void(RoutineState&)>& resume) {
    // Routines started during the pass are appended; they already ran up to their first wait.
    size_t n = routines.size();
    for (size_t i = 0; i < n; ++i) {
        RoutineState* s = routines[i].get();
        if (s->done || s->stopRequested || s->running) continue;
        if (s->owner && ObjectTable::Lookup(s->ownerSlot, s->ownerGeneration) != s->owner) continue;
        if (!due(*s)) continue;
        if (s->owner && !canRun(s->owner)) continue;
        resume(*s);
    }
}

void Scheduler::FixedPass() {
    ++passDepth_;
    RunPass(routines_, canRun_, [](const RoutineState& s) {
        // A wait begun at step count 12 ends once the count has reached 13.
        return s.kind == WaitKind::FixedStep && s.waitFrame < RoutineClock::fixedSteps;
    }, [this](RoutineState& s) { Resume(s); });
    --passDepth_;
    Sweep();
}

void Scheduler::FramePass() {
    ++passDepth_;
    // Absorbs rounding in the summed clock: with a wake time of 2.0, a clock at 1.9999995 already
    // counts as due.
    constexpr double eps = 1e-6;
    RunPass(routines_, canRun_, [](const RoutineState& s) {
        if (s.waitFrame >= RoutineClock::frame) return false;
        switch (s.kind) {
            case WaitKind::NextFrame: return true;
            case WaitKind::Seconds: return RoutineClock::time + eps >= s.wakeAt;
            case WaitKind::Realtime: return RoutineClock::realtime + eps >= s.wakeAt;
            case WaitKind::Until: return s.until && s.until();
            default: return false;
        }
    }, [this](RoutineState& s) { Resume(s); });

    // Timed calls: calls added while running are considered from the next pass on.
    size_t n = calls_.size();
    for (size_t i = 0; i < n; ++i) {
        if (calls_[i].cancelled) continue;
        if (ObjectTable::Lookup(calls_[i].slot, calls_[i].generation) != calls_[i].owner) continue;
        if (RoutineClock::time + eps < calls_[i].due) continue;
        bool once = calls_[i].rate < 0;
        if (once) calls_[i].cancelled = true;
        else calls_[i].due += std::max(calls_[i].rate, 1e-4);
        if (!canRun_(calls_[i].owner)) continue;
        auto call = calls_[i].call;   // the vector may grow while the call runs
        call();
    }
    --passDepth_;
    Sweep();
}

void Scheduler::EndOfFramePass() {
    ++passDepth_;
    RunPass(routines_, canRun_, [](const RoutineState& s) {
        // Unlike the frame pass, this accepts a wait begun in the current frame: one begun in
        // frame 7 ends at the end of frame 7. A routine that waits for the end of frame again here
        // is not resumed twice in the same pass.
        return s.kind == WaitKind::EndOfFrame && s.waitFrame <= RoutineClock::frame;
    }, [this](RoutineState& s) { Resume(s); });
    --passDepth_;
    Sweep();
}

// The owner must not be null, since its slot and generation are read here to detect its
// destruction later.
void Scheduler::AddTimedCall(Object* owner, std::string name, std::function<void()> call, double due, double rate) {
    calls_.push_back({owner, owner->slot(), owner->generation(), std::move(name), std::move(call), due, rate});
}
void Scheduler::CancelTimedCalls(const Object* owner, std::string_view name) {
    // Entries are only marked, so a call may cancel itself or others while FramePass is walking
    // the list.
    for (auto& c : calls_)
        if (c.owner == owner && (name.empty() || c.name == name)) c.cancelled = true;
}
bool Scheduler::HasTimedCall(const Object* owner, std::string_view name) const {
    for (const auto& c : calls_)
        if (!c.cancelled && c.owner == owner && (name.empty() || c.name == name) &&
            ObjectTable::Lookup(c.slot, c.generation) == owner)
            return true;
    return false;
}

void Scheduler::Clear() {
    for (auto& s : routines_)
        if (s && !s->running) s->top.destroy();
    routines_.clear();
    calls_.clear();
}

}  // namespace engine
