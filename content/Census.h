#pragma once
// What the game's own bookkeeping holds now, for soak runs that watch for leaks. The engine
// counts its objects, routines and physics itself (GameObject::LiveCount, Runtime, Physics).
#include <cstddef>

namespace content {

// Handlers registered on the event bus, under every name; 0 while there is no bus. Reading it
// never makes a bus.
size_t EventSubscriptions();

}  // namespace content
