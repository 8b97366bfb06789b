#include "content/hud/Hud.h"

#include "content/ui/UiParts.h"

#include <string>
#include <string_view>

#include "content/hud/HudSprites.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Ui.h"
#include "player/AttributeController.h"
#include "player/AttributeNames.h"
#include "player/hud/CircleBar.h"
#include "player/hud/HealthBarController.h"
#include "player/hud/MYBarsController.h"
#include "player/hud/TextBar.h"

using namespace engine;

namespace content {
namespace {

constexpr float kMargin = 24.0f;       // distance of the HUD from the screen's edges
constexpr float kBarSize = 84.0f;      // diameter of a round bar
constexpr float kBarGap = 14.0f;
constexpr float kIconSize = 44.0f;     // icon inside a round bar

// HUD images never catch the pointer: taps go through them to the game view and the controls.

struct RoundBar {
    const char* object;
    std::string_view attribute;
    const char* icon;
    Vector4 color;
};

// A round bar: a dark disc, a faint track, the coloured ring that empties anticlockwise from the
// top as the value drops, and the icon in the middle.
void BuildRoundBar(Transform* parent, const RoundBar& kind, float x) {
    GameObject* bar = UiObject(kind.object, parent, {0, 0}, {0, 0}, {kBarSize, kBarSize}, {x, kMargin});
    AddImage(bar, kHudDiscSprite, {0.04f, 0.07f, 0.09f, 0.5f});
    AddImage(FillParent("Track", bar->transform()), kHudRingSprite, {1, 1, 1, 0.2f});
    Image* fill = AddImage(FillParent("Fill", bar->transform()), kHudRingSprite, kind.color);
    fill->type = ImageType::Filled;
    fill->fillMethod = FillMethod::Radial360;
    fill->fillOrigin = 2;
    fill->fillClockwise = true;
    fill->set_fillAmount(1.0f);
    AddImage(UiObject("Icon", bar->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {kIconSize, kIconSize}, {0, 0}), kind.icon,
             {1, 1, 1, 1});

    auto* circle = bar->AddComponent<CircleBar>();
    circle->attributeWatch = std::string(kind.attribute);
    circle->image = fill;
    if (kind.attribute == AttributeNames::Health)
        bar->AddComponent<HealthBarController>();
}

void BuildCoins(Transform* parent) {
    const Vector2 size{180, 52};
    GameObject* coins = UiObject(kHudCoins, parent, {1, 1}, {1, 1}, size, {-kMargin, -kMargin});
    AddImage(coins, "", {0.04f, 0.07f, 0.09f, 0.45f});
    AddImage(UiObject("Icon", coins->transform(), {0, 0.5f}, {0, 0.5f}, {40, 40}, {8, 0}), kHudCoinSprite, {1, 1, 1, 1});
    GameObject* value = UiObject("Value", coins->transform(), {0, 0.5f}, {0, 0.5f}, {size.x - 60, size.y}, {56, 0});
    Text* text = AddText(value, "0", 28, TextAnchor::MiddleLeft, {1.0f, 0.93f, 0.62f, 1});

    auto* bar = value->AddComponent<TextBar>();
    bar->attributeWatch = std::string(AttributeNames::Coins);
    bar->text = text;
    bar->textMasc = "{1}";
}

}  // namespace

GameObject* BuildHud(Transform* canvas, AttributeController* watched) {
    if (!canvas)
        return nullptr;
    RegisterHudSprites();
    GameObject* root = FillParent(kHudObject, canvas);

    const RoundBar bars[] = {
        {kHudHealthBar, AttributeNames::Health, kHudHeartSprite, {0.9f, 0.24f, 0.24f, 1}},
        {kHudFoodBar, AttributeNames::FoodSatiety, kHudFoodSprite, {0.96f, 0.64f, 0.18f, 1}},
        {kHudWaterBar, AttributeNames::WaterSatiety, kHudWaterSprite, {0.24f, 0.62f, 0.98f, 1}},
    };
    float x = kMargin;
    for (const RoundBar& bar : bars) {
        BuildRoundBar(root->transform(), bar, x);
        x += kBarSize + kBarGap;
    }
    BuildCoins(root->transform());

    // The bars are shown the current values as they are subscribed: the player's coins may not
    // change for a long while, and a counter that stays blank (or wrong) until then tells the
    // player nothing.
    auto* controller = root->AddComponent<MYBarsController>();
    controller->controllerToWatch = watched;
    controller->noticeOnSubscribe = true;
    return root;
}

Image* BuildHurtFlash(Transform* canvas) {
    if (!canvas)
        return nullptr;
    // A deep red rather than a pure one: at the flash's peak alpha of one half the view stays
    // readable while the colour still says "damage".
    return AddImage(FillParent(kHurtFlash, canvas), "", {0.8f, 0.02f, 0.02f, 0.0f});
}

}  // namespace content
