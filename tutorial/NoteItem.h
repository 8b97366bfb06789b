#pragma once
// One entry of the diary's note list: a short preview that, tapped, shows the whole note in the
// diary and is marked as the chosen entry.
#include <string>

#include "engine/core/Component.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class DairyController;

class NoteItem : public engine::Component {
public:
    int id = 0;   // not set by any operation
    std::string description;
    std::string defaultSprite, chooseSprite;
    engine::Ref<engine::Image> image;
    engine::Ref<engine::Text> shortText;
    engine::Ref<DairyController> dairyController;

    // Finds the diary and shows the default picture.
    void Awake() override;
    void SetData(int id, const std::string& text);
    void OnNoteItem();
    void SetDefaultSprite();
};
