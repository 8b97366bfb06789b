#include <cstdio>
#include <cstdlib>

#include "app/Frontend.h"

bool DisplayAvailable() {
    const char* x = std::getenv("DISPLAY");
    const char* w = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (w && *w);
}

int RunWindow(const Options& options) {
    // The desktop window is not built yet: play the same game headless.
    std::printf("raft: the desktop window is not available in this build; running headless\n");
    return RunHeadless(options);
}
