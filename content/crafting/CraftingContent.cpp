/*
 * Turns the crafting JSON into settings and publishes them only when the whole text and the
 * catalogue's recipes have passed their checks. A load fills a local CraftingSettings through
 * Parse, runs CheckRecipes with the parsed row count, and then moves the result into the single
 * shared instance that Crafting() returns. A failed load therefore leaves the earlier settings in
 * force. The item catalogue must be loaded first, because the recipes are read from it.
 */
#include "content/crafting/CraftingContent.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <filesystem>
#include <iterator>

#include <nlohmann/json.hpp>

#include "content/items/ItemContent.h"
#include "content/player/AttributeAssets.h"
#include "crafting/RecipeChecks.h"
#include "engine/io/Files.h"
#include "items/ItemCatalogue.h"

namespace content {

namespace {

CraftingSettings& Settings() {
    static CraftingSettings settings;
    return settings;
}

// A whole number that fits an int, or `fallback` when the key is absent. The JSON layer's own
// conversion drops a fraction without a word, and a value past the range of int (4e10) is
// undefined behaviour.
bool ReadCount(const nlohmann::json& object, const char* key, int fallback, int& out) {
    // On failure, out is left untouched. 2.5 and 2.0 are both refused, since the parser stores
    // them as floating point.
    const auto found = object.find(key);
    if (found == object.end()) {
        out = fallback;
        return true;
    }
    const nlohmann::json& value = *found;
    if (!value.is_number_integer()) return false;
    // Unsigned values are compared as unsigned, so one beyond the signed 64-bit range cannot wrap
    // round and pass. 40000000000 is an integer but exceeds 2147483647, so it is refused.
    if (value.is_number_unsigned() ? value.get<std::uint64_t>() > std::uint64_t(INT_MAX)
                                   : value.get<std::int64_t>() < INT_MIN || value.get<std::int64_t>() > INT_MAX)
        return false;
    out = static_cast<int>(value.get<std::int64_t>());
    return true;
}

// Fails in two ways: false with problem set, or a JSON exception from at, get or value when a key
// is missing or has the wrong type. Either can leave out half filled, so the caller must pass an
// object it can throw away.
bool Parse(const nlohmann::json& doc, CraftingSettings& out, std::string& problem) {
    if (!doc.is_object()) {
        problem = "the file must hold an object";
        return false;
    }
    // A misspelt key would otherwise go unnoticed and its default would be used.
    for (const auto& [key, value] : doc.items())
        if (key != "ingredientRows" && key != "fullInventoryMessage" && key != "boosts" && key != "queues") {
            problem = "unknown key \"" + key + "\"";
            return false;
        }
    if (!ReadCount(doc, "ingredientRows", 4, out.ingredientRows)) {
        problem = "ingredientRows must be a whole number";
        return false;
    }
    if (out.ingredientRows < 1) {
        problem = "ingredientRows must be at least 1";
        return false;
    }
    out.fullInventoryMessage = doc.value("fullInventoryMessage", std::string());
    auto boosts = std::make_shared<CraftBoostConfig>();
    for (const auto& row : doc.value("boosts", nlohmann::json::array()))
        boosts->addBoosts.push_back({row.at("timeLimit").get<float>(), row.at("timeBoost").get<float>()});
    if (!boosts->Check(problem)) return false;
    out.boosts = boosts;
    for (const auto& row : doc.value("queues", nlohmann::json::array())) {
        CraftQueueSettings q;
        q.group = row.at("group").get<std::string>();
        const std::string type = row.value("type", std::string("Default"));
        // Built before the checks so that each message below names its queue.
        const std::string where = "queue of \"" + q.group + "\": ";
        if (!ReadCount(row, "limit", 1, q.limit)) {
            problem = where + "limit must be a whole number";
            return false;
        }
        if (std::find(std::begin(CraftingGroups), std::end(CraftingGroups), q.group) == std::end(CraftingGroups)) {
            problem = where + "the group is not one of the player's crafting tabs";
            return false;
        }
        if (q.limit < 1) {
            problem = where + "limit must be at least 1";
            return false;
        }
        // The match is case-sensitive, so "parallel" is refused. Past this point only the two
        // known names remain, and the choice below needs no error branch.
        if (type != "Default" && type != "Parallel") {
            problem = where + "type must be \"Default\" or \"Parallel\"";
            return false;
        }
        q.type = type == "Parallel" ? QueueType::Parallel : QueueType::Default;
        out.queues.push_back(q);
    }
    return true;
}

}  // namespace

bool LoadCraftingContentText(std::string_view json, std::string_view source, std::string& problem) {
    CraftingSettings settings;
    std::string why;
    try {
        if (!Parse(nlohmann::json::parse(json), settings, why)) {
            problem = std::string(source) + ": " + why;
            return false;
        }
    } catch (const nlohmann::json::exception& e) {
        problem = std::string(source) + ": " + e.what();
        return false;
    }
    if (!CheckRecipes(ItemDefinitions(), settings.ingredientRows, why)) {
        // Names items.json and not source, because the recipes come from the catalogue.
        problem = "items.json: " + why;
        return false;
    }
    // The only write to the shared settings. A reference from Crafting() stays valid across a
    // reload, but its contents change, so pointers into the old queues must not be kept.
    Settings() = std::move(settings);
    return true;
}

bool LoadCraftingContent(std::string& problem) {
    const std::filesystem::path path = ContentDataFolder() / "crafting.json";
    std::string error;
    auto text = engine::ReadFile(path, &error, 1024u * 1024u);
    if (!text) {
        problem = path.string() + ": cannot be read (" + error + ")";
        return false;
    }
    // Passes the path as source, so that parse errors name the file.
    return LoadCraftingContentText(*text, path.string(), problem);
}

const CraftingSettings& Crafting() { return Settings(); }

}  // namespace content
