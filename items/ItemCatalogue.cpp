/*
 * Turns the catalogue's JSON text into item and bundle definitions, or stops at the first broken
 * rule with a problem text. Each list passes two stages: a reader checks keys and JSON types and
 * fills plain structs, then CheckItemCatalogue or CheckItemBundles judges the values. Items go
 * first because bundles refer to them by id. An item's id is its position in the list, and lookups
 * by id rest on that. ParseItemCatalogue gathers its results in a local value, so its caller gets
 * a whole catalogue or an empty one. ApplyTo later copies a definition into a UI_Item.
 */
#include "items/ItemCatalogue.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <set>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/io/JsonText.h"
#include "items/UI_Item.h"

using nlohmann::json;

// Overwrites the item's fields, itemDurability included, so whatever the item held in them before
// is lost. Blueprint, prefab and objectName are read from the text too but are not copied here. A
// new field that the item should carry needs a line here as well as one in EntryReader's table.
void ItemDefinition::ApplyTo(UI_Item& item) const {
    item.itemID = itemID;
    item.itemPreview = itemPreview;
    item.name = name;
    item.desc = desc;
    item.maxStack = maxStack;
    item.itemWeight = itemWeight;
    item.hasDurability = hasDurability;
    item.itemDurability = itemDurability;
    item.useDurability = useDurability;
    item.itemCat = itemCat;
    item.equipmentCat = equipmentCat;
    item.destroyOnUse = destroyOnUse;
    item.statsToEditOnConsume = statsToEditOnConsume;
    item.pickUpWhenOver = pickUpWhenOver;
    item.isCraftable = isCraftable;
    item.craftingTime = craftingTime;
    item.resourcesID = resourcesID;
    item.resourcesAmount = resourcesAmount;
    item.isBlueprint = isBlueprint;
    item.isBuilding = isBuilding;
    item.ItemGroup = ItemGroup;
}

namespace {

// Builds the label that opens a problem text, for example: item 3 ("Rope").
std::string Entry(int index, const std::string& name) {
    return "item " + std::to_string(index) + " (\"" + name + "\")";
}

// Reads one entry's keys into a definition; false with a reason on a wrong type or unknown key.
class EntryReader {
public:
    // Only references are kept, so the JSON entry and the definition must outlive the reader.
    // ParseItemCatalogue uses it as a temporary within one statement.
    EntryReader(const json& entry, ItemDefinition& def) : entry_(entry), def_(def) {}

    // Looks up each key of the entry in a table of setters that store into the definition. A key
    // the entry lacks leaves its field untouched. After a failure the definition may be half
    // filled, so the caller must drop it.
    bool Read(std::string& why) {
        using Field = std::function<bool(const json&)>;
        // Keys match exactly, case included: "ItemGroup" is known, "itemGroup" is not. The setters
        // refer back to this reader, so the table must not outlive it.
        const std::map<std::string, Field, std::less<>> fields = {
            {"itemID", [&](const json& v) { return Int(v, def_.itemID); }},
            {"name", [&](const json& v) { return String(v, def_.name); }},
            {"desc", [&](const json& v) { return String(v, def_.desc); }},
            {"itemPreview", [&](const json& v) { return String(v, def_.itemPreview); }},
            {"maxStack", [&](const json& v) { return Int(v, def_.maxStack); }},
            {"itemWeight", [&](const json& v) { return Float(v, def_.itemWeight); }},
            {"hasDurability", [&](const json& v) { return Bool(v, def_.hasDurability); }},
            {"itemDurability", [&](const json& v) { return Float(v, def_.itemDurability); }},
            {"useDurability", [&](const json& v) { return Float(v, def_.useDurability); }},
            {"itemCat", [&](const json& v) { return String(v, def_.itemCat); }},
            {"equipmentCat", [&](const json& v) { return String(v, def_.equipmentCat); }},
            {"destroyOnUse", [&](const json& v) { return Bool(v, def_.destroyOnUse); }},
            {"statsToEditOnConsume", [&](const json& v) { return Strings(v, def_.statsToEditOnConsume); }},
            {"pickUpWhenOver", [&](const json& v) { return Bool(v, def_.pickUpWhenOver); }},
            {"isCraftable", [&](const json& v) { return Bool(v, def_.isCraftable); }},
            {"craftingTime", [&](const json& v) { return Float(v, def_.craftingTime); }},
            {"resourcesID", [&](const json& v) { return Ints(v, def_.resourcesID); }},
            {"resourcesAmount", [&](const json& v) { return Ints(v, def_.resourcesAmount); }},
            {"isBlueprint", [&](const json& v) { return Bool(v, def_.isBlueprint); }},
            {"isBuilding", [&](const json& v) { return Bool(v, def_.isBuilding); }},
            {"ItemGroup", [&](const json& v) { return String(v, def_.ItemGroup); }},
            {"Blueprint", [&](const json& v) { return Int(v, def_.Blueprint); }},
            {"prefab", [&](const json& v) { return String(v, def_.prefab); }},
            {"objectName", [&](const json& v) { return String(v, def_.objectName); }},
        };
        for (const auto& [key, value] : entry_.items()) {
            auto field = fields.find(key);
            if (field == fields.end()) {
                why = "unknown key \"" + key + "\"";
                return false;
            }
            // A failing setter has already left its wording in expected_. A maxStack written as
            // the string "5" therefore gives: "maxStack" must be a whole number.
            if (!field->second(value)) {
                why = "\"" + key + "\" " + expected_;
                return false;
            }
        }
        return true;
    }

private:
    // Like the other setters, this one sets expected_ before its first test, so wording left by an
    // earlier key cannot reach the message.
    bool Int(const json& v, int& out) {
        expected_ = "must be a whole number";
        // 5.0 is refused although its value is whole, because the JSON library stores it as a
        // floating-point number.
        if (!v.is_number_integer()) return false;
        auto n = v.get<long long>();
        // Both limits lie inside the range of int, so the cast below keeps the value of n.
        if (n < -1000000000LL || n > 1000000000LL) return false;
        out = static_cast<int>(n);
        return true;
    }
    bool Float(const json& v, float& out) {
        expected_ = "must be a number";
        // Whole numbers pass as well, so a weight may be written 2 or 2.0.
        if (!v.is_number()) return false;
        double d = v.get<double>();
        // A float reaches about 3.4e38, so a double within 1e30 stays finite when narrowed.
        if (!std::isfinite(d) || std::fabs(d) > 1e30) return false;
        out = static_cast<float>(d);
        return true;
    }
    bool Bool(const json& v, bool& out) {
        expected_ = "must be true or false";
        if (!v.is_boolean()) return false;
        out = v.get<bool>();
        return true;
    }
    bool String(const json& v, std::string& out) {
        expected_ = "must be a string";
        if (!v.is_string()) return false;
        out = v.get<std::string>();
        return true;
    }
    bool Strings(const json& v, std::vector<std::string>& out) {
        expected_ = "must be a list of strings";
        if (!v.is_array()) return false;
        // The list is replaced, not extended. An empty JSON list is accepted and leaves it empty.
        out.clear();
        for (const json& e : v) {
            if (!e.is_string()) return false;
            out.push_back(e.get<std::string>());
        }
        return true;
    }
    bool Ints(const json& v, std::vector<int>& out) {
        expected_ = "must be a list of whole numbers";
        if (!v.is_array()) return false;
        out.clear();
        for (const json& e : v) {
            int n = 0;
            // Int overwrites expected_ with the wording for a single number, so the list's wording
            // is put back before failing. The elements share Int's limits.
            if (!Int(e, n)) {
                expected_ = "must be a list of whole numbers";
                return false;
            }
            out.push_back(n);
        }
        return true;
    }

    const json& entry_;
    ItemDefinition& def_;
    // What the last setter run wanted, worded to follow the quoted key in the message.
    std::string expected_;
};

bool IsCategory(const std::string& c) {
    return c == "Normal" || c == "Equipment" || c == "Consumable" || c == "BuildingBlock";
}

// Accepts a name found in either list. Comparing a std::string with a C string compares the
// characters, not the pointers, and case counts.
bool IsCraftingGroup(const std::string& group) {
    for (const char* known : CraftingGroups)
        if (group == known) return true;
    for (const char* known : StationGroups)
        if (group == known) return true;
    return false;
}

// True when at least one consume effect parses, names this attribute and has a value above 0.
// Entries for other attributes, or with 0 or less, are passed over and the search goes on.
bool HasPositiveEffect(const ItemDefinition& d, std::string_view attribute) {
    for (const std::string& entry : d.statsToEditOnConsume)
        if (auto effect = UI_Item::ParseConsumeEffect(entry); effect && effect->attribute == attribute && effect->value > 0)
            return true;
    return false;
}

// One entry's own rules; `count` is the catalogue's length.
bool CheckEntry(const ItemDefinition& d, int index, int count, std::string& why) {
    // This equality lets other code take items[id] directly. Moving or inserting an entry
    // therefore means renumbering those behind it, along with the recipes, Blueprints and bunches
    // that point at them.
    if (d.itemID != index) {
        why = "itemID is " + std::to_string(d.itemID) + " but the entry is at position " + std::to_string(index);
        return false;
    }
    // The comma form stores the reason first and then returns false; the checks below use it too.
    if (d.name.empty()) return why = "name is empty", false;
    if (!IsCategory(d.itemCat))
        return why = "itemCat \"" + d.itemCat + "\" is not Normal, Equipment, Consumable or BuildingBlock", false;
    if (d.maxStack < 1) return why = "maxStack must be at least 1", false;
    if (d.itemWeight < 0.0f) return why = "itemWeight must not be negative", false;
    // Only checked for items with durability, so others may leave the value at 0. Written as "not
    // above 0", the test would also refuse a NaN.
    if (d.hasDurability && !(d.itemDurability > 0.0f)) return why = "itemDurability must be above 0", false;
    if (d.useDurability < 0.0f) return why = "useDurability must not be negative", false;
    for (const std::string& effect : d.statsToEditOnConsume) {
        if (!UI_Item::ParseConsumeEffect(effect))
            return why = "consume effect \"" + effect + "\" is not Health_, Water_, Food_, Air_ or Coins_ and a number", false;
    }
    // The reverse is allowed: a Consumable without effects passes this check.
    if (!d.statsToEditOnConsume.empty() && d.itemCat != "Consumable")
        return why = "has consume effects but is not Consumable", false;
    // A meal or a drink that stays in the slot would feed the player for ever.
    if (d.itemCat == "Consumable" && !d.destroyOnUse) return why = "is Consumable but destroyOnUse is not set", false;
    // An empty group passes here, and is refused further down only for a craftable item.
    if (!d.ItemGroup.empty() && !IsCraftingGroup(d.ItemGroup))
        return why = "ItemGroup \"" + d.ItemGroup + "\" is not a known crafting group", false;
    // The two lists are read in pairs by index: resourcesAmount[i] is the amount of
    // resourcesID[i]. Equal lengths keep the loop below inside both.
    if (d.resourcesID.size() != d.resourcesAmount.size())
        return why = "resourcesID and resourcesAmount differ in length", false;
    std::set<int> seen;
    // A recipe is checked even when isCraftable is off, so a stored but unused recipe must be
    // valid too.
    for (size_t i = 0; i < d.resourcesID.size(); ++i) {
        int id = d.resourcesID[i];
        if (id < 0 || id >= count) return why = "recipe ingredient " + std::to_string(id) + " is not in the catalogue", false;
        if (id == index) return why = "recipe uses the item itself", false;
        // insert reports false in its second part when the id was there already. An ingredient
        // needed in a larger number takes one line with amount 3, not three lines.
        if (!seen.insert(id).second) return why = "recipe lists ingredient " + std::to_string(id) + " twice", false;
        if (d.resourcesAmount[i] < 1) return why = "recipe amount of ingredient " + std::to_string(id) + " must be at least 1", false;
    }
    if (d.isCraftable) {
        if (d.resourcesID.empty()) return why = "isCraftable but has no recipe", false;
        if (d.ItemGroup.empty()) return why = "isCraftable but has no ItemGroup", false;
        if (!(d.craftingTime > 0.0f)) return why = "craftingTime must be above 0", false;
    }
    // -1 means no Blueprint; other negative ids, such as -2, are refused. Whether the target is a
    // blueprint item needs the whole list, so CheckItemCatalogue tests that.
    if (d.Blueprint != -1 && (d.Blueprint < 0 || d.Blueprint >= count))
        return why = "Blueprint " + std::to_string(d.Blueprint) + " is not in the catalogue", false;
    if ((d.itemCat == "Equipment" || d.itemCat == "BuildingBlock") && d.prefab.empty())
        return why = d.itemCat + " items need a prefab", false;
    return true;
}

}  // namespace

// Checks each entry on its own and against the others, then the ids the game has fixed in code.
// The order matters: the later checks index the list by id and rely on the earlier ones.
bool CheckItemCatalogue(const std::vector<ItemDefinition>& items, std::string& problem) {
    const int count = static_cast<int>(items.size());
    std::set<std::string> names;
    for (int i = 0; i < count; ++i) {
        const ItemDefinition& d = items[static_cast<size_t>(i)];
        std::string why;
        if (!CheckEntry(d, i, count, why)) {
            problem = Entry(i, d.name) + ": " + why;
            return false;
        }
        // Names are compared exactly, so two that differ only in case count as different.
        if (!names.insert(d.name).second) {
            problem = Entry(i, d.name) + ": the name is used by another item";
            return false;
        }
        // CheckEntry has just limited Blueprint to -1 or a position in the list, so the index is
        // in range. The target may stand later in the list and be unchecked as yet; only its
        // isBlueprint flag is read.
        if (d.Blueprint != -1 && !items[static_cast<size_t>(d.Blueprint)].isBlueprint) {
            problem = Entry(i, d.name) + ": Blueprint " + std::to_string(d.Blueprint) + " is not a blueprint item";
            return false;
        }
    }
    int highest = 0;
    for (int id : FixedItemIds::Blocks) highest = std::max(highest, id);
    for (int id : FixedItemIds::Tools) highest = std::max(highest, id);
    for (int id : FixedItemIds::CraftedForTutorial) highest = std::max(highest, id);
    // Ids start at 0, so a highest id of 20 needs at least 21 items. This must come before the
    // loops over the three lists below, which index without a test of their own. As highest starts
    // at 0, an empty catalogue is refused too.
    if (count <= highest) {
        problem = "the catalogue has " + std::to_string(count) + " items; the game needs ids up to " + std::to_string(highest);
        return false;
    }
    // Fills in the problem under the item's own label and returns false, so that a failing check
    // can return the call's result directly.
    auto fixed = [&](int id, std::string why) {
        const ItemDefinition& d = items[static_cast<size_t>(id)];
        problem = Entry(id, d.name) + ": " + why;
        return false;
    };
    for (int id : FixedItemIds::Blocks)
        if (items[static_cast<size_t>(id)].itemCat != "BuildingBlock")
            return fixed(id, "the game builds this id, so it must be a BuildingBlock");
    for (int id : FixedItemIds::Tools)
        if (items[static_cast<size_t>(id)].itemCat != "Equipment")
            return fixed(id, "the tutorial equips this id as a tool, so it must be Equipment");
    for (int id : FixedItemIds::CraftedForTutorial)
        if (!items[static_cast<size_t>(id)].isCraftable) return fixed(id, "the tutorial crafts this id, so it must be craftable");
    // Quest 3 passes on a drink and a meal; these two are what it offers.
    const std::pair<int, const char*> needs[] = {{FixedItemIds::Water, "WaterSatiety"},
                                                 {FixedItemIds::CookedFood, "FoodSatiety"}};
    for (const auto& [id, attribute] : needs) {
        const ItemDefinition& d = items[static_cast<size_t>(id)];
        // Both halves are needed: the category alone says nothing about which attribute the item
        // raises.
        if (d.itemCat != "Consumable" || !HasPositiveEffect(d, attribute))
            return fixed(id, std::string("the tutorial has the player consume this id, so it must be Consumable and add to ") +
                                 attribute);
    }
    // The rod hands over this id for every fish, and the fireplace cooks it: a raw fish to eat.
    const ItemDefinition& fish = items[static_cast<size_t>(FixedItemIds::FishCatch)];
    if (fish.itemCat != "Consumable" || !HasPositiveEffect(fish, "FoodSatiety"))
        return fixed(FixedItemIds::FishCatch, "the rod gives this id for a caught fish, so it must be a Consumable that adds to FoodSatiety");
    const ItemDefinition& boat = items[static_cast<size_t>(FixedItemIds::Boat)];
    if (boat.objectName != kBoatObjectName)
        return fixed(FixedItemIds::Boat, std::string("the trip looks the boat up by name, so its objectName must be \"") +
                                             kBoatObjectName + "\"");
    return true;
}

namespace {

// Bundles are named by their name and designer id; one without a name by its position.
std::string BundleEntry(int index, const BundleDefinition& b) {
    if (b.name.empty()) return "bundle at position " + std::to_string(index);
    return "bundle \"" + b.name + "\" (id " + std::to_string(b.id) + ")";
}

// Reads one record of itemID, minItemCount and maxItemCount. Only keys, types and size are judged
// here; whether the item exists and the range makes sense is left to CheckItemBundles.
bool ReadBunch(const json& v, ItemBunch& out, std::string& why) {
    if (!v.is_object()) return why = "a bunch must be an object", false;
    bool hasId = false, hasMin = false, hasMax = false;
    for (const auto& [key, value] : v.items()) {
        // Picks the member that the key names; a null pointer marks an unknown key.
        int* field = key == "itemID" ? &out.itemID : key == "minItemCount" ? &out.minItemCount
                   : key == "maxItemCount" ? &out.maxItemCount : nullptr;
        if (!field) return why = "unknown key \"" + key + "\" in a bunch", false;
        // The type test stands first because get<long long>() throws on a string or a list.
        if (!value.is_number_integer() || value.get<long long>() < -1000000000LL || value.get<long long>() > 1000000000LL)
            return why = "\"" + key + "\" must be a whole number", false;
        *field = static_cast<int>(value.get<long long>());
        (key == "itemID" ? hasId : key == "minItemCount" ? hasMin : hasMax) = true;
    }
    // The members start at 0, so without these flags a forgotten key would look like a written 0.
    if (!hasId || !hasMin || !hasMax) return why = "a bunch needs itemID, minItemCount and maxItemCount", false;
    return true;
}

// Fills a bundle from its JSON object, appending the bunches in file order. All four keys are
// required, and after a failure the bundle may be half filled.
bool ReadBundle(const json& entry, BundleDefinition& b, std::string& why) {
    if (!entry.is_object()) return why = "expected an object", false;
    bool hasId = false, hasName = false, hasSource = false, hasBunches = false;
    for (const auto& [key, value] : entry.items()) {
        if (key == "id") {
            if (!value.is_number_integer() || value.get<long long>() < -1000000000LL || value.get<long long>() > 1000000000LL)
                return why = "\"id\" must be a whole number", false;
            b.id = static_cast<int>(value.get<long long>());
            hasId = true;
        } else if (key == "name" || key == "source") {
            if (!value.is_string()) return why = "\"" + key + "\" must be a string", false;
            (key == "name" ? b.name : b.source) = value.get<std::string>();
            (key == "name" ? hasName : hasSource) = true;
        } else if (key == "bunches") {
            if (!value.is_array()) return why = "\"bunches\" must be a list", false;
            for (const json& record : value) {
                ItemBunch bunch;
                // ReadBunch has already put its reason into why, which passes up unchanged.
                if (!ReadBunch(record, bunch, why)) return false;
                b.bunches.push_back(bunch);
            }
            hasBunches = true;
        } else {
            return why = "unknown key \"" + key + "\"", false;
        }
    }
    if (!hasId || !hasName || !hasSource || !hasBunches) return why = "a bundle needs id, name, source and bunches", false;
    return true;
}

// Exact spelling, case included.
bool IsSource(const std::string& s) { return s == "Ocean" || s == "Island" || s == "Quest" || s == "Catch"; }

}  // namespace

// Checks the bundles against the length of the item list and against each other, then looks for
// the ids the tutorial and the rod depend on. An empty bundle list fails at that last step.
bool CheckItemBundles(const std::vector<ItemDefinition>& items, const std::vector<BundleDefinition>& bundles,
                      std::string& problem) {
    const int count = static_cast<int>(items.size());
    std::set<std::string> names;
    std::set<int> ids;
    for (size_t i = 0; i < bundles.size(); ++i) {
        const BundleDefinition& b = bundles[i];
        // Labels the problem with the current bundle and returns false, so each rule below fits in
        // one return.
        auto fail = [&](const std::string& why) {
            problem = BundleEntry(static_cast<int>(i), b) + ": " + why;
            return false;
        };
        if (b.name.empty()) return fail("name is empty");
        if (!names.insert(b.name).second) return fail("the name is used by another bundle");
        // The inventory adds 1000 to the designer id; a designer id of 1000 or more would read as
        // another bundle's meaning.
        if (b.id < 0 || b.id > 999) return fail("id must be from 0 to 999");
        // Each id means one kind of bundle; 0 above all, which counts a diary note on every pickup.
        if (!ids.insert(b.id).second) return fail("id " + std::to_string(b.id) + " is used by another bundle");
        if (!IsSource(b.source)) return fail("source \"" + b.source + "\" is not Ocean, Island, Quest or Catch");
        if (b.bunches.empty()) return fail("holds nothing");
        // Begun anew for each bundle: an item may appear in several bundles, but only once in
        // each.
        std::set<int> held;
        for (const ItemBunch& r : b.bunches) {
            if (r.itemID < 0 || r.itemID >= count) return fail("item " + std::to_string(r.itemID) + " is not in the catalogue");
            if (!held.insert(r.itemID).second) return fail("lists item " + std::to_string(r.itemID) + " twice");
            // ItemCount leaves out the upper end, so 2 to 5 draws 2, 3 or 4. Equal ends are
            // allowed and give a fixed count: 3 to 3 is 3.
            if (r.minItemCount < 1) return fail("minItemCount of item " + std::to_string(r.itemID) + " must be at least 1");
            if (r.maxItemCount < r.minItemCount)
                return fail("maxItemCount of item " + std::to_string(r.itemID) + " is below its minItemCount");
        }
    }
    // These two need only exist. The catch bundle's contents matter as well, so it has its own
    // check below.
    for (int id : {FixedBundleIds::Box, FixedBundleIds::Bottle})
        if (!ids.contains(id)) {
            problem = "the tutorial needs a bundle with id " + std::to_string(id);
            return false;
        }
    // A caught fish is an ordinary resource: its bunch must not report 1000, or every fish
    // would count a diary note.
    const auto isCatch = [](const BundleDefinition& b) { return b.id == FixedBundleIds::Catch; };
    // Ids are unique by now, so the first match is the only one.
    const auto catchBundle = std::find_if(bundles.begin(), bundles.end(), isCatch);
    // The tests run in this order so that the iterator is known to be valid before it is used, and
    // the single bunch is known to exist before index 0 is read. The ends must both be 1: 1 to 2
    // would also draw 1, but is refused.
    if (catchBundle == bundles.end() || catchBundle->bunches.size() != 1 ||
        catchBundle->bunches[0].itemID != FixedItemIds::FishCatch || catchBundle->bunches[0].minItemCount != 1 ||
        catchBundle->bunches[0].maxItemCount != 1) {
        problem = "the rod needs a bundle with id " + std::to_string(FixedBundleIds::Catch) + " holding exactly one item " +
                  std::to_string(FixedItemIds::FishCatch);
        return false;
    }
    return true;
}

// Reads and checks the whole text. The order is JSON, top-level keys, items, then bundles, and the
// first failure ends the call with its reason in problem.
bool ParseItemCatalogue(std::string_view text, ItemCatalogueData& out, std::string& problem) {
    // Emptied at once, so a failed call does not leave an earlier catalogue in place.
    out = {};
    json root;
    if (!engine::ParseJsonStrict(text, root, problem)) return false;
    // The tests stop at the first that fails, so root["items"] is reached only on an object that
    // has the key; on a list or a string the lookup would throw.
    if (!root.is_object() || !root.contains("items") || !root["items"].is_array()) {
        problem = "expected an object with an \"items\" list";
        return false;
    }
    for (const auto& [key, value] : root.items()) {
        (void)value;
        if (key != "items" && key != "bundles") {
            problem = "unknown key \"" + key + "\"";
            return false;
        }
    }
    ItemCatalogueData data;
    // The position in the list, used to label an entry whose itemID has not been read or checked.
    int index = 0;
    for (const json& entry : root["items"]) {
        ItemDefinition d;
        if (!entry.is_object()) {
            problem = "item " + std::to_string(index) + ": expected an object";
            return false;
        }
        // Taken ahead of the reader, which may fail on another key before it reaches the name. The
        // JSON library visits keys in sorted order by default, so "desc" comes before "name". With
        // the name in place the message can still quote it.
        if (entry.contains("name") && entry["name"].is_string()) d.name = entry["name"].get<std::string>();
        // Other keys may be left out and keep the definition's initial value, which
        // CheckItemCatalogue then judges like a written one.
        if (!entry.contains("itemID")) {
            problem = Entry(index, d.name) + ": itemID is missing";
            return false;
        }
        std::string why;
        if (!EntryReader(entry, d).Read(why)) {
            problem = Entry(index, d.name) + ": " + why;
            return false;
        }
        data.items.push_back(std::move(d));
        ++index;
    }
    // Must pass before the bundles are checked, since their bunches are tested against this list.
    if (!CheckItemCatalogue(data.items, problem)) return false;

    // A text without the key gets past this point with no bundles, and CheckItemBundles then
    // refuses it for lacking the tutorial's ids.
    if (root.contains("bundles") && !root["bundles"].is_array()) {
        problem = "\"bundles\" must be a list";
        return false;
    }
    index = 0;
    if (root.contains("bundles"))
        for (const json& entry : root["bundles"]) {
            BundleDefinition b;
            // Read early for the label, as with items: "bunches" sorts before "name", so a bad
            // bunch would otherwise be reported without the bundle's name.
            if (entry.is_object() && entry.contains("name") && entry["name"].is_string()) b.name = entry["name"].get<std::string>();
            std::string why;
            if (!ReadBundle(entry, b, why)) {
                problem = BundleEntry(index, b) + ": " + why;
                return false;
            }
            data.bundles.push_back(std::move(b));
            ++index;
        }
    if (!CheckItemBundles(data.items, data.bundles, problem)) return false;
    // The only place where out receives data, reached after both checks have passed.
    out = std::move(data);
    return true;
}

// For callers that want the items alone. The bundles are still read and checked, so a bad bundle
// makes this fail too; on success they are dropped with the local data.
bool ParseItemCatalogue(std::string_view text, std::vector<ItemDefinition>& out, std::string& problem) {
    out.clear();
    ItemCatalogueData data;
    // The type of data selects the overload above, so this is not a call to itself.
    if (!ParseItemCatalogue(text, data, problem)) return false;
    out = std::move(data.items);
    return true;
}
