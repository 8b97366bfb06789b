#pragma once
// A small inventory scene for tests: a catalogue of hand-made templates, the inventory root
// "Tidewell" with its slots and hotbar buttons (each with the "Image" and "Text" children the
// inventory draws into), the preview panel parts, and a player carrying attributes, a Unit and
// an EquipmentController. Saves go to a fresh folder per fixture.
#include <filesystem>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "items/UI_Hotbar.h"
#include "items/UI_HotbarSlot.h"
#include "items/UI_Inventory.h"
#include "items/UI_ItemsList.h"
#include "items/UI_Slot.h"
#include "player/AttributeController.h"
#include "player/Unit.h"
#include "tests/support/SceneFixture.h"
#include "tests/equipment/TestTool.h"
#include "equipment/EquipmentController.h"

namespace items_test {

// Marks a template as carrying the construction tool (what the hammer drives).
class TestConstructionTool : public engine::Component {};

struct TestItem {
    std::string name;
    std::string cat = "Normal";
    int maxStack = 64;
    float weight = 0.0f;
    bool durable = false;
    float durability = 100.0f;
    float useDurability = 0.0f;
    std::vector<std::string> stats;
    bool destroyOnUse = false;
    bool tool = false;      // the template carries a TestTool
    bool hammer = false;    // ... and the construction tool
};

// Ids used by the tests: 0 wood (64), 1 stone (64), 2 rope (10), 3 axe (tool, durability 10,
// wear 4), 4 hammer (tool, construction), 5 plank block (20), 6 water (Water_25, Coins_5,
// Stamina_3), 7 food (Food_10), 8 fish, 9 blueprint, 10 heavy (weight 5), 38 hook (tool,
// durable), 40 spear (tool); the rest plain fillers up to id 49.
std::vector<TestItem> DefaultItems();

class InventoryFixture : public testing_support::SceneFixture {
public:
    static constexpr int kWood = 0, kStone = 1, kRope = 2, kAxe = 3, kHammer = 4, kBlock = 5, kWater = 6,
                         kFood = 7, kFish = 8, kBlueprint = 9, kHeavy = 10, kHook = 38, kSpear = 40;

    explicit InventoryFixture(int slots = 10, int hotbarButtons = 5, std::vector<TestItem> items = DefaultItems());
    ~InventoryFixture();

    engine::GameObject* root = nullptr;
    UI_Inventory* inventory = nullptr;
    UI_ItemsList* list = nullptr;
    UI_Hotbar* hotbar = nullptr;
    engine::GameObject* player = nullptr;
    Unit* unit = nullptr;
    AttributeController* attributes = nullptr;
    EquipmentController* equipment = nullptr;
    engine::GameObject* catalogue = nullptr;   // inactive holder of the templates
    engine::GameObject* panel = nullptr;       // the inventory panel (holds the slots)
    engine::Transform* slotHolder = nullptr;
    std::filesystem::path dataFolder;

    // Puts `count` units of `id` into a slot directly (durability too), bypassing pickup.
    void Put(int slot, int id, int count, float durability = 0.0f);
    // The id in a slot, or -1 when empty; its count.
    int Id(int slot) const;
    int Count(int slot) const;
    UI_Slot* Slot(int slot) const { return inventory->SlotAt(slot); }
    UI_HotbarSlot* Button(int index) const { return hotbar->Button(index); }
    std::string SlotText(int slot) const;
    std::string SlotSprite(int slot) const;
    // Adds a slot object under the holder, as the expand button does.
    engine::GameObject* AddSlotObject();
    // The current value of one of the player's attributes.
    float Attribute(const char* name) const;
};

}  // namespace items_test
