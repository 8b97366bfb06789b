// No test talks to anything but this machine: every test program refuses web requests to other
// hosts before main, so a scene that starts the network clock or a probe stays offline.
#include "engine/web/WebRequest.h"

namespace {
const bool kLoopbackOnly = [] {
    engine::WebRequest::SetLoopbackOnly(true);
    return true;
}();
}  // namespace
