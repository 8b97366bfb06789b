#pragma once
// What travel asks of the tutorial, set by whoever wires the two together; an unset hook does
// nothing, so travel works on its own.
#include <functional>

namespace travel_hooks {

// The tutorial's delayed check of a quest (once per trip, with quest 25).
inline std::function<void(int quest)> waitAndCheckQuest;
// The diary panel shows the travel controls after a scene load.
inline std::function<void()> showTravelControllerObjects;

}  // namespace travel_hooks
