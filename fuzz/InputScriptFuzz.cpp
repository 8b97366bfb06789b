// libFuzzer target for the input-script reader (app/InputScript): the text of a file given to
// --input-script. A script it accepts has events in time order, each with a line number inside
// the text; a script it refuses names the line.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "app/InputScript.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::vector<app::ScriptEvent> events;
    std::string error;
    const bool read = app::ParseInputScript(text, events, error);
    if (!read && error.rfind("line ", 0) != 0) __builtin_trap();
    double last = 0;
    for (const app::ScriptEvent& event : events) {
        if (!(event.time >= last) || event.line < 1 || static_cast<size_t>(event.line) > size + 1) __builtin_trap();
        last = event.time;
    }
    return 0;
}
