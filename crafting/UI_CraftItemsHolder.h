#pragma once
// One crafting group (a tab's content): the parent of its recipe entries, the template an entry
// is made from, the tab's craft state, and for stations the fire shown while the tab's queue
// crafts. Shown, it makes the preview panel follow this tab and selects its first recipe.
#include <any>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "items/UI_Item.h"

class UI_CraftInfo;

class UI_CraftItemsHolder : public engine::Component {
public:
    engine::Ref<engine::GameObject> content;       // parent of the entries
    engine::Ref<engine::GameObject> craftItemUI;   // template of an entry (carries UI_CraftItemUI)
    engine::Ref<UI_CraftInfo> Info;                // on the same object
    engine::Ref<engine::GameObject> fire;          // stations: shown while crafting
    bool IsBase = false;                           // its recipes count as always craftable

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

    // Makes an entry for `item` under content and sets it up; returns the entry's object.
    engine::GameObject* AddItem(UI_Item* item);
    // Reads Info again from this object.
    void Setup();
    engine::GameObject* Content() const { return content.get(); }
    // Stores the indicator and follows "CRAFT_CHANGEPROGRESS" for this tab.
    void SetFire(engine::GameObject* indicator);
    // "CRAFT_CHANGEPROGRESS": shows the fire exactly while this tab's queue crafts.
    void InProgress(engine::Component* sender, const std::any& response);

private:
    bool subscribed_ = false;
};
