#pragma once
// The water purifier (a TimedStation): it takes one load of water, cleans it, and holds the clean
// water until it is taken.
#include "ocean/TimedStation.h"

enum class WaterCleanerState { WaitingWater = 0, Cleaning = 1, WaitingHollowing = 2 };

class WaterCleaner : public TimedStation<WaterCleanerState> {
public:
    using WCState = WaterCleanerState;

    engine::Ref<engine::GameObject> _water;   // shown from loading until taken

    // True while waiting for water.
    bool CanSetWater() const { return _state == WCState::WaitingWater; }
    // Loads the purifier; false (and nothing changes) unless it waits for water.
    bool SetWater() { return Load(_water); }
    // True while the clean water waits to be taken.
    bool CanGetWater() const { return _state == WCState::WaitingHollowing; }
    // Takes the clean water; false (and nothing changes) unless it waits to be taken.
    bool GetWater() { return Take(_water); }
};
