/*
 * Saves and restores the inventory and hotbar as two separate enciphered texts. Saving reads the
 * live slots and hotbar buttons, builds the tagged text and stores it enciphered. Loading goes the
 * other way through ReadText, and nothing is replaced until the parser has accepted the whole
 * text. The inventory has to be loaded before the hotbar, because hotbar links are rebuilt by
 * searching the inventory slots for each saved item. Awake must have run first, since it fetches
 * the components the other methods work on.
 */
#include "items/UI_SaveSystem.h"

#include <algorithm>

#include "engine/core/Find.h"
#include "engine/core/Prefab.h"
#include "engine/log/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/GUI.h"
#include "items/USecurity.h"
#include "items/UI_Container.h"
#include "items/UI_Hotbar.h"
#include "items/UI_HotbarSlot.h"
#include "items/UI_Inventory.h"
#include "items/UI_ItemsList.h"
#include "items/UI_Slot.h"

using namespace engine;

void UI_SaveSystem::Awake() {
    inv = GetComponent<UI_Inventory>();
    itemsList = GetComponent<UI_ItemsList>();
    htbar = GetComponent<UI_Hotbar>();
    containers.clear();
    for (UI_Container* c : FindObjectsOfType<UI_Container>()) containers.emplace_back(c->gameObject());
    encryptPassword = PlayerPrefs::GetString(kPassPhraseKey, encryptPassword);
    CreateSlots();
}

void UI_SaveSystem::CreateSlots() {
    GameObject* slotTemplate = inventorySlot.get();
    Transform* holder = slotsHolder.get();
    if (!slotTemplate || !holder) return;
    for (int i = 0; i < slotCount; ++i) {
        GameObject* copy = Instantiate(slotTemplate, holder);
        if (!copy) return;
        copy->set_name("Slot");
        copy->SetActive(true);
    }
}

void UI_SaveSystem::OnGUI() {
    if (!testGUI) return;
    if (GUI::Button({140, 2, 150, 26}, "Save Inventory")) SaveInventory();
    // The hotbar is tried only when the inventory loaded; after a refused inventory the present
    // links stay.
    if (GUI::Button({296, 2, 150, 26}, "Load Inventory") && LoadInventory()) LoadHotbar();
}

InventorySaveText::MaxStackOf UI_SaveSystem::MaxStack() const {
    // The catalogue is looked up at each call through the captured reference, so if it is gone
    // every id gives 0.
    return [list = itemsList](int id) {
        const UI_ItemsList* l = list.get();
        const UI_Item* item = l ? l->Get(id) : nullptr;
        // An id without a template gives 0, while a known one gives at least 1: a maxStack of 0
        // counts as 1, and 64 stays 64.
        return item ? std::max(item->maxStack, 1) : 0;
    };
}

std::string UI_SaveSystem::InventoryText() const {
    std::vector<InventorySlot> slots;
    if (const UI_Inventory* i = inv.get())
        for (int s = 0; s < i->SlotCount(); ++s) slots.push_back(i->Slots().At(s));
    return InventorySaveText::Inventory(UI_Inventory::currentVersion, forceVer, slots);
}

std::string UI_SaveSystem::HotbarText() const {
    std::vector<InventorySlot> entries;
    const UI_Hotbar* bar = htbar.get();
    const UI_Inventory* i = inv.get();
    for (int b = 0; bar && b < bar->Count(); ++b) {
        InventorySlot entry;
        const UI_HotbarSlot* button = bar->Button(b);
        const UI_Slot* slot = button ? button->SlotReference.Reference.get() : nullptr;
        // The entry is copied from the inventory slot the button points at, not from the hotbar's
        // own lists. A button without a filled slot keeps the default entry.
        if (slot && i && i->IsFilled(slot->slotID)) entry = i->Slots().At(slot->slotID);
        // Pushed for unlinked buttons too, because the position in the list is the button's
        // number: with only button 2 linked, its entry must still come third.
        entries.push_back(entry);
    }
    return InventorySaveText::Lists(entries, false);
}

void UI_SaveSystem::SaveInventory() {
    PlayerPrefs::SetString(saveName, USecurity::EncryptString(InventoryText(), encryptPassword));
    SaveHotbar();
}

void UI_SaveSystem::SaveHotbar() {
    // The hotbar's own lists follow what the buttons show, so they hold what was saved.
    if (UI_Hotbar* bar = htbar.get()) {
        const UI_Inventory* i = inv.get();
        // The length of hotbarStack bounds the writes to all three lists, so hotbarSlots and
        // hotDurability must be at least as long.
        for (int b = 0; b < bar->Count() && b < static_cast<int>(bar->hotbarStack.size()); ++b) {
            const UI_HotbarSlot* button = bar->Button(b);
            const UI_Slot* slot = button ? button->SlotReference.Reference.get() : nullptr;
            const bool linked = slot && i && i->IsFilled(slot->slotID);
            bar->hotbarSlots[static_cast<size_t>(b)] = linked ? i->allSlots(slot->slotID) : nullptr;
            bar->hotbarStack[static_cast<size_t>(b)] = linked ? i->allSlotsStack(slot->slotID) : 0;
            bar->hotDurability[static_cast<size_t>(b)] = linked ? i->allDur(slot->slotID) : 0.0f;
        }
    }
    PlayerPrefs::SetString(saveName + ".htb", USecurity::EncryptString(HotbarText(), encryptPassword));
}

std::optional<std::string> UI_SaveSystem::ReadText(const std::string& key, const char* what) const {
    if (!PlayerPrefs::HasKey(key)) {
        Log::Error(std::string("UI_SaveSystem: no saved ") + what + " to load");
        return std::nullopt;
    }
    std::string why;
    // The reason for a failure goes only to the log; the caller gets an empty result, just as for
    // a missing key.
    auto text = USecurity::DecryptString(PlayerPrefs::GetString(key), encryptPassword, &why);
    if (!text) Log::Error(std::string("UI_SaveSystem: the saved ") + what + " was refused: " + why);
    return text;
}

bool UI_SaveSystem::LoadInventory() {
    auto text = ReadText(saveName, "inventory");
    if (!text) return false;
    std::string why;
    auto header = InventorySaveText::ReadHeader(*text, &why);
    if (!header) {
        Log::Error("UI_SaveSystem: the saved inventory was refused: " + why);
        return false;
    }
    // Tested before the version, so a text written as forced loads even when its version differs.
    if (header->forced) {
        Log::Info("Save file's version is forced!");
    } else if (header->version != UI_Inventory::currentVersion) {
        Log::Error("Save version is incompatible!");
        return false;
    }
    auto section = [&](const char* start, const char* end) {
        // A section that is not found becomes an empty string, and ReadLists then decides whether
        // that is acceptable.
        return USecurity::ExtractBetween(*text, start, end).value_or(std::string());
    };
    return LoadItems(section("[items]", "[/items]"), section("[stack]", "[/stack]"), section("[dur]", "[/dur]"));
}

bool UI_SaveSystem::LoadItems(const std::string& itemsString, const std::string& stackString,
                              const std::string& durString) {
    UI_Inventory* i = inv.get();
    if (!i) return false;
    std::string why;
    // Parses into a separate list, so returning on an error below leaves every slot as it was. The
    // loop after it reads one entry per inventory slot.
    auto slots = InventorySaveText::ReadLists(itemsString, stackString, durString, i->SlotCount(), MaxStack(), &why);
    if (!slots) {
        Log::Error("UI_SaveSystem: the saved inventory was refused: " + why);
        return false;
    }
    for (int s = 0; s < i->SlotCount(); ++s) {
        const InventorySlot& loaded = (*slots)[static_cast<size_t>(s)];
        // A slot whose tool is in the hand and now holds something else puts the tool away, so
        // the hand never holds what the inventory no longer has.
        UI_Slot* view = i->SlotAt(s);
        // Has to come before Set, while ItemIn still reports the old item. If the same item is
        // loaded into the slot, the tool stays in the hand, even with another count or durability.
        if (view && view->isEquiped && loaded.item != i->Slots().ItemIn(s)) {
            i->ForceUnequip();
            view->isEquiped = false;
        }
        i->Slots().Set(s, loaded.item, loaded.count, loaded.durability);
        // For an unfilled slot the durability is written again after Set, so the loaded value is
        // the last one given to it.
        if (!loaded.Filled()) i->Slots().SetDurability(s, loaded.durability);
    }
    i->UpdateInventoryUI();
    if (UI_Hotbar* bar = htbar.get()) bar->UpdateHotbarUI();
    return true;
}

bool UI_SaveSystem::LoadHotbar() {
    UI_Hotbar* bar = htbar.get();
    UI_Inventory* i = inv.get();
    if (!bar || !i) return false;
    auto text = ReadText(saveName + ".htb", "hotbar");
    if (!text) return false;
    std::string why;
    auto entries = InventorySaveText::ReadListsOf(*text, bar->Count(), MaxStack(), &why);
    if (!entries) {
        Log::Error("UI_SaveSystem: the saved hotbar was refused: " + why);
        return false;
    }
    // Old links are dropped on both sides, slots and buttons, before new ones are made; otherwise
    // a button that is empty in the save would keep its present link. This waits until the text
    // has been parsed, so a refused text leaves the links alone.
    for (int s = 0; s < i->SlotCount(); ++s)
        if (UI_Slot* slot = i->SlotAt(s); slot && slot->hotSlot) slot->ClearHotConnection();
    for (int b = 0; b < bar->Count(); ++b)
        if (UI_HotbarSlot* button = bar->Button(b)) button->SlotReference.Clear();
    // Marks slots already linked in this load, so two buttons with the same item get different
    // slots: if slots 2 and 5 hold item 7, the first button takes slot 2 and the second slot 5.
    std::vector<bool> taken(static_cast<size_t>(i->SlotCount()), false);
    for (int b = 0; b < bar->Count(); ++b) {
        const InventorySlot& entry = (*entries)[static_cast<size_t>(b)];
        if (static_cast<size_t>(b) < bar->hotbarStack.size()) {
            // Filled from the saved entry before a slot is searched for, so the lists show the
            // item even if no inventory slot holds it and the button stays unlinked.
            bar->hotbarSlots[static_cast<size_t>(b)] = entry.Filled() ? i->GetItem(entry.item) : nullptr;
            bar->hotbarStack[static_cast<size_t>(b)] = entry.Filled() ? entry.count : 0;
            bar->hotDurability[static_cast<size_t>(b)] = entry.Filled() ? entry.durability : 0.0f;
        }
        if (!entry.Filled()) continue;
        for (int s = 0; s < i->SlotCount(); ++s) {
            // Only the item id is compared; count and durability may differ from the saved entry.
            if (taken[static_cast<size_t>(s)] || i->Slots().ItemIn(s) != entry.item) continue;
            if (UI_Slot* slot = i->SlotAt(s)) slot->ToHotBar(b);
            taken[static_cast<size_t>(s)] = true;
            break;
        }
    }
    bar->UpdateHotbarUI();
    return true;
}
