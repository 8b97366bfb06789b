#pragma once
// Engine-private: the engine's own frame-loop services, in the order the runtime calls them.
#include <vector>

namespace engine {

class EngineSystem;

// The scene loader's frame hook (it finishes asynchronous loads at the end of the frame).
EngineSystem& SceneLoadingSystem();

// Every engine system, in calling order; the runtime asks for this list once, when it is made.
std::vector<EngineSystem*> EngineSystemsInOrder();

}  // namespace engine
