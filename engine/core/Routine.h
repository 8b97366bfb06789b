#pragma once
// Timed routines as C++20 coroutines. A component starts one with StartCoroutine(MyRoutine());
// it runs at once until its first wait, then the scheduler resumes it:
//   co_await Wait(s)          after s seconds of scaled time (never in the frame it started waiting)
//   co_await WaitRealtime(s)  after s seconds of unscaled real time
//   co_await NextFrame()      in the next frame, after Update
//   co_await FixedStep()      after the next physics step
//   co_await EndOfFrame()     at the end of this frame, after the interface pass
//   co_await WaitUntil(f)     in the first frame (after Update) in which f() holds
//   co_await Other()          runs another routine to its end first
// A routine is resumed only while its owner lives and its object is active; deactivating the
// object or destroying the owner stops it. An exception escaping a routine ends it with a log line.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Object;
struct RoutineState;

class Routine {
public:
    struct promise_type {
        RoutineState* state = nullptr;
        std::coroutine_handle<promise_type> parent;
        std::exception_ptr error;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    Routine(Routine&& o) noexcept : handle_(o.handle_) { o.handle_ = {}; }
    Routine& operator=(Routine&& o) noexcept;
    Routine(const Routine&) = delete;
    ~Routine();
    bool valid() const { return static_cast<bool>(handle_); }
    Handle release() { Handle h = handle_; handle_ = {}; return h; }

    // Awaiting a routine from another runs it inside the awaiting one.
    bool await_ready() const noexcept { return !handle_ || handle_.done(); }
    std::coroutine_handle<> await_suspend(Handle parent) noexcept;
    void await_resume();

private:
    explicit Routine(Handle h) : handle_(h) {}
    Handle handle_;
};

// What StartCoroutine returns, to stop that routine later. Empty when nothing was started.
struct Coroutine {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
};

enum class WaitKind : uint8_t { None, NextFrame, Seconds, Realtime, FixedStep, EndOfFrame, Until };

struct RoutineState {
    uint64_t id = 0;
    Object* owner = nullptr;
    uint32_t ownerSlot = 0, ownerGeneration = 0;
    Routine::Handle top;
    Routine::Handle current;      // the innermost frame, where the routine waits
    WaitKind kind = WaitKind::None;
    double wakeAt = 0;
    uint64_t waitFrame = 0;       // frame (or physics step) in which the wait began
    std::function<bool()> until;
    bool running = false, stopRequested = false, done = false;
};

// The clock the awaitables read; the runtime sets it.
struct RoutineClock {
    static inline double time = 0, realtime = 0;
    static inline uint64_t frame = 0, fixedSteps = 0;
};

struct AwaitBase {
    bool await_ready() const noexcept { return false; }
    void await_resume() const noexcept {}
protected:
    static void Suspend(Routine::Handle h, WaitKind kind, double wakeAt = 0);
};
struct Wait : AwaitBase {
    explicit Wait(float seconds) : seconds(seconds) {}
    void await_suspend(Routine::Handle h) const { Suspend(h, WaitKind::Seconds, RoutineClock::time + seconds); }
    float seconds;
};
struct WaitRealtime : AwaitBase {
    explicit WaitRealtime(float seconds) : seconds(seconds) {}
    void await_suspend(Routine::Handle h) const { Suspend(h, WaitKind::Realtime, RoutineClock::realtime + seconds); }
    float seconds;
};
struct NextFrame : AwaitBase {
    void await_suspend(Routine::Handle h) const { Suspend(h, WaitKind::NextFrame); }
};
struct FixedStep : AwaitBase {
    void await_suspend(Routine::Handle h) const { Suspend(h, WaitKind::FixedStep); }
};
struct EndOfFrame : AwaitBase {
    void await_suspend(Routine::Handle h) const { Suspend(h, WaitKind::EndOfFrame); }
};
struct WaitUntil : AwaitBase {
    explicit WaitUntil(std::function<bool()> condition) : condition(std::move(condition)) {}
    bool await_ready() const { return condition(); }
    void await_suspend(Routine::Handle h);
    std::function<bool()> condition;
};

// Runs routines and timed calls for the runtime. Owners are components; the runtime tells the
// scheduler whether an owner may run now.
class Scheduler {
public:
    using CanRun = bool (*)(Object* owner);
    explicit Scheduler(CanRun canRun) : canRun_(canRun) {}
    ~Scheduler();

    Coroutine Start(Object* owner, Routine routine);
    void Stop(uint64_t id);
    void StopAllOf(const Object* owner);
    bool IsRunning(uint64_t id) const;
    size_t count() const { return routines_.size(); }
    size_t timedCallCount() const { return calls_.size(); }

    void AddTimedCall(Object* owner, std::string name, std::function<void()> call, double due, double rate);
    void CancelTimedCalls(const Object* owner, std::string_view name);   // empty name: all
    bool HasTimedCall(const Object* owner, std::string_view name) const;  // empty name: any

    // Passes, in frame order. Each resumes the routines whose wait is over.
    void FixedPass();
    void FramePass();        // NextFrame, Seconds, Realtime, Until, then due timed calls
    void EndOfFramePass();
    void Clear();

private:
    void Resume(RoutineState& s);
    void Sweep();
    bool OwnerAlive(const RoutineState& s) const;

    struct TimedCall {
        Object* owner;
        uint32_t slot, generation;
        std::string name;
        std::function<void()> call;
        double due, rate;     // rate < 0: once
        bool cancelled = false;
    };
    CanRun canRun_;
    std::vector<std::unique_ptr<RoutineState>> routines_;
    std::vector<TimedCall> calls_;
    uint64_t nextId_ = 1;
    int passDepth_ = 0;
};

}  // namespace engine
