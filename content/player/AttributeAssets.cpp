/*
 * Reads the attributes*.json files of the data folder into one store of attributes and named sets.
 * LoadFolder passes the files in sorted order to Parse, which checks a whole file before adding
 * any of it, so a set can use assets of its own file or of an earlier one. The outcome, good or
 * bad, is kept in the object behind Shipped(), so the folder is read once per run. Callers get
 * either a pointer to the complete store or null.
 */
#include "content/player/AttributeAssets.h"

#include "content/ContentFiles.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <set>
#include <system_error>

#include <nlohmann/json.hpp>

#include "engine/io/Files.h"
#include "engine/io/JsonText.h"
#include "engine/log/Log.h"

namespace content {
namespace {

namespace fs = std::filesystem;
using json = nlohmann::json;

// Designer files are small; anything this large is not one.
constexpr std::uintmax_t kDesignerFileLimit = 4u * 1024u * 1024u;

// Returns false every time, so that a check can report and leave in one statement.
bool Fail(std::string& problem, std::string_view source, const std::string& what) {
    problem = std::string(source) + ": " + what;
    return false;
}

}  // namespace

bool AttributeAssets::Parse(std::string_view text, std::string_view source, std::string& problem) {
    json document;
    if (std::string why; !engine::ParseJsonStrict(text, document, why))
        return Fail(problem, source, why);
    if (!document.is_object())
        return Fail(problem, source, "the file must hold one object");
    // Only unknown keys are refused; both sections may be absent, and an empty object is a valid
    // file that adds nothing.
    for (const auto& [key, value] : document.items())
        if (key != "attributes" && key != "sets")
            return Fail(problem, source, "unknown key \"" + key + "\"");

    // Kept apart from assets_ until the file has passed, so a failure further down leaves the
    // store as it was.
    std::map<std::string, MYAttribute, std::less<>> assets;
    if (auto it = document.find("attributes"); it != document.end()) {
        if (!it->is_array())
            return Fail(problem, source, "\"attributes\" must be an array");
        for (size_t i = 0; i < it->size(); ++i) {
            const json& entry = (*it)[i];
            const std::string where = "attributes[" + std::to_string(i) + "]";
            if (!entry.is_object())
                return Fail(problem, source, where + " must be an object");
            MYAttribute attribute;
            std::string asset;
            // A value of 0 is valid, so the number alone cannot tell whether the key was there.
            bool hasValue = false;
            for (const auto& [key, value] : entry.items()) {
                if (key == "asset" || key == "attributeName" || key == "shortName") {
                    if (!value.is_string())
                        return Fail(problem, source, where + "." + key + " must be a string");
                    std::string s = value.get<std::string>();
                    if (key == "asset")
                        asset = std::move(s);
                    else if (key == "attributeName")
                        attribute.attributeName = std::move(s);
                    else
                        attribute.shortName = std::move(s);
                } else if (key == "value") {
                    // Tested as a double and again as a float: 1e39 is finite in the first but not
                    // in the second.
                    if (!value.is_number() || !std::isfinite(value.get<double>()) ||
                        !std::isfinite(static_cast<float>(value.get<double>())))
                        return Fail(problem, source, where + ".value must be a finite number");
                    attribute.value = value.get<float>();
                    hasValue = true;
                } else if (key == "isMax" || key == "checkEnough") {
                    if (!value.is_boolean())
                        return Fail(problem, source, where + "." + key + " must be true or false");
                    (key == "isMax" ? attribute.isMax : attribute.checkEnough) = value.get<bool>();
                } else {
                    return Fail(problem, source, where + " has an unknown key \"" + key + "\"");
                }
            }
            // An empty text counts as missing. "shortName" and the two flags are optional and keep
            // the defaults of MYAttribute.
            if (asset.empty() || attribute.attributeName.empty() || !hasValue)
                return Fail(problem, source, where + " needs \"asset\", \"attributeName\" and \"value\"");
            // Asset names are unique over all files, so both the store and this file's own entries
            // are searched.
            if (assets_.count(asset) || assets.count(asset))
                return Fail(problem, source, "the asset \"" + asset + "\" is defined twice");
            // An attribute starts at its full value; there is no key to set the current one.
            attribute.currentValue = attribute.value;
            assets.emplace(asset, std::move(attribute));
        }
    }

    // Read after the attributes, wherever the two stand in the file, since members are checked
    // against them.
    std::map<std::string, std::vector<std::string>, std::less<>> sets;
    if (auto it = document.find("sets"); it != document.end()) {
        if (!it->is_object())
            return Fail(problem, source, "\"sets\" must be an object");
        for (const auto& [name, members] : it->items()) {
            // A set belongs to one file; a later file cannot extend it.
            if (sets_.count(name))
                return Fail(problem, source, "the set \"" + name + "\" is defined twice");
            if (!members.is_array())
                return Fail(problem, source, "sets." + name + " must be an array of asset names");
            std::vector<std::string> list;
            std::set<std::string, std::less<>> names;
            for (const json& member : members) {
                if (!member.is_string())
                    return Fail(problem, source, "sets." + name + " must be an array of asset names");
                std::string asset = member.get<std::string>();
                if (!assets.count(asset) && !assets_.count(asset))
                    return Fail(problem, source, "sets." + name + " names the unknown asset \"" + asset + "\"");
                // The check above makes sure that one of the two maps has the asset, so neither
                // lookup can come up empty.
                const MYAttribute& a = assets.count(asset) ? assets.at(asset) : assets_.find(asset)->second;
                // Lookups by name take the first match, so a second one could never be reached.
                if (!names.insert(a.attributeName).second)
                    return Fail(problem, source, "sets." + name + " carries \"" + a.attributeName + "\" twice");
                list.push_back(std::move(asset));
            }
            sets.emplace(name, std::move(list));
        }
    }
    // merge() would leave behind entries whose key is already taken; the checks for double
    // definitions have ruled that out.
    assets_.merge(assets);
    sets_.merge(sets);
    return true;
}

const MYAttribute* AttributeAssets::Find(std::string_view asset) const {
    auto it = assets_.find(asset);
    // Map nodes stay where they are when more files are merged in, so the pointer lasts as long as
    // the entry does.
    return it == assets_.end() ? nullptr : &it->second;
}

bool AttributeAssets::HasSet(std::string_view set) const { return sets_.find(set) != sets_.end(); }

// Gives copies, in the order the file lists them, so a caller can change its values without
// touching the store. An unknown set gives the same empty list as a set without members; HasSet
// tells them apart.
std::vector<MYAttribute> AttributeAssets::Set(std::string_view set) const {
    std::vector<MYAttribute> out;
    auto it = sets_.find(set);
    if (it == sets_.end())
        return out;
    for (const std::string& asset : it->second)
        out.push_back(*Find(asset));
    return out;
}

fs::path ContentDataFolder() { return ContentDataDir(); }

namespace {

struct Loaded {
    // Separate from `ok`, so that a failed load also counts as done.
    bool done = false;
    bool ok = false;
    std::string problem;
    AttributeAssets assets;
};

Loaded& Shipped() {
    static Loaded loaded;
    return loaded;
}

bool LoadFolder(const fs::path& folder, AttributeAssets& assets, std::string& problem) {
    std::vector<fs::path> files;
    std::error_code ec;
    // The overloads with an error code do not throw; a failure ends the loop and is reported after
    // it.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::string name = it->path().filename().string();
        // Takes "attributes.json" as well as "attributes_food.json", and passes over other data
        // such as spawners.json.
        if (name.starts_with("attributes") && name.ends_with(".json"))
            files.push_back(it->path());
    }
    if (ec) {
        problem = "cannot list the designer data folder '" + folder.string() + "': " + ec.message();
        return false;
    }
    if (files.empty()) {
        problem = "no attributes*.json in '" + folder.string() + "'";
        return false;
    }
    // A folder is listed in no fixed order. Sorting decides which files count as earlier, and so
    // which assets a set may name.
    std::sort(files.begin(), files.end());
    for (const fs::path& file : files) {
        std::string error;
        std::optional<std::string> text = engine::ReadFile(file, &error, kDesignerFileLimit);
        if (!text) {
            problem = error;
            return false;
        }
        // Files read before the bad one stay in `assets`, so a caller must not use it after a
        // false.
        if (!assets.Parse(*text, file.filename().string(), problem))
            return false;
    }
    return true;
}

}  // namespace

bool LoadAttributeAssets(std::string& problem) {
    Loaded& loaded = Shipped();
    if (!loaded.done) {
        // Set before the reading, so that a failure is not tried again: later calls return the
        // same result and text.
        loaded.done = true;
        loaded.ok = LoadFolder(ContentDataFolder(), loaded.assets, loaded.problem);
    }
    // Also written on success, where it empties the caller's text.
    problem = loaded.problem;
    return loaded.ok;
}

const AttributeAssets* ShippedAttributeAssets() {
    std::string problem;
    // The pointer leads into a static object and stays valid for the run. On failure each call
    // logs the error again.
    if (LoadAttributeAssets(problem))
        return &Shipped().assets;
    engine::Log::Error("The designers' attribute data cannot be loaded: " + problem);
    return nullptr;
}

}  // namespace content
