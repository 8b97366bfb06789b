/*
 * Writes values straight into four images and a text, either all five at once or one picked by
 * name. Both routes share Fill, which skips a missing image and leaves the limiting to
 * BarFraction. Coins are not scaled; they go through FloatText.
 */
#include "player/hud/BarsController.h"

#include <charconv>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "player/AttributeNames.h"
#include "player/hud/IBar.h"

namespace {

constexpr float kScale = 100.0f;

void Fill(const engine::Ref<engine::Image>& bar, float value) {
    if (engine::Image* image = bar.get())
        image->set_fillAmount(BarFraction(value, kScale));
}

}  // namespace

std::string BarsController::FloatText(float value) {
    char buffer[64];
    auto [end, error] = std::to_chars(buffer, buffer + sizeof(buffer), value);
    if (error != std::errc())
        return "0";
    // to_chars writes no terminating zero, so the length has to come from end.
    return std::string(buffer, end);
}

void BarsController::OnPointsChange(float hp, float wp, float fp, float ap, float cn) {
    Fill(_hpBar, hp);
    Fill(_waterBar, wp);
    Fill(_foodBar, fp);
    Fill(_swimBar, ap);
    if (engine::Image* swim = _swimBar.get()) {
        // Either ancestor may be absent, so each step up is checked. At 99 the gauge is shown, at
        // 99.5 it is hidden.
        engine::Transform* parent = swim->transform()->parent();
        if (engine::Transform* gauge = parent ? parent->parent() : nullptr)
            gauge->gameObject()->SetActive(ap <= 99.0f);
    }
    if (engine::Text* coins = _coins.get())
        coins->text = FloatText(cn);
}

void BarsController::OnPointChange(const std::string& name, float value) {
    if (name == AttributeNames::Health)
        return Fill(_hpBar, value);
    if (name == AttributeNames::WaterSatiety)
        return Fill(_waterBar, value);
    if (name == AttributeNames::FoodSatiety)
        return Fill(_foodBar, value);
    if (name != AttributeNames::Coins)
        return;
    if (engine::Text* coins = _coins.get())
        coins->text = FloatText(value);
}
