#pragma once
// A round HUD bar: an image with a radial fill whose fill amount follows an attribute.
#include <string>

#include "engine/core/Component.h"
#include "engine/ui/Image.h"
#include "player/hud/IBar.h"

class CircleBar : public engine::Component, public IBar {
public:
    std::string attributeWatch;         // the attribute followed
    engine::Ref<engine::Image> image;   // the image with the radial fill
    // The value that fills the bar completely; the player's attributes run from 0 to 100.
    float maxValue = 100.0f;

    const std::string& AttributeWatch() const override { return attributeWatch; }
    // Sets the image's fill amount to currentValue / maxValue, limited to [0, 1]. Does nothing
    // when the image is missing.
    void Handler(const std::string& attributeName, float currentValue) override;
};
