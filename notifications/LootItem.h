#pragma once
// One line of loot inside a notification panel: the item's picture and "<count>x <name>". The
// panel copies a designer-made template per line; the line's animator slides it in and out.
#include <string>

#include "engine/core/Component.h"
#include "engine/animation/Animator.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class LootItem : public engine::Component {
public:
    // Seconds between the hide trigger and the line's object going away (its hide animation).
    static constexpr float kHideSeconds = 1.0f;

    engine::Ref<engine::Image> lootItemImage;   // designer-set
    engine::Ref<engine::Text> lootItemText;     // designer-set
    engine::Ref<engine::Animator> animatorController;

    void Awake() override;

    // Sets the picture (a sprite name) and the text; missing parts are skipped.
    void SetData(const std::string& image, const std::string& text);
    // Fires the animation trigger "show".
    void LoopItemShow();
    // Fires the animation trigger "hide" and destroys the line's object a second later.
    void LoopItemHide();
};
