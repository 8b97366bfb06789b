#pragma once
// An item template: the component on each catalogue entry and on each free-standing item object
// in the world. The inventory never stores instances: a slot points at the catalogue template and
// keeps a count and a durability beside it.
//
// A world item object that can be picked up (pickUpWhenOver) finds the inventory root
// ("Tidewell") when it is created, others when first touched; when a collider tagged "Player"
// enters its trigger volume while pickUpWhenOver is set, it hands itself to the inventory, which
// destroys it once a unit has been stored.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

// One entry of statsToEditOnConsume, read: the attribute it changes and by how much.
struct ConsumeEffect {
    std::string attribute;   // "Health", "WaterSatiety", "FoodSatiety", "AirSupply" or "Coins"
    float value = 0.0f;
};

class UI_Item : public engine::Component {
public:
    int itemID = 0;                       // must equal the template's index in the catalogue
    std::string itemPreview;              // icon sprite for slots, hotbar and preview panels
    std::string name = "Item";            // display name (hides Object::name(); use gameObject()->name())
    std::string desc = "ITEM Dec";
    int maxStack = 64;                    // largest count one inventory slot may hold
    float itemWeight = 0.0f;              // weight of one unit
    bool hasDurability = false;
    float itemDurability = 100.0f;        // durability a slot gets when a unit is picked up
    float useDurability = 0.0f;           // durability one use takes from the slot
    std::string itemCat = "Normal";       // "Normal", "Equipment", "Consumable" or "BuildingBlock"
    std::string equipmentCat = "Head";    // not consulted
    bool destroyOnUse = false;            // one unit is removed on each use
    std::vector<engine::Ref<engine::GameObject>> objectsToEquip;   // not consulted
    std::vector<std::string> statsToEditOnConsume;   // "Water_25", "Health_-10", ...
    bool pickUpWhenOver = false;
    bool isCraftable = false;
    float craftingTime = 10.0f;           // seconds per unit
    std::vector<int> resourcesID;         // recipe ingredients
    std::vector<int> resourcesAmount;     // parallel to resourcesID
    std::vector<bool> afford;             // not consulted
    engine::Ref<engine::GameObject> inv;  // the inventory root, found when needed if empty
    bool isBlueprint = false;             // using it unlocks a recipe
    engine::Ref<engine::GameObject> blueprintUnlock;   // the recipe entry it unlocks (run time)
    bool isBuilding = false;              // not consulted
    std::string ItemGroup;                // name of the crafting group (tab) that lists the recipe
    engine::Ref<UI_Item> Blueprint;       // the blueprint that must be used before the recipe shows

    void Awake() override;
    void OnTriggerEnter(engine::Collider* other) override;

    // Reads one consume entry: the word before the first underscore names the stat ("Health",
    // "Water", "Food", "Air", "Coins"), the rest is a decimal number with a full stop (read the
    // same way whatever the machine's locale). Empty for an unknown word or a bad number.
    static std::optional<ConsumeEffect> ParseConsumeEffect(std::string_view entry);
    // The effects of statsToEditOnConsume that mean something, in order.
    std::vector<ConsumeEffect> ConsumeEffects() const;
};
