/*
 * Looks the id up in the catalogue on the same object and activates the recipe entry its blueprint
 * names.
 */
#include "items/UI_ItemActivate.h"

#include "items/UI_ItemsList.h"

void UI_ItemActivate::ActivateItem(int id, std::string_view, int) {
    auto* list = GetComponent<UI_ItemsList>();
    UI_Item* item = list ? list->Get(id) : nullptr;
    if (!item || !item->isBlueprint) return;
    if (engine::GameObject* entry = item->blueprintUnlock.get()) entry->SetActive(true);
}
