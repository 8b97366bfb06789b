#pragma once
// The sprites UI images draw, by name: pixel data registered by content (or generated in code),
// which the desktop front end uploads as textures. version() grows with every registration, so
// the front end can notice new or replaced sprites. The registry outlives scene changes and
// runtime resets. Game thread only.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct SpriteImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;   // width * height * 4 bytes, rows from the top
    uint64_t version = 0;        // registry version at which this image was registered
};

class Sprites {
public:
    Sprites() = delete;

    // Stores (or replaces) a sprite; refused with a log line for an empty name, a size outside
    // 1..8192 or a byte count other than width * height * 4.
    static bool Register(std::string name, int width, int height, std::vector<uint8_t> rgba);
    static bool Has(std::string_view name);
    // The sprite, or nullptr for unknown names; valid until that name is registered again or
    // the registry is cleared.
    static const SpriteImage* Get(std::string_view name);
    static std::vector<std::string> Names();   // sorted
    static uint64_t version();
    // Forgets every sprite (tests); counts as a change of the version.
    static void Clear();
};

}  // namespace engine
