#pragma once
// A HUD number: a text written from a pattern in which "{1}" stands for an attribute's value.
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/ui/Text.h"
#include "player/hud/IBar.h"

class TextBar : public engine::Component, public IBar {
public:
    std::string attributeWatch;       // the attribute followed
    engine::Ref<engine::Text> text;   // the text written
    std::string textMasc = "{1}";     // the pattern; every "{1}" becomes the value

    const std::string& AttributeWatch() const override { return attributeWatch; }
    // Writes Format(textMasc, currentValue) into the text. Does nothing when the text is missing.
    void Handler(const std::string& attributeName, float currentValue) override;

    // `textMasc` with every "{1}" replaced by `value` truncated towards zero and written in
    // decimal ("57" for 57.9, "0" for -0.5). Values beyond the range of a 64-bit integer are
    // written as its nearest end, and a value that is not a number as "0".
    static std::string Format(std::string_view textMasc, float value);
};
