/*
 * Keeps the sprites in one map that is created on first use and shared by the static methods. A
 * registration is checked first and changes nothing when refused. A successful one, like a clear,
 * raises one shared counter, so a reader that remembers the last value can tell that something
 * changed.
 */
#include "engine/ui/Sprites.h"

#include <map>

#include "engine/log/Log.h"

namespace engine {

namespace {
struct Registry {
    // std::less<> lets a string_view be looked up without building a string. Map nodes do not
    // move, so registering other names leaves pointers from Get valid.
    std::map<std::string, SpriteImage, std::less<>> sprites;
    uint64_t version = 0;
};
Registry& registry() {
    static Registry r;
    return r;
}
constexpr int kMaxSide = 8192;
}  // namespace

bool Sprites::Register(std::string name, int width, int height, std::vector<uint8_t> rgba) {
    if (name.empty()) {
        Log::Warning("A sprite without a name was not registered");
        return false;
    }
    // The sides are checked before the casts, so a negative one cannot wrap to a huge size. A 2 by
    // 3 sprite needs 24 bytes.
    if (width < 1 || height < 1 || width > kMaxSide || height > kMaxSide ||
        rgba.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * 4u) {
        Log::Warning("The sprite \"" + name + "\" was not registered: its size or pixel data is wrong");
        return false;
    }
    Registry& r = registry();
    SpriteImage& image = r.sprites[std::move(name)];
    image.width = width;
    image.height = height;
    image.rgba = std::move(rgba);
    image.version = ++r.version;
    return true;
}

bool Sprites::Has(std::string_view name) { return registry().sprites.find(name) != registry().sprites.end(); }

const SpriteImage* Sprites::Get(std::string_view name) {
    auto& sprites = registry().sprites;
    auto it = sprites.find(name);
    return it == sprites.end() ? nullptr : &it->second;
}

std::vector<std::string> Sprites::Names() {
    std::vector<std::string> out;
    for (const auto& [name, image] : registry().sprites) out.push_back(name);
    return out;
}

uint64_t Sprites::version() { return registry().version; }

void Sprites::Clear() {
    registry().sprites.clear();
    ++registry().version;
}

}  // namespace engine
