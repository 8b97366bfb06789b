#pragma once
// Where the tutorial meets the notification panels. Unset, a quest's line is written to the
// engine log instead of shown, so the tutorial runs (and can be followed) without the panels.
#include <functional>
#include <string>

struct TutorialLinks {
    // Shows one line of the running quest on the tutorial notification panel.
    static inline std::function<void(const std::string& line)> showNotification;

    static void Clear() { showNotification = nullptr; }
};
