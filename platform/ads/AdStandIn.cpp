/*
 * Runs the callbacks of both networks one at a time on a single detached worker, fed by a queue
 * under the worker's own mutex. Showings go to the installed presenter first, and their end is
 * queued like any other callback. A separate mutex guards the presenter, so it is not held while
 * the presenter runs.
 */
#include "platform/ads/AdStandIn.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

namespace platform::ads {

namespace {

std::mutex& ConfigMutex() {
    static std::mutex m;
    return m;
}
StandInOutcomes gOutcomes[2];
StandIn::Presenter gPresenter;

// The SDK thread. Never destroyed: callbacks still queued at exit are simply never run.
struct CallbackThread {
    std::mutex mutex;
    std::condition_variable wake, idle;
    std::deque<std::function<void()>> jobs;
    // Covers the time between taking a job off the queue and finishing it, when an empty queue
    // does not yet mean idle.
    bool busy = false;
    std::thread::id id;

    CallbackThread() {
        std::thread worker([this] { Loop(); });
        // Read before detach(), after which get_id() no longer identifies the thread.
        id = worker.get_id();
        worker.detach();
    }
    void Loop() {
        std::unique_lock lock(mutex);
        for (;;) {
            wake.wait(lock, [this] { return !jobs.empty(); });
            auto job = std::move(jobs.front());
            jobs.pop_front();
            busy = true;
            // Jobs run unlocked because they may queue further callbacks, which takes this mutex.
            lock.unlock();
            job();
            lock.lock();
            busy = false;
            if (jobs.empty()) idle.notify_all();
        }
    }
};

CallbackThread& Thread() {
    static CallbackThread* thread = new CallbackThread;
    return *thread;
}

}  // namespace

StandInOutcomes& StandIn::Outcomes(int network) { return gOutcomes[network == 0 ? 0 : 1]; }

void StandIn::ResetOutcomes() {
    std::lock_guard lock(ConfigMutex());
    gOutcomes[0] = {};
    gOutcomes[1] = {};
    gPresenter = nullptr;
}

void StandIn::SetPresenter(Presenter presenter) {
    std::lock_guard lock(ConfigMutex());
    gPresenter = std::move(presenter);
}

void StandIn::Present(AdKind kind, ShowOutcome fallback, std::function<void(ShowOutcome)> finished) {
    Presenter presenter;
    {
        std::lock_guard lock(ConfigMutex());
        // Copied so that the presenter runs unlocked and may itself call SetPresenter or
        // ResetOutcomes.
        presenter = gPresenter;
    }
    // The presenter receives a copy of `finished`, leaving the original for the fallback if it
    // declines.
    if (presenter && presenter(kind, [finished](ShowOutcome outcome) {
            Callback([finished, outcome] { finished(outcome); });
        }))
        return;
    Callback([finished = std::move(finished), fallback] { finished(fallback); });
}

void StandIn::Callback(std::function<void()> callback) {
    CallbackThread& t = Thread();
    std::lock_guard lock(t.mutex);
    t.jobs.push_back(std::move(callback));
    t.wake.notify_one();
}

void StandIn::WaitIdle() {
    CallbackThread& t = Thread();
    std::unique_lock lock(t.mutex);
    // Never call this from a callback: busy stays true until that callback returns, so the wait
    // could not end.
    t.idle.wait(lock, [&t] { return t.jobs.empty() && !t.busy; });
}

bool StandIn::OnCallbackThread() { return std::this_thread::get_id() == Thread().id; }

}  // namespace platform::ads
