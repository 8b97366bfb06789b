#pragma once
// Callbacks from other threads (advertising SDK stand-ins, web requests) are queued here and run
// on the game thread before the next frame's updates. Post is safe from any thread.
#include <functional>

namespace engine {

class MainThread {
public:
    static void Post(std::function<void()> callback);
    // Runs everything queued so far, in order; callbacks posted while draining wait a frame.
    static void Drain();
    static void Clear();
};

}  // namespace engine
