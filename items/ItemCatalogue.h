#pragma once
// The designers' item catalogue as data: one definition per item, read from JSON and checked
// before the game uses it. The file is an object with one member "items", an array whose entry i
// describes item id i; each entry's keys are the UI_Item field names (itemID, name, desc,
// itemPreview, maxStack, itemWeight, hasDurability, itemDurability, useDurability, itemCat,
// equipmentCat, destroyOnUse, statsToEditOnConsume, pickUpWhenOver, isCraftable, craftingTime,
// resourcesID, resourcesAmount, isBlueprint, isBuilding, ItemGroup, Blueprint (an item id)), plus
// "prefab": the template whose copy carries what the item does or looks like in the world (a tool,
// a block, a floating mesh). Missing keys keep the UI_Item defaults; unknown keys are refused, so
// a misspelt key cannot go unnoticed; itemID is required.
//
// The checks: the ids are the positions; names are unique and not empty; categories are known;
// stacks hold at least one unit; weights, durabilities and times are finite and not negative;
// consume effects name a known stat and a number; recipes list existing other items with
// positive amounts; craftable items have a recipe and a crafting group; a Blueprint names a
// blueprint item; tools and blocks name a prefab; and the ids the game relies on keep their
// meaning (blocks 12, 13, 21, 23, 26, 27, 30, 31, 32, 48; the respawn item 38 a tool; the items
// whose crafting passes a tutorial task craftable).
#include <string>
#include <string_view>
#include <vector>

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

    // Copies the designer fields onto a template's component (not the Blueprint handle, which
    // needs the other templates).
    void ApplyTo(UI_Item& item) const;
};

// Reads and checks a catalogue. On failure returns false, leaves `out` empty and says in
// `problem` what is wrong, naming the entry ("item 12 (\"Bonfire\"): ...").
bool ParseItemCatalogue(std::string_view json, std::vector<ItemDefinition>& out, std::string& problem);
// The checks alone, on definitions already read (the same rules and messages).
bool CheckItemCatalogue(const std::vector<ItemDefinition>& items, std::string& problem);

// Ids whose meaning code relies on.
struct FixedItemIds {
    static constexpr int FishCatch = 8;
    static constexpr int RespawnItem = 38;
    static constexpr int Blocks[] = {12, 13, 21, 23, 26, 27, 30, 31, 32, 48};
    static constexpr int CraftedForTutorial[] = {11, 12, 13, 14, 21, 23, 26, 27, 30, 31, 32, 40, 42, 46, 48};
};
