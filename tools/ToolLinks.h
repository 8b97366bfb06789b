#pragma once
// Where the hand tools meet parts of the game that plug into them. An unset hook reads as "that
// part is not there" and the step that needs it is skipped.
#include <functional>

namespace engine {
class GameObject;
}

struct ToolLinks {
    // The tutorial controller: reports quest `quest` finished outright (the second argument
    // carries no meaning). The rod's catch of a fish calls it with quest 8.
    static inline std::function<void(int quest, int task)> passTaskCheck;
    // The older bag model: adds one unit of `itemId` to the bag carried by `holder`. The older
    // rod calls it with the object three levels above the rod.
    static inline std::function<void(engine::GameObject* holder, int itemId)> addToBag;

    // Forgets every hook (tests).
    static void Clear() {
        passTaskCheck = nullptr;
        addToBag = nullptr;
    }
};
