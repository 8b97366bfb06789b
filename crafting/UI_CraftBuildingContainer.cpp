/*
 * Gives a placed station its own copies of a tab button, a tab panel and an output panel, and ties
 * them to a crafting queue. Start leads to Setup by one of two ways: the delayed check, or the
 * construct event for this block. Setup replaces the template references with the copies, so Info
 * and Group return null before it has succeeded. After that, finished crafts arrive through
 * PickupItem, ToggleContainer shows and hides the station's panels, and OnDestroy hands back the
 * contents and removes the copies.
 */
#include "crafting/UI_CraftBuildingContainer.h"

#include "building/JunctionManager.h"
#include "building/construction/ConstructionTool.h"
#include "crafting/UI_CraftInfo.h"
#include "crafting/UI_CraftItemUI.h"
#include "crafting/UI_CraftItemsHolder.h"
#include "crafting/UI_Crafting.h"
#include "crafting/showcraftbutton.h"
#include "engine/core/Find.h"
#include "engine/core/Prefab.h"
#include "engine/log/Log.h"
#include "framework/events/EventManagerGameObjectExtension.h"
#include "framework/events/EventNames.h"
#include "items/PickupButtonHandler.h"

using namespace engine;

// The slots come from the panel copy made in Setup, not from the designer's panel.
void UI_CraftBuildingContainer::Awake() {}

void UI_CraftBuildingContainer::Start() {
    // Listening from the first frame: a preview that the aim hides for a moment is switched off,
    // which ends the wait below, and it must still set up when it is placed.
    Subscribe(this, EventNames::OnBlockConstruct, &UI_CraftBuildingContainer::OnConstruct);
    StartCoroutine(CheckPreview());
}

// If the construction tool holds this very object after the wait, the routine ends without setting
// up and leaves that to OnConstruct. In the other cases, including when there is no tool, the
// station counts as placed and sets up at once.
Routine UI_CraftBuildingContainer::CheckPreview() {
    co_await Wait(kCheckDelay);
    ConstructionTool* tool = FindObjectOfType<ConstructionTool>();
    JunctionManager* held = tool ? tool->Item() : nullptr;
    if (held && held->gameObject() == gameObject()) co_return;
    Setup();
}

void UI_CraftBuildingContainer::OnConstruct(Component* sender, const std::any& param) {
    if (!dynamic_cast<ConstructionTool*>(sender)) return;
    const auto* placed = std::any_cast<JunctionManager*>(&param);
    // The event carries whichever block was placed, so it is compared with this object's own
    // JunctionManager; otherwise placing another block would set up a station that is still a
    // preview.
    if (!placed || !*placed || *placed != GetComponent<JunctionManager>()) return;
    Setup();
}

UI_Crafting* UI_CraftBuildingContainer::Registry() const {
    UI_Inventory* inventory = inv.get();
    return inventory ? inventory->GetComponent<UI_Crafting>() : nullptr;
}

UI_CraftItemsHolder* UI_CraftBuildingContainer::Group() const {
    GameObject* panel = tabPanel_.get();
    return panel ? panel->GetComponent<UI_CraftItemsHolder>() : nullptr;
}

UI_CraftInfo* UI_CraftBuildingContainer::Info() const {
    GameObject* panel = tabPanel_.get();
    return panel ? panel->GetComponent<UI_CraftInfo>() : nullptr;
}

void UI_CraftBuildingContainer::Setup() {
    // Both the delayed check and the construct event can get here. The flag is set only once the
    // registry and the templates are found, so an attempt that returns early has made no copies
    // and a later call can try again.
    if (setUp_) return;
    GameObject* root = GameObject::Find("Tidewell");
    if (root) inv = root->GetComponent<UI_Inventory>();
    UI_Crafting* crafting = Registry();
    if (!crafting) return;
    inventoryGO = root;
    // The kind's designer panels, when the block did not name them.
    if (!craftingTab.get())
        for (UI_CraftingTab* tab : FindObjectsOfType<UI_CraftingTab>(true))
            if (tab->gameObject()->name() == stationKind + "Tab") craftingTab = tab;
    if (!containerUI.get()) containerUI = crafting->FindStationPanel(stationKind + "Slots");
    UI_CraftingTab* tabTemplate = craftingTab.get();
    GameObject* panelTemplate = containerUI.get();
    GameObject* tabPanelTemplate = tabTemplate ? tabTemplate->tab.get() : nullptr;
    if (!tabTemplate || !panelTemplate || !tabPanelTemplate) {
        Log::Warning("The station " + gameObject()->name() + " finds no tab or panel of kind \"" + stationKind + "\"");
        return;
    }
    setUp_ = true;

    // The copy sits beside its template and starts hidden. containerUI then names the copy, so
    // toggling or destroying this station touches its own panel and leaves the template for other
    // stations of the kind.
    GameObject* panel = Instantiate(panelTemplate, panelTemplate->transform()->parent());
    panel->SetActive(false);
    containerUI = panel;
    if (Transform* inner = panel->transform()->GetChild(0)) {
        if (Transform* holder = inner->Find("SlotsHolder")) containerHolder = holder;
        if (Transform* first = inner->GetChild(0))
            if (auto* takeAll = first->gameObject()->GetComponent<PickupButtonHandler>()) {
                takeAll->Container(this);
                takeAll->inv = inv;
            }
    }

    UI_CraftingTab* tabCopy = Instantiate(tabTemplate, tabTemplate->transform()->parent());
    GameObject* tabPanel = Instantiate(tabPanelTemplate, tabPanelTemplate->transform()->parent());
    tabPanel->SetActive(false);
    // Button and panel are copied separately, so the new button has to be pointed at the new
    // panel.
    tabCopy->tab = tabPanel;
    craftingTab = tabCopy;
    tabPanel_ = tabPanel;

    UI_CraftItemsHolder* group = tabPanel->GetComponent<UI_CraftItemsHolder>();
    // With a limit of 1 and this station as the container, UI_Crafting passes each finished item
    // to PickupItem below. The call also adds the tab to allTabs, where ToggleContainer looks for
    // it.
    crafting->AddQueue(tabPanel->GetComponent<UI_CraftInfo>(), 1, this, QueueType::Default);
    if (group) {
        group->IsBase = false;
        const std::string& name = gameObject()->name();
        if (name.find("Fireplace") != std::string::npos || name.find("Oven") != std::string::npos)
            if (Transform* indicator = transform()->GetChild(2)) group->SetFire(indicator->gameObject());
        if (GameObject* content = group->Content())
            for (int i = 0; i < content->transform()->childCount(); ++i)
                if (auto* entry = content->transform()->GetChild(i)->gameObject()->GetComponent<UI_CraftItemUI>()) {
                    // The entries came along with the panel copy. They are tied to the new holder
                    // and listed under it, which is the key RemoveQueue later erases.
                    entry->Tab = group;
                    crafting->AddCraftItemUI(group, {entry});
                }
    }
    if (autoAddSlots || autoAdjustSlots) AdoptSlots();
    UpdateContainerUI();
    itemList = FindObjectOfType<UI_ItemsList>(true);
}

void UI_CraftBuildingContainer::ToggleContainer(bool status, bool) {
    UI_Crafting* crafting = Registry();
    UI_CraftInfo* info = Info();
    if (!crafting || !info) return;
    GameObject* tab = info->gameObject();
    // The position is looked up on each call rather than stored, because removing another station
    // shifts the tabs behind it.
    int index = -1;
    for (size_t i = 0; i < crafting->allTabs.size(); ++i)
        if (crafting->allTabs[i].get() == tab) index = static_cast<int>(i);
    Log::Info("Crafting Tab " + tab->name());
    Log::Info("Count: " + std::to_string(crafting->allTabs.size()));
    // The station's tab shows in the crafting panel, so the panel opens and closes with it.
    showcraftbutton* opener = FindObjectOfType<showcraftbutton>(true);
    UI_CraftingTab* button = craftingTab.get();
    if (status) {
        if (opener && !opener->IsShown()) opener->OnClick();
        if (button) button->ToggleTab(index);
        UI_Inventory::openedContainer = gameObject();
    } else {
        if (button) button->ToggleTab(0);
        if (opener) opener->Close();
        UI_Inventory::openedContainer = nullptr;
    }
    if (GameObject* panel = containerUI.get()) panel->SetActive(status);
    isOpen = status;
}

bool UI_CraftBuildingContainer::PickupItem(int id) {
    UI_Inventory* inventory = inv.get();
    UI_Item* item = inventory ? inventory->GetItem(id) : nullptr;
    if (!item) return false;
    for (size_t i = 0; i < containerSlots.size() && i < stackSlots.size(); ++i) {
        UI_Item* held = containerSlots[i].get();
        // Skips a slot holding another item or a full stack. The first remaining slot wins, so
        // with an empty slot 0 and a partly filled stack of `id` in slot 1, the unit starts a new
        // stack in slot 0.
        if (held && (held->itemID != id || stackSlots[i] >= held->maxStack)) continue;
        if (!held) {
            containerSlots[i] = item;
            stackSlots[i] = 0;
        }
        stackSlots[i] += 1;
        if (item->hasDurability && i < allDur.size()) allDur[i] = item->itemDurability;
        UpdateContainerUI();
        return true;
    }
    return false;
}

// A station taken down (by the axe, a shark or the scene's end) must leave nothing behind that
// would still deliver to it: what its slots hold and what it was cooking go to the player.
void UI_CraftBuildingContainer::OnDestroy() {
    // Before a successful Setup the references may still name the shared templates, which must not
    // be destroyed below.
    if (!setUp_) return;
    UI_Inventory* inventory = inv.get();
    if (inventory)
        for (size_t i = 0; i < containerSlots.size() && i < stackSlots.size(); ++i)
            if (UI_Item* item = containerSlots[i].get()) inventory->PickupItems(item->itemID, stackSlots[i]);
    // Closing and RemoveQueue both reach the tab through Info(), which reads tabPanel_, so they
    // have to run before the copies are destroyed.
    if (UI_Crafting* crafting = Registry()) {
        if (isOpen) ToggleContainer(false, false);
        crafting->RemoveQueue(Info());
    }
    // ToggleContainer returns early when there is no registry, so the shared reference to this
    // object is cleared here as well.
    if (UI_Inventory::openedContainer.get() == gameObject()) UI_Inventory::openedContainer = nullptr;
    if (GameObject* panel = containerUI.get()) Destroy(panel);
    if (UI_CraftingTab* tab = craftingTab.get()) Destroy(tab->gameObject());
    if (GameObject* panel = tabPanel_.get()) Destroy(panel);
}
