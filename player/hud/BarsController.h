#pragma once
// The older bar panel: four round bars (health, water, food, air) and a coin text, set from
// values handed to it rather than by listening to attributes. Values run from 0 to 100.
#include <string>

#include "engine/core/Component.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class BarsController : public engine::Component {
public:
    engine::Ref<engine::Image> _hpBar, _waterBar, _foodBar, _swimBar;
    engine::Ref<engine::Text> _coins;

    // Fills the health, water, food and air bars with hp, wp, fp and ap / 100 each, shows the air
    // bar's grandparent only while ap <= 99 (the air gauge appears while the player is short of
    // air), and writes cn into the coin text. Missing images and texts are skipped.
    void OnPointsChange(float hp, float wp, float fp, float ap, float cn);
    // One value by attribute name: "Health", "WaterSatiety" and "FoodSatiety" fill their bar,
    // "Coins" writes the coin text; any other name changes nothing.
    void OnPointChange(const std::string& name, float value);

    // A float written in the shortest form that reads back as the same number ("12", "12.5").
    static std::string FloatText(float value);
};
