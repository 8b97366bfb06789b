#pragma once
// The designers' item catalogue as data: one definition per item and the bundles the world hands
// out, read from JSON and checked before the game uses them. A bad catalogue is a bug in shipped
// content: the game refuses to start and names the entry.
//
// The file is an object with the members "items" (required) and "bundles" (optional).
//
// "items" is an array whose entry i describes item id i; each entry's keys are the UI_Item field
// names (itemID, name, desc, itemPreview, maxStack, itemWeight, hasDurability, itemDurability,
// useDurability, itemCat, equipmentCat, destroyOnUse, statsToEditOnConsume, pickUpWhenOver,
// isCraftable, craftingTime, resourcesID, resourcesAmount, isBlueprint, isBuilding, ItemGroup,
// Blueprint (an item id)), plus "prefab": the template whose copy carries what the item does or
// looks like in the world (a tool, a block, a floating mesh), and "objectName": the name of the
// item's template object when the game looks its copies up by name (the boat's copies are found
// as "BoatBuildingBlock(Clone)"); without it the prefab's own name is kept, and a plain item is
// named after its display name. ItemGroup names the crafting tab that lists the recipe: one of
// the player's own tabs (CraftingGroups), or the tab of the station that makes it ("Fireplace",
// "Raincoast"). Missing keys keep the UI_Item defaults; unknown keys, and a key given twice in
// one object, are refused, so a misspelt or doubled key cannot go unnoticed; itemID is required.
//
// "bundles" is an array of {"id", "name", "source", "bunches"}: a world object taken as a whole
// (UI_ItemsBunch). "id" is the designer id (0 to 999; the bunch reports it plus 1000), "name" is
// unique, "source" says where the game puts it ("Ocean": a drifting resource, "Island": a
// resource lying on an island, "Quest": a tutorial prop), and "bunches" lists
// {"itemID", "minItemCount", "maxItemCount"} records (the count is drawn from min up to but not
// including max; equal ends give that count).
//
// The item checks: the ids are the positions; names are unique and not empty; categories and
// crafting groups are known; food and drink (Consumable) are used up when consumed
// (destroyOnUse); stacks hold at least one unit; weights, durabilities and times are finite and not
// negative; consume effects name a known stat and a number written with a full stop; recipes
// list existing other items with positive amounts, as many amounts as ingredients; craftable
// items have a recipe and a crafting group; a Blueprint names a blueprint item; tools and blocks
// name a prefab; and the ids the game relies on keep their meaning (FixedItemIds): id 8 is the
// raw fish the rod catches, a Consumable with a Food effect.
// The bundle checks: ids in range and not shared, names unique, sources known, at least one
// record, every record an existing item with 1 <= minItemCount <= maxItemCount, an item at most
// once per bundle; the quest props 99 (the box) and 98 (the bottle) exist, and the rod's catch
// (FixedBundleIds::Catch) holds one raw fish and nothing else. Designer id 0 is the floating
// message bottle: the inventory counts a diary note for every bunch reporting 1000, so ordinary
// resources carry ids of their own and only the bottle may use 0.
#include <string>
#include <string_view>
#include <vector>

#include "items/ItemBunch.h"

class UI_Item;

struct ItemDefinition {
    int itemID = 0;
    std::string name = "Item";
    std::string desc = "ITEM Dec";
    std::string itemPreview;
    int maxStack = 64;
    float itemWeight = 0.0f;
    bool hasDurability = false;
    float itemDurability = 100.0f;
    float useDurability = 0.0f;
    std::string itemCat = "Normal";
    std::string equipmentCat = "Head";
    bool destroyOnUse = false;
    std::vector<std::string> statsToEditOnConsume;
    bool pickUpWhenOver = false;
    bool isCraftable = false;
    float craftingTime = 10.0f;
    std::vector<int> resourcesID;
    std::vector<int> resourcesAmount;
    bool isBlueprint = false;
    bool isBuilding = false;
    std::string ItemGroup;
    int Blueprint = -1;          // id of the blueprint to use first, -1 for none
    std::string prefab;          // template carrying the item's tool, block or world look
    std::string objectName;      // name of the template object, when the game looks it up by name

    // Copies the designer fields onto a template's component (not the Blueprint handle, which
    // needs the other templates).
    void ApplyTo(UI_Item& item) const;
};

// A world object that is taken as a whole: what it holds and where the game puts it.
struct BundleDefinition {
    int id = 0;                       // designer id; the bunch reports id + GlobalVars::BUNCH_ID_ADD
    std::string name;
    std::string source;               // "Ocean", "Island", "Quest" or "Catch" (brought in by a tool)
    std::vector<ItemBunch> bunches;
};

struct ItemCatalogueData {
    std::vector<ItemDefinition> items;
    std::vector<BundleDefinition> bundles;
};

// Reads and checks a catalogue. On failure returns false, leaves `out` empty and says in
// `problem` what is wrong, naming the entry ("item 12 (\"Fireplace\"): ...", "bundle \"Box\"
// (id 99): ...").
bool ParseItemCatalogue(std::string_view json, ItemCatalogueData& out, std::string& problem);
// The same, keeping only the items.
bool ParseItemCatalogue(std::string_view json, std::vector<ItemDefinition>& out, std::string& problem);
// The item checks alone, on definitions already read (the same rules and messages).
bool CheckItemCatalogue(const std::vector<ItemDefinition>& items, std::string& problem);
// The bundle checks alone, against items already checked.
bool CheckItemBundles(const std::vector<ItemDefinition>& items, const std::vector<BundleDefinition>& bundles,
                      std::string& problem);

// The player's own crafting tabs; a recipe's ItemGroup is one of these or a station's tab.
inline constexpr const char* CraftingGroups[] = {"Resources", "Tools", "Building", "Furniture"};
inline constexpr const char* StationGroups[] = {"Fireplace", "Raincoast"};

// Ids whose meaning code relies on.
struct FixedItemIds {
    static constexpr int Plank = 0;              // the first of the raw materials ...
    static constexpr int Mud = 9;                // ... and the last: ids Plank to Mud
    static constexpr int FishCatch = 8;          // one per caught fish (the rod)
    static constexpr int CookedFood = 11;        // eaten in quest 3, cooked in quest 11: needs a Food effect
    static constexpr int Fireplace = 12;         // a block, and once placed a station
    static constexpr int RainCatcher = 13;       // a block, and once placed a station
    static constexpr int Water = 14;             // drunk in quest 3, collected in quest 15: needs a Water effect
    static constexpr int Potato = 16;
    static constexpr int Beet = 17;
    static constexpr int Bolt = 22;
    static constexpr int Axe = 37;
    static constexpr int RespawnItem = 38;       // the hook: given on a new life, never dropped
    static constexpr int Hammer = 39;
    static constexpr int Foundation = 21;        // the raft's floating block
    static constexpr int Spear = 40;
    static constexpr int FishingRod = 46;
    static constexpr int Boat = 48;              // found on the raft by its object name
    static constexpr int TutorialCraft = 42;     // crafted in quest 20
    // Blocks the tutorial selects and builds, in its build order.
    static constexpr int BuildOrder[] = {21, 23, 26, 27, 31, 32, 30, 48};
    static constexpr int Blocks[] = {12, 13, 21, 23, 26, 27, 30, 31, 32, 48};
    // Quests pass their tasks when these are equipped as tools.
    static constexpr int Tools[] = {38, 40, 46};
    static constexpr int CraftedForTutorial[] = {11, 12, 13, 14, 21, 23, 26, 27, 30, 31, 32, 40, 42, 46, 48};
};

// Designer bundle ids with a fixed meaning (before the 1000 is added).
struct FixedBundleIds {
    static constexpr int MessageBottle = 0;   // the hook brings it in; 1000 counts a diary note (bunches made at run time report it too)
    static constexpr int Catch = 8;           // what the rod hands over for a caught fish
    static constexpr int Box = 99;       // quest 2's prop (passes task 2)
    static constexpr int Bottle = 98;    // quest 12's prop (passes task 12, counts a diary note)
    static constexpr int Note = 95;      // counts a diary note when the loot controller takes it
};

// The object name the travel code finds the boat's copies by ("BoatBuildingBlock(Clone)").
inline constexpr const char* kBoatObjectName = "BoatBuildingBlock";
