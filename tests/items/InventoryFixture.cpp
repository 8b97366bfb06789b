/*
 * Builds and tears down a complete small inventory scene for tests, then lets a test write and
 * read it slot by slot. The constructor resets state shared between scenes, makes the item
 * templates and the player, and wires the inventory root while it is inactive, so waking the root
 * is the last step before one frame is run. An item's position in the list is its id, and the same
 * number runs from DefaultItems through the templates to Put and Id. The destructor undoes the
 * shared state and removes the save folder.
 */
#include "tests/items/InventoryFixture.h"

#include <atomic>
#include <unistd.h>

#include "engine/audio/AudioSource.h"
#include "engine/io/DataFolder.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "items/ItemLinks.h"
#include "items/UI_EventManager.h"
#include "items/UI_ItemActivate.h"

using namespace engine;

namespace items_test {

// Starts from fifty fillers so that ids are dense, then overwrites the known ones. An id that is
// not defined below, such as 11, keeps the name "filler11", the category Normal and no weight. The
// size has to stay above the highest defined id, 40.
std::vector<TestItem> DefaultItems() {
    std::vector<TestItem> items(50);
    for (size_t i = 0; i < items.size(); ++i) items[i].name = "filler" + std::to_string(i);
    // Changes only the name, category and stack limit, and leaves the other fields for the caller
    // to set. The returned reference points into the vector, so it holds only while the vector is
    // not resized.
    auto define = [&](int id, const char* name, const char* cat = "Normal", int maxStack = 64) -> TestItem& {
        TestItem& s = items[static_cast<size_t>(id)];
        s.name = name;
        s.cat = cat;
        s.maxStack = maxStack;
        return s;
    };
    define(0, "wood").weight = 0.5f;
    define(1, "stone").weight = 1.0f;
    define(2, "rope", "Normal", 10);
    TestItem& axe = define(3, "axe", "Equipment", 1);
    axe.durable = axe.tool = true;
    axe.durability = 10.0f;
    // Ten is not a multiple of four: two wears leave 2, and a third asks for more than is left.
    axe.useDurability = 4.0f;
    TestItem& hammer = define(4, "hammer", "Equipment", 1);
    hammer.tool = hammer.hammer = true;
    define(5, "plank block", "BuildingBlock", 20);
    // Coins is spelled exactly as a player attribute set up below, while Water and Stamina are
    // not, so this item covers both kinds.
    define(6, "water", "Consumable", 8).stats = {"Water_25", "Coins_5", "Stamina_3"};
    define(7, "food", "Consumable").stats = {"Food_10"};
    define(8, "fish");
    define(9, "blueprint");
    define(10, "heavy").weight = 5.0f;
    TestItem& hook = define(38, "hook", "Equipment", 1);
    hook.durable = hook.tool = true;
    define(40, "spear", "Equipment", 1).tool = true;
    return items;
}

namespace {
// The child names matter, because SlotText and SlotSprite find the children by "Image" and "Text".
// Inventory slots also get a hidden "Frame", which comes first among the children; hotbar buttons
// go without.
GameObject* SlotObject(const std::string& name, Transform* parent, bool frame) {
    GameObject* slot = GameObject::Create(name, parent);
    if (frame) {
        GameObject* f = GameObject::Create("Frame", slot->transform());
        f->AddComponent<Image>();
        f->SetActive(false);
    }
    GameObject::Create("Image", slot->transform())->AddComponent<Image>();
    GameObject::Create("Text", slot->transform())->AddComponent<Text>();
    return slot;
}

MYAttribute Attr(const char* name, float value, bool isMax, bool checkEnough) {
    MYAttribute a;
    a.attributeName = name;
    a.value = value;
    a.isMax = isMax;
    a.checkEnough = checkEnough;
    return a;
}

// The process id keeps parallel test runs apart and the counter keeps fixtures of one run apart.
// Process ids come round again, so a folder left under the same name is removed first.
std::filesystem::path FreshFolder() {
    static std::atomic<int> counter{0};
    auto folder = std::filesystem::temp_directory_path() /
                  ("raft-items-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder;
}
}  // namespace

InventoryFixture::InventoryFixture(int slots, int hotbarButtons, std::vector<TestItem> items) {
    dataFolder = FreshFolder();
    // Set before any component exists, so whatever they store through the data folder lands in the
    // fresh one.
    SetDataFolderOverride(dataFolder);
    UI_Inventory::ResetSharedState();
    // These flags are static and outlive a scene, so a value left by an earlier test would
    // otherwise carry over.
    UI_Slot::IsCleared = UI_Slot::IsSelected = false;
    ItemLinks::Clear();
    // A null template counts as not carrying the tool, because the pointer is tested before it is
    // used.
    ItemLinks::carriesConstructionTool = [](const GameObject* t) { return t && t->GetComponent<TestConstructionTool>(); };
    EquipmentController::isFirstEquiped = true;
    EquipmentController::onFirstEquip = nullptr;

    // Templates live under an inactive holder, as stored templates do: nothing on them wakes.
    catalogue = GameObject::Create("Catalogue");
    catalogue->SetActive(false);
    std::vector<UI_Item*> templates;
    for (size_t i = 0; i < items.size(); ++i) {
        const TestItem& s = items[i];
        GameObject* t = GameObject::Create(s.name, catalogue->transform());
        auto* item = t->AddComponent<UI_Item>();
        // The id is the list position, which makes the order of DefaultItems part of its meaning.
        item->itemID = static_cast<int>(i);
        item->name = s.name;
        item->desc = s.name + " description";
        item->itemPreview = "icon_" + s.name;
        item->itemCat = s.cat;
        item->maxStack = s.maxStack;
        item->itemWeight = s.weight;
        item->hasDurability = s.durable;
        item->itemDurability = s.durability;
        item->useDurability = s.useDurability;
        item->statsToEditOnConsume = s.stats;
        item->destroyOnUse = s.destroyOnUse;
        if (s.tool) t->AddComponent<TestTool>();
        if (s.hammer) t->AddComponent<TestConstructionTool>();
        templates.push_back(item);
    }

    player = GameObject::Create("Player");
    attributes = player->AddComponent<AttributeController>();
    // Coins differs from the rest: it starts at 0, is not marked isMax and is the one with
    // checkEnough.
    attributes->SetAttributes({Attr("Health", 100, true, false), Attr("FoodSatiety", 100, true, false),
                               Attr("WaterSatiety", 100, true, false), Attr("Coins", 0, false, true),
                               Attr("AirSupply", 100, true, false)});
    player->AddComponent<AudioSource>();
    equipment = player->AddComponent<EquipmentController>();

    // The root is built inactive so that every field is in place when it wakes.
    root = GameObject::Create("Tidewell");
    root->SetActive(false);
    list = root->AddComponent<UI_ItemsList>();
    // Keeps the templates in id order, so position and id agree in allItems too.
    for (UI_Item* t : templates) list->allItems.emplace_back(t);
    root->AddComponent<UI_ItemActivate>();
    root->AddComponent<UI_EventManager>();
    root->AddComponent<AudioSource>();

    panel = GameObject::Create("InventoryPanel", root->transform());
    GameObject* grid = GameObject::Create("SlotsGrid", panel->transform());
    slotHolder = grid->transform();
    // Image, Text and Frame are in place before UI_Slot is added to the object.
    for (int i = 0; i < slots; ++i) SlotObject("Slot", slotHolder, true)->AddComponent<UI_Slot>();

    GameObject* bar = GameObject::Create("Hotbar", root->transform());
    for (int i = 0; i < hotbarButtons; ++i) SlotObject("HotbarSlot", bar->transform(), false)->AddComponent<UI_HotbarSlot>();
    hotbar = root->AddComponent<UI_Hotbar>();
    hotbar->slotsHolder = bar->transform();
    hotbar->defaultEmpty = "empty_button";

    inventory = root->AddComponent<UI_Inventory>();
    inventory->player = player;
    inventory->inventory = panel;
    inventory->slotGOHolder = slotHolder;
    inventory->defaultEmpty = "empty_slot";
    inventory->takeImage = "take";
    inventory->useImage = "use";

    GameObject* preview = GameObject::Create("Preview", root->transform());
    inventory->previewPanel = preview;
    inventory->itemName = GameObject::Create("Name", preview->transform())->AddComponent<Text>();
    inventory->itemPreview = GameObject::Create("Desc", preview->transform())->AddComponent<Text>();
    inventory->itemIcon = GameObject::Create("Icon", preview->transform())->AddComponent<Image>();
    inventory->durBar = GameObject::Create("DurBar", preview->transform())->AddComponent<Image>();
    GameObject* use = GameObject::Create("Use", preview->transform());
    GameObject::Create("Label", use->transform())->AddComponent<Text>();
    inventory->ecButton = use;
    inventory->dropButton = GameObject::Create("Drop", preview->transform());
    inventory->dropallButton = GameObject::Create("DropAll", preview->transform());

    unit = player->AddComponent<Unit>();
    root->SetActive(true);
    StepFrames(1);
}

// The scene goes while the folder override still holds, so anything written during the reset stays
// in the test folder. The folder is removed last, with an error code, because a file error thrown
// from a destructor would end the program.
InventoryFixture::~InventoryFixture() {
    ItemLinks::Clear();
    EquipmentController::onFirstEquip = nullptr;
    UI_Inventory::ResetSharedState();
    engine::Runtime::Get().Reset();
    SetDataFolderOverride({});
    std::error_code ignored;
    std::filesystem::remove_all(dataFolder, ignored);
}

// Writes to the slot model and asks for no redraw, so a test that reads drawn text calls
// UpdateInventoryUI first. No stack limit is passed along either, so the caller picks a fitting
// count.
void InventoryFixture::Put(int slot, int id, int count, float durability) {
    inventory->Slots().Set(slot, id, count, durability);
}

int InventoryFixture::Id(int slot) const {
    const UI_Item* item = inventory->allSlots(slot);
    return item ? item->itemID : -1;
}

int InventoryFixture::Count(int slot) const { return inventory->allSlotsStack(slot); }

// Returns what was last drawn, not what the model holds. The slot must exist, as the lookups are
// chained.
std::string InventoryFixture::SlotText(int slot) const {
    return Slot(slot)->transform()->Find("Text")->gameObject()->GetComponent<Text>()->text;
}

std::string InventoryFixture::SlotSprite(int slot) const {
    return Slot(slot)->transform()->Find("Image")->gameObject()->GetComponent<Image>()->sprite;
}

// Only makes the scene object; the inventory is not told about it here.
GameObject* InventoryFixture::AddSlotObject() {
    GameObject* slot = SlotObject("Slot", slotHolder, true);
    slot->AddComponent<UI_Slot>();
    return slot;
}

// The name must be one of the five given to SetAttributes in the constructor.
float InventoryFixture::Attribute(const char* name) const { return attributes->GetAttribute(name)->Value(); }

}  // namespace items_test
