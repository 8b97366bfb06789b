/*
 * Keeps posted callbacks in one mutex-guarded queue, which Drain takes over whole and runs in
 * order, logging a callback that throws a standard exception and going on with the next.
 */
#include "engine/core/MainThread.h"

#include <mutex>
#include <vector>

#include "engine/log/Log.h"

namespace engine {

namespace {
std::mutex& mutex() {
    static std::mutex m;
    return m;
}
std::vector<std::function<void()>>& queue() {
    static std::vector<std::function<void()>> q;
    return q;
}
}  // namespace

void MainThread::Post(std::function<void()> callback) {
    std::lock_guard lock(mutex());
    queue().push_back(std::move(callback));
}

void MainThread::Drain() {
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard lock(mutex());
        if (queue().empty()) return;
        batch.swap(queue());
    }
    // The lock is already released here, so a callback may call Post without deadlocking on the
    // mutex.
    for (auto& f : batch) {
        try {
            f();
        } catch (const std::exception& e) {
            Log::Error(std::string("A queued callback failed: ") + e.what());
        }
    }
}

void MainThread::Clear() {
    std::lock_guard lock(mutex());
    queue().clear();
}

}  // namespace engine
