#pragma once
// A crafting station (the fireplace, the oven, the rain catcher): a placed container whose slots
// are the output of its own crafting tab. When it is really placed (not while it is the hammer's
// preview) it makes its own copies of its kind's output panel and tab, registers the tab's queue
// (one item at a time, delivered into its slots) and, for a fireplace or oven, shows its fire
// indicator (child 2) while cooking.
//
// Opened with the action button, it opens the crafting panel on its own tab beside its output
// panel; closed, the panel returns to the first tab. Taken down, it gives the inventory what
// its slots hold and the ingredients of a craft still running, and takes its queue, tab and
// panels off the registry, so no later craft is delivered to it.
#include <string>

#include "crafting/UI_CraftingTab.h"
#include "items/UI_Container.h"
#include "items/UI_ContainerSlot.h"
#include "items/UI_Inventory.h"
#include "items/UI_ItemsList.h"

class UI_Crafting;
class UI_CraftItemsHolder;
class UI_CraftInfo;

class UI_CraftBuildingContainer : public UI_Container {
public:
    static constexpr float kCheckDelay = 0.2f;   // as the fire: the preview is known by then

    engine::Ref<UI_CraftingTab> craftingTab;   // the kind's tab button; the station's copy once set up
    engine::Ref<UI_ItemsList> itemList;
    engine::Ref<UI_Inventory> inv;
    std::string stationKind;                   // "Fireplace" or "Raincoast": finds the kind's tab and panel

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    bool IsPlainContainer() const override { return false; }
    void ToggleContainer(bool status, bool invToggle) override;
    // Stores one unit in the first slot that is empty or holds `id` below its maxStack; false
    // when there is no room.
    bool PickupItem(int id) override;

    // Makes the copies and registers the tab; runs once.
    void Setup();
    bool IsSetUp() const { return setUp_; }
    UI_CraftItemsHolder* Group() const;
    UI_CraftInfo* Info() const;

private:
    engine::Routine CheckPreview();
    void OnConstruct(engine::Component* sender, const std::any& param);
    UI_Crafting* Registry() const;
    bool setUp_ = false;
    engine::Ref<engine::GameObject> tabPanel_;   // the copy of the kind's tab panel
};

// One output slot of a station: a container slot whose container is the station.
class UI_CraftBuildingContainerSlot : public UI_ContainerSlot {};
