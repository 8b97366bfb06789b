#pragma once
// The enciphered inventory save, on the inventory root "Tidewell": the inventory's and the
// hotbar's lists as tagged text (InventorySaveText), enciphered (USecurity) into two preference
// strings, saveName and saveName + ".htb". The player's own save goes through the player record;
// this one is reached only from the developer test bar, shown while testGUI is set (--dev).
//
// When created it also makes the inventory's slot objects: slotCount copies of inventorySlot
// under slotsHolder (the inventory's slotGOHolder), each activated. It must be created before
// the inventory on the same object adopts its slots; content adds it first.
//
// The pass phrase is a setting: the preference key kPassPhraseKey, read when created, with the
// built-in phrase as its default so that texts written with it still open. It is never logged
// or shown.
//
// A load is all or nothing: the text is deciphered, checked and parsed into a fresh list, and the
// lists are replaced only when every check passed. A missing key, a text that does not decipher
// or a tagged text that does not match the slots (see InventorySaveText) is refused with one
// error line in the log and leaves inventory and hotbar as they were. A text whose version
// differs from UI_Inventory::currentVersion is refused with "Save version is incompatible!"
// unless it was written forced, which loads with "Save file's version is forced!".
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "items/InventorySaveText.h"

class UI_Inventory;
class UI_ItemsList;
class UI_Hotbar;

class UI_SaveSystem : public engine::Component {
public:
    static constexpr const char* kDefaultPassPhrase = "KelpRiverHarbor9Mango_Qx71_Dune_Wobble_Zed";
    static constexpr const char* kPassPhraseKey = "UI_SavePassPhrase";

    bool testGUI = false;
    std::string encryptPassword = kDefaultPassPhrase;
    std::string saveName = "UI_Save";
    bool forceVer = false;
    engine::Ref<UI_Inventory> inv;
    engine::Ref<UI_ItemsList> itemsList;
    engine::Ref<UI_Hotbar> htbar;
    std::vector<engine::Ref<engine::GameObject>> containers;   // gathered when created; not consulted
    engine::Ref<engine::GameObject> inventorySlot;             // slot template
    engine::Ref<engine::Transform> slotsHolder;
    int slotCount = 0;                                         // slot objects made when created

    // Takes the inventory, catalogue and hotbar, gathers the containers, reads the pass phrase
    // setting and creates the slots.
    void Awake() override;
    // The test bar: "Save Inventory" and "Load Inventory" in a row (loading restores the hotbar
    // too).
    void OnGUI() override;

    // Writes the inventory text under saveName, then the hotbar text.
    void SaveInventory();
    // Reads the inventory text back; true when the lists were replaced.
    bool LoadInventory();
    void SaveHotbar();
    // Reads the hotbar text back and links each button to the first inventory slot holding its
    // item; true when read.
    bool LoadHotbar();
    // Replaces the inventory's lists from the three sections; false (nothing changed) when they
    // do not match the slots.
    bool LoadItems(const std::string& itemsString, const std::string& stackString, const std::string& durString);
    // Makes slotCount slot objects under slotsHolder.
    void CreateSlots();

    // The inventory text of the current slots (what SaveInventory enciphers).
    std::string InventoryText() const;
    std::string HotbarText() const;

private:
    InventorySaveText::MaxStackOf MaxStack() const;
    // The plain text under `key`, or nothing (logged) when missing or not decipherable.
    std::optional<std::string> ReadText(const std::string& key, const char* what) const;
};
