// What LeakSanitizer should not report in sanitizer builds of the game: allocations that system
// libraries behind the window (the desktop bus SDL talks to, the OpenGL driver) keep for the life
// of the process. Only our own code's leaks are worth a failed run. In other builds nothing calls
// this function.
extern "C" __attribute__((used, visibility("default"))) const char* __lsan_default_suppressions() {
    return "leak:libdbus-1.so\n"
           "leak:libGLX_mesa.so\n"
           "leak:libgallium\n"
           "leak:swrast_dri.so\n"
           "leak:libLLVM\n"
           "leak:libX11.so\n";
}
