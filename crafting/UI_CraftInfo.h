#pragma once
// The state of one crafting tab's current craft (UI_CraftInfo, on each tab panel). The preview
// panel reads it every frame to choose its button's label; the tab's queue writes the remaining
// time into it and marks it Done on delivery.
//
//   Clear -> InProgress (Begin, when CRAFT is pressed) -> Update (each new time text; the preview
//   panel turns it back to InProgress once redrawn) -> Done (delivered, or waiting for room)
//   -> Clear (collected or reset).
#include <string>

#include "engine/core/Component.h"

class UI_CraftItemUI;

enum class CraftInfoType { Main = 0, Building = 1 };
enum class CraftInfoState { Clear = 0, InProgress = 1, Update = 2, Done = 3 };

class UI_CraftInfo : public engine::Component {
public:
    CraftInfoType Type = CraftInfoType::Main;   // Building: a finished craft waits for GRAB
    std::string progressText;                   // remaining time, "mm:ss"
    CraftInfoState State = CraftInfoState::Clear;
    engine::Ref<UI_CraftItemUI> Item;           // the recipe being crafted

    // Sets the recipe and the state InProgress.
    void Begin(UI_CraftItemUI* item);
    // Stores the text and sets the state Update.
    void SetProgressText(std::string text);
    const std::string& ProgressText() const { return progressText; }
    void Done() { State = CraftInfoState::Done; }
    // Forgets the recipe and the text; state Clear.
    void Clear();
};
