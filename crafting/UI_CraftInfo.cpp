/*
 * Moves a tab's craft state along; Begin leaves progressText as it was, while Clear drops both
 * recipe and text.
 */
#include "crafting/UI_CraftInfo.h"

#include "crafting/UI_CraftItemUI.h"

void UI_CraftInfo::Begin(UI_CraftItemUI* item) {
    Item = item;
    State = CraftInfoState::InProgress;
}

void UI_CraftInfo::SetProgressText(std::string text) {
    progressText = std::move(text);
    State = CraftInfoState::Update;
}

void UI_CraftInfo::Clear() {
    Item = nullptr;
    State = CraftInfoState::Clear;
    progressText.clear();
}
