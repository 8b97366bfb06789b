#pragma once
// A straight HUD bar: a scrollbar whose handle length follows an attribute.
#include <string>

#include "engine/core/Component.h"
#include "engine/ui/Scrollbar.h"
#include "player/hud/IBar.h"

class LineBar : public engine::Component, public IBar {
public:
    std::string attributeWatch;                 // the attribute followed
    engine::Ref<engine::Scrollbar> scrollbar;   // its handle length shows the value
    // The value that fills the bar completely; the player's attributes run from 0 to 100.
    float maxValue = 100.0f;

    const std::string& AttributeWatch() const override { return attributeWatch; }
    // Sets the scrollbar's size to currentValue / maxValue, limited to [0, 1]. Does nothing when
    // the scrollbar is missing.
    void Handler(const std::string& attributeName, float currentValue) override;
};
