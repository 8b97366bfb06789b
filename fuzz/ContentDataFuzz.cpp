// libFuzzer target for the other readers of the designer data in content/data: the first byte
// picks the reader, the rest is the file's text.
//   0: crafting.json (recipes and queues, checked against the shipped item catalogue);
//   1: spawners.json (the ocean's water spawners);
//   2: attributes*.json (the attribute assets and sets).
// A text that is refused says why.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "content/crafting/CraftingContent.h"
#include "content/items/ItemContent.h"
#include "content/ocean/OceanSpawners.h"
#include "content/player/AttributeAssets.h"
#include "engine/log/Log.h"

namespace {

// The recipes name items, so the shipped catalogue is read once first.
bool LoadCatalogue() {
    engine::SetLogQuiet(true);
    std::string problem;
    if (!content::LoadItemCatalogue(problem)) {
        std::fprintf(stderr, "the shipped item catalogue cannot be read: %s\n", problem.c_str());
        std::abort();
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool loaded = LoadCatalogue();
    (void)loaded;
    if (size < 1) return 0;
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    std::string problem;
    bool read = false;
    switch (data[0] % 3) {
    case 0: read = content::LoadCraftingContentText(text, "crafting.json", problem); break;
    case 1: {
        std::vector<content::WaterSpawnerDefinition> spawners;
        read = content::ParseWaterSpawners(text, "spawners.json", spawners, problem);
        break;
    }
    default: {
        content::AttributeAssets assets;
        read = assets.Parse(text, "attributes.json", problem);
        break;
    }
    }
    if (!read && problem.empty()) __builtin_trap();
    return 0;
}
