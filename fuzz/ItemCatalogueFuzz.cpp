// libFuzzer target for the item catalogue's reader and checks (items/ItemCatalogue), the text of
// content/data/items.json. A catalogue it refuses says why; one it accepts leaves its entries in
// place.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "items/ItemCatalogue.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    ItemCatalogueData catalogue;
    std::string problem;
    if (!ParseItemCatalogue(text, catalogue, problem)) {
        if (problem.empty() || !catalogue.items.empty() || !catalogue.bundles.empty()) __builtin_trap();
        return 0;
    }
    std::vector<ItemDefinition> items;
    if (!ParseItemCatalogue(text, items, problem) || items.size() != catalogue.items.size()) __builtin_trap();
    return 0;
}
