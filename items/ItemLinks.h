#pragma once
// Where the items subsystem meets subsystems that plug into it: the tutorial and the building
// tools. Each of those installs its hooks when it is part of the game; an unset hook reads as
// "that part is not there", and the step that needs it is skipped, as the game does when, for
// example, no tutorial controller exists.
#include <any>
#include <functional>

#include "engine/core/GameObject.h"

struct ItemLinks {
    // The tutorial controller: passes task `task` of the running quest (PassTaskCheck).
    static inline std::function<void(int task)> passTaskCheck;
    // The tutorial controller: the inventory slot it reports for item `itemId`, or -1.
    static inline std::function<int(int itemId)> tutorialInventorySlot;
    // The tutorial's panel activity: opens the inventory panel in place of the inventory's own
    // toggle (its key), so that the tutorial sees the panel open. Unset: the toggle opens it.
    static inline std::function<void()> showInventory;

    // The building tools: whether an item template carries the construction tool (the hammer).
    static inline std::function<bool(const engine::GameObject* itemTemplate)> carriesConstructionTool;
    // The building tools: the parameter "TOOLEVENT-ITEMCHANGEPre" carries for a fresh copy of a
    // block (its JunctionManager); an empty value when the copy has none.
    static inline std::function<std::any(engine::GameObject* block)> junctionManagerOf;

    // Forgets every hook (tests).
    static void Clear() {
        passTaskCheck = nullptr;
        tutorialInventorySlot = nullptr;
        showInventory = nullptr;
        carriesConstructionTool = nullptr;
        junctionManagerOf = nullptr;
    }
};
