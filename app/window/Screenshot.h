#pragma once
// Saving what the window shows.
#include <string>

namespace app {

// Reads the bound framebuffer's colour (width x height pixels) and writes it to `path` as a PNG,
// top row first. Returns false with the reason on stderr when the file cannot be written.
bool WriteScreenshot(const std::string& path, int width, int height);

}  // namespace app
