/*
 * Turns spawners.json into checked definitions and builds the sea's objects from them.
 * LoadWaterSpawners reads the text and has ParseWaterSpawners fill the list behind Loaded(), which
 * BuildSeaResources walks later. The small readers report a fault by throwing, and
 * ParseWaterSpawners alone catches, turning it into false and a reason. The item catalogue must be
 * loaded before parsing, since entries are checked against it, and the resource templates must be
 * registered before building, since they are fetched by name.
 */
#include "content/ocean/OceanSpawners.h"

#include <nlohmann/json.hpp>

#include <climits>
#include <cmath>
#include <cstdint>
#include <limits>

#include "content/items/ItemContent.h"
#include "content/ocean/ResourceTemplates.h"
#include "content/player/AttributeAssets.h"
#include "content/prefabs/FirstPersonCharacter.h"
#include "content/scenes/OceanVisuals.h"
#include "content/scenes/OceanWorld.h"
#include "engine/Engine.h"
#include "engine/io/Files.h"
#include "engine/physics/BoxCollider.h"
#include "ocean/DropObjectDestroyer.h"
#include "ocean/MYSpawner.h"

using namespace engine;
using json = nlohmann::json;

namespace content {

namespace {

// Empty until a load succeeds, in which case BuildSeaResources makes the two volumes but no
// spawner.
std::vector<WaterSpawnerDefinition>& Loaded() {
    static std::vector<WaterSpawnerDefinition> defs;
    return defs;
}

// Throws json errors with a readable text for a key that is missing, unknown or of a wrong type.
void OnlyKeys(const json& object, std::initializer_list<const char*> keys, const std::string& where) {
    if (!object.is_object()) throw std::runtime_error(where + " is not an object");
    // Missing keys are looked for first, so a misspelt "Speed" is reported as the missing "speed",
    // not as an unknown key.
    for (const char* key : keys)
        if (!object.contains(key)) throw std::runtime_error(where + ": missing \"" + key + "\"");
    for (const auto& [key, value] : object.items()) {
        bool known = false;
        for (const char* k : keys) known = known || key == k;
        if (!known) throw std::runtime_error(where + ": unknown key \"" + key + "\"");
    }
}

// A number that fits a float. The JSON layer's own conversion would turn 1e39 into an infinity
// and a string into an exception without the key's name.
float ReadFloat(const json& value, const std::string& where) {
    // Anything that is not a number becomes NaN, so that the one test below refuses it together
    // with infinities.
    const double number = value.is_number() ? value.get<double>() : NAN;
    // The range is checked while the value is still a double; casting one that a float cannot hold
    // is undefined.
    if (!std::isfinite(number) || std::fabs(number) > std::numeric_limits<float>::max())
        throw std::runtime_error(where + " is not a number a float can hold");
    return static_cast<float>(number);
}

// A whole number that fits an int. The JSON layer's own conversion drops a fraction without a
// word, and a value past the range of int (3e28) is undefined behaviour.
int ReadInt(const json& value, const std::string& where) {
    // The library keeps 3.0 as a floating number, so it is refused although it is whole. Unsigned
    // values are compared as unsigned: a huge one read as int64 could turn negative and slip below
    // the upper limit.
    const bool whole = value.is_number_integer() &&
                       (value.is_number_unsigned() ? value.get<std::uint64_t>() <= std::uint64_t(INT_MAX)
                                                   : value.get<std::int64_t>() >= INT_MIN &&
                                                         value.get<std::int64_t>() <= INT_MAX);
    if (!whole) throw std::runtime_error(where + " is not a whole number an int can hold");
    return static_cast<int>(value.get<std::int64_t>());
}

Vector3 ReadVector(const json& value, const std::string& where) {
    if (!value.is_array() || value.size() != 3) throw std::runtime_error(where + " is not three numbers");
    return {ReadFloat(value[0], where), ReadFloat(value[1], where), ReadFloat(value[2], where)};
}

// The index names the entry in messages until its own name has been read and is added to `where`.
WaterSpawnerDefinition ReadSpawner(const json& j, size_t index) {
    std::string where = "water spawner " + std::to_string(index);
    OnlyKeys(j, {"name", "reference", "relativeTO", "speed", "delay", "delayBias", "minAtTime", "maxAtTime",
                 "lifetime", "width", "height", "spawnObjects"},
             where);
    WaterSpawnerDefinition def;
    // A value that is not a string throws the library's own exception, which derives from
    // std::exception and so ends in the same catch.
    def.name = j.at("name").get<std::string>();
    where += " (\"" + def.name + "\")";
    const json& reference = j.at("reference");
    OnlyKeys(reference, {"name", "position"}, where + " reference");
    def.referenceName = reference.at("name").get<std::string>();
    def.referencePosition = ReadVector(reference.at("position"), where + " reference position");

    auto config = std::make_shared<WaterSpawnerConfig>();
    const json& relative = j.at("relativeTO");
    OnlyKeys(relative, {"relativeName", "distance"}, where + " relativeTO");
    config->relativeTO.relativeName = relative.at("relativeName").get<std::string>();
    config->relativeTO.distance = ReadVector(relative.at("distance"), where + " relativeTO distance");
    config->speed = ReadFloat(j.at("speed"), where + " speed");
    config->delay = ReadFloat(j.at("delay"), where + " delay");
    config->delayBias = ReadFloat(j.at("delayBias"), where + " delayBias");
    config->minAtTime = ReadInt(j.at("minAtTime"), where + " minAtTime");
    config->maxAtTime = ReadInt(j.at("maxAtTime"), where + " maxAtTime");
    config->lifetime = ReadInt(j.at("lifetime"), where + " lifetime");
    config->width = ReadFloat(j.at("width"), where + " width");
    config->height = ReadFloat(j.at("height"), where + " height");
    // Equal values are refused as well: a delay of 2 with a bias of 2 leaves 0.
    if (config->delay - config->delayBias <= 0) throw std::runtime_error(where + ": delay - delayBias must be positive");
    // Equal bounds are fine and give a fixed number; 0 is allowed as the lower one.
    if (config->minAtTime < 0 || config->minAtTime > config->maxAtTime)
        throw std::runtime_error(where + ": needs 0 <= minAtTime <= maxAtTime");
    if (config->lifetime <= 0) throw std::runtime_error(where + ": lifetime must be positive");
    def.config = config;

    const json& entries = j.at("spawnObjects");
    if (!entries.is_array() || entries.empty()) throw std::runtime_error(where + ": spawnObjects is not a list of entries");
    bool anyChance = false;
    for (const json& e : entries) {
        OnlyKeys(e, {"bundle", "spawnPercent"}, where + " spawn object");
        WaterSpawnerEntry entry{e.at("bundle").get<std::string>(), ReadFloat(e.at("spawnPercent"), where + " spawnPercent")};
        const BundleDefinition* bundle = FindBundle(entry.bundle);
        // Only "Ocean" bundles get a template from RegisterResourceTemplates, so any other name
        // would pass here and leave BuildWaterSpawner with nothing to fetch.
        if (!bundle || bundle->source != "Ocean")
            throw std::runtime_error(where + ": \"" + entry.bundle + "\" is not a drifting bundle of the item catalogue");
        // Written as "not inside the range", a form that a NaN could not pass either.
        if (!(entry.spawnPercent >= 0 && entry.spawnPercent <= 100))
            throw std::runtime_error(where + ": \"" + entry.bundle + "\" needs a spawnPercent from 0 to 100");
        anyChance = anyChance || entry.spawnPercent > 0;
        def.spawnObjects.push_back(entry);
    }
    // The percentages need not add up to 100, but one must be above 0: a list of 0 and 5 passes, 0
    // and 0 does not.
    if (!anyChance) throw std::runtime_error(where + ": no spawn object has a positive spawnPercent");
    return def;
}

}  // namespace

bool ParseWaterSpawners(std::string_view text, std::string_view source, std::vector<WaterSpawnerDefinition>& out,
                        std::string& problem) {
    // Cleared before anything can fail, so that a bad text never leaves an older list in place.
    out.clear();
    try {
        json root = json::parse(text);
        OnlyKeys(root, {"waterSpawners"}, "the file");
        const json& list = root.at("waterSpawners");
        if (!list.is_array()) throw std::runtime_error("waterSpawners is not a list");
        // Collected apart from `out`: one bad entry drops them all. An empty list is valid and
        // gives no spawners.
        std::vector<WaterSpawnerDefinition> defs;
        for (size_t i = 0; i < list.size(); ++i) defs.push_back(ReadSpawner(list[i], i));
        out = std::move(defs);
        return true;
    } catch (const std::exception& e) {
        problem = std::string(source) + ": " + e.what();
        return false;
    }
}

bool LoadWaterSpawners(std::string& problem) {
    const auto path = ContentDataFolder() / "spawners.json";
    std::string error;
    auto text = ReadFile(path, &error, 1024u * 1024u);
    // An unreadable file returns before the parser runs, so a list from an earlier load is kept.
    if (!text) {
        problem = path.string() + ": " + error;
        return false;
    }
    return ParseWaterSpawners(*text, path.string(), Loaded(), problem);
}

const std::vector<WaterSpawnerDefinition>& WaterSpawnerDefinitions() { return Loaded(); }

GameObject* BuildWaterSpawner(const WaterSpawnerDefinition& def) {
    // Spawners naming the same reference share one object; it stands where the first of them put
    // it, and the position in later definitions is not used.
    if (!GameObject::Find(def.referenceName))
        GameObject::Create(def.referenceName)->transform()->set_position(def.referencePosition);
    GameObject* go = GameObject::Create(def.name);
    auto* spawner = go->AddComponent<MYSpawner>();
    // The settings are shared, not copied: a change made through the spawner would also show in
    // the loaded definition.
    spawner->spawnerSettings = def.config;
    for (const WaterSpawnerEntry& entry : def.spawnObjects)
        spawner->spawnObjects.push_back({Prefabs::Get(ResourceTemplateName(entry.bundle)), entry.spawnPercent, 0});
    return go;
}

GameObject* BuildSeaVolume() {
    GameObject* sea = GameObject::Create("Sea");
    sea->set_layer(2);
    sea->set_tag("Water");
    // kSeaFloorTop is negative. With a floor at -20 the centre is at -10 and the height 20, so the
    // box runs from -20 up to 0, the water line.
    sea->transform()->set_position({0, kSeaFloorTop / 2, 0});
    auto* volume = sea->AddComponent<BoxCollider>();
    volume->set_isTrigger(true);
    volume->set_size({400, -kSeaFloorTop, 400});
    return sea;
}

GameObject* BuildDropObjectDestroyer(Transform* raft) {
    GameObject* go = GameObject::Create("DropObjectDestroyer");
    go->set_layer(2);
    // The box is 20 high and centred 30 below the floor's top, so it covers 20 to 40 below it. It
    // is ten times as wide as the sea volume, to catch what falls outside that.
    go->transform()->set_position({0, kSeaFloorTop - 30, 0});
    auto* volume = go->AddComponent<BoxCollider>();
    volume->set_isTrigger(true);
    volume->set_size({4000, 20, 4000});
    auto* destroyer = go->AddComponent<DropObjectDestroyer>();
    destroyer->returnPoint = raft;
    // The position is that of the player's centre, so the feet come down 0.3 above the deck
    // instead of inside it.
    destroyer->returnHeight = kRaftDeckHeight + kPlayerCentreAboveFeet + 0.3f;
    return go;
}

void BuildSeaResources(Transform* raft) {
    BuildSeaVolume();
    BuildDropObjectDestroyer(raft);
    for (const WaterSpawnerDefinition& def : WaterSpawnerDefinitions()) BuildWaterSpawner(def);
}

}  // namespace content
