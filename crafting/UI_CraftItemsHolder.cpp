/*
 * Builds a tab's recipe entries and reacts when the tab is shown or its queue runs. On enable it
 * gives the preview panel this tab's craft state and then clicks the first active entry. For
 * stations, the event posted by UI_Crafting::InProgress switches the fire object.
 */
#include "crafting/UI_CraftItemsHolder.h"

#include "crafting/ItemPreviewController.h"
#include "crafting/QueueEditorSetup.h"
#include "crafting/UI_CraftInfo.h"
#include "crafting/UI_CraftItemUI.h"
#include "engine/core/Find.h"
#include "engine/core/Prefab.h"
#include "framework/events/EventManagerGameObjectExtension.h"
#include "framework/events/EventNames.h"

using namespace engine;

void UI_CraftItemsHolder::Awake() { Setup(); }

void UI_CraftItemsHolder::Setup() {
    if (auto* info = GetComponent<UI_CraftInfo>()) Info = info;
}

void UI_CraftItemsHolder::OnEnable() {
    GameObject* parent = content.get() ? content.get() : gameObject();
    if (parent->transform()->childCount() == 0) return;
    ItemPreviewController* controller = FindObjectOfType<ItemPreviewController>(true);
    if (controller) controller->SetCurrentInfo(Info.get());
    for (int i = 0; i < parent->transform()->childCount(); ++i) {
        GameObject* child = parent->transform()->GetChild(i)->gameObject();
        // UI_Crafting leaves entries that have a blueprint inactive at first, so the first child
        // is not necessarily the one to select.
        if (!child->activeSelf()) continue;
        if (auto* entry = child->GetComponent<UI_CraftItemUI>()) {
            entry->ClickHandle();
            break;
        }
    }
}

void UI_CraftItemsHolder::OnDestroy() {
    if (subscribed_) Unsubscribe(this, GameEvents::CRAFT_CHANGEPROGRESS, &UI_CraftItemsHolder::InProgress);
}

GameObject* UI_CraftItemsHolder::AddItem(UI_Item* item) {
    GameObject* parent = content.get() ? content.get() : gameObject();
    GameObject* original = craftItemUI.get();
    if (!original || !item) return nullptr;
    GameObject* entryObject = Instantiate(original, parent->transform());
    entryObject->set_name(item->name);
    entryObject->SetActive(true);
    if (auto* entry = entryObject->GetComponent<UI_CraftItemUI>()) entry->SetupCraftedUI(item, this);
    return entryObject;
}

void UI_CraftItemsHolder::SetFire(GameObject* indicator) {
    fire = indicator;
    // Subscribes once even if the indicator is replaced later, and OnDestroy uses the same flag to
    // know whether there is anything to undo.
    if (!subscribed_) Subscribe(this, GameEvents::CRAFT_CHANGEPROGRESS, &UI_CraftItemsHolder::InProgress);
    subscribed_ = true;
}

void UI_CraftItemsHolder::InProgress(Component*, const std::any& response) {
    const auto* r = std::any_cast<queueInProgressResponse>(&response);
    // Events for other tabs arrive here too, so only the holder whose own Info is the receiver
    // reacts. The last test is needed because two null references would compare equal.
    if (!r || r->receiver.get() != Info.get() || !Info.get()) return;
    if (GameObject* f = fire.get()) f->SetActive(r->isInProgress);
}
