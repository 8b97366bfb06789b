// The HUD as the game builds it: where it draws on a 1280 x 720 screen, what it shows of the
// player's attributes, and the icons painted for it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/hud/Hud.h"
#include "content/hud/HudSprites.h"
#include "content/player/AttributeAssets.h"
#include "content/player/PlayerSurvival.h"
#include "engine/core/Application.h"
#include "engine/log/Log.h"
#include "engine/ui/Ui.h"
#include "player/AttributeController.h"
#include "tests/support/SceneFixture.h"

using namespace engine;
using testing_support::SceneFixture;

namespace {

// The base screen size; the corner regions in the tests are measured from it.
constexpr float kWidth = 1280, kHeight = 720;

class HudScene : public SceneFixture {
public:
    HudScene() {
        // Set before the canvas exists, so a test starts from the base size whatever ran before
        // it.
        Screen::SetSize(int(kWidth), int(kHeight));
        GameObject* canvasObject = Create("Canvas");
        canvasObject->AddComponent<RectTransform>();
        canvasObject->AddComponent<Canvas>();
        canvas = canvasObject->transform();
    }
    // The screen size is global state, so a test that enlarges it must not leave it that way for
    // the next one.
    ~HudScene() { Screen::SetSize(int(kWidth), int(kHeight)); }

    // A player carrying the designers' attribute set, with no survival loop running.
    AttributeController* Player() {
        const content::AttributeAssets* assets = content::ShippedAttributeAssets();
        EXPECT_NE(assets, nullptr);
        auto* attributes = Create("Player")->AddComponent<AttributeController>();
        // The expectation above does not stop the function, and a fatal assertion cannot be used
        // where a value is returned. This check keeps a missing asset set from being dereferenced;
        // the player then simply carries no attributes.
        if (assets)
            attributes->SetAttributes(assets->Set(content::kPlayerAttributeSet));
        return attributes;
    }

    Transform* canvas = nullptr;
};

// Keeps the order of the draw list, which the tests rely on: health, food, water. The commands are
// copied, so the result may outlive the list passed in.
std::vector<UiDrawCommand> RadialFills(const UiDrawList& list) {
    std::vector<UiDrawCommand> out;
    for (const UiDrawCommand& c : list)
        if (c.kind == UiDrawCommand::Kind::Image && c.fill == UiFillMethod::Radial360) out.push_back(c);
    return out;
}

// Points into the caller's list, so the list must stay alive and unchanged while the result is
// used. Null when no command draws the sprite.
const UiDrawCommand* WithSprite(const UiDrawList& list, const std::string& sprite) {
    for (const UiDrawCommand& c : list)
        if (c.sprite == sprite) return &c;
    return nullptr;
}

// Returns the first text drawn, which is enough here because the coin count is the text the tests
// look for. It points into the list as well.
const UiDrawCommand* TextCommand(const UiDrawList& list) {
    for (const UiDrawCommand& c : list)
        if (c.kind == UiDrawCommand::Kind::Text) return &c;
    return nullptr;
}

// Touching edges count as inside, and there is no tolerance for rounding.
bool Inside(const UiRect& inner, const UiRect& outer) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.width <= outer.x + outer.width &&
           inner.y + inner.height <= outer.y + outer.height;
}

}  // namespace

TEST(Hud, DrawsThreeRoundBarsBottomLeftAndTheCoinsTopRight) {
    HudScene scene;
    AttributeController* player = scene.Player();
    // Set before the HUD is built. The values show after one frame without any further change, so
    // this HUD has to display current values from the start.
    player->SetValue("Health", 80);
    player->SetValue("FoodSatiety", 55);
    player->SetValue("WaterSatiety", 30);
    player->SetValue("Coins", 125);
    ASSERT_NE(content::BuildHud(scene.canvas, player), nullptr);
    scene.StepFrames(1);
    UiDrawList list = BuildUiDrawList();

    // Screen space is y down: the bottom-left corner region is x < 400, y > 520.
    const UiRect bottomLeft{0, kHeight - 200, 400, 200};
    std::vector<UiDrawCommand> fills = RadialFills(list);
    // Fatal, because the loops below index the list up to three.
    ASSERT_EQ(fills.size(), 3u);
    const float shown[] = {0.8f, 0.55f, 0.3f};   // health, food, water, left to right
    for (size_t i = 0; i < fills.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(Inside(fills[i].rect, bottomLeft));
        EXPECT_GT(fills[i].rect.width, 40);
        EXPECT_NEAR(fills[i].fillAmount, shown[i], 1e-5f);
        if (i > 0) {
            // Strictly beyond the right edge of the bar before it, so the bars run left to right
            // with a gap and never touch.
            EXPECT_GT(fills[i].rect.x, fills[i - 1].rect.x + fills[i - 1].rect.width);
        }
    }
    const char* icons[] = {content::kHudHeartSprite, content::kHudFoodSprite, content::kHudWaterSprite};
    for (size_t i = 0; i < 3; ++i) {
        const UiDrawCommand* icon = WithSprite(list, icons[i]);
        ASSERT_NE(icon, nullptr) << icons[i];
        // Icon and bar are paired by index, so both lists must stay in the order health, food,
        // water.
        EXPECT_TRUE(Inside(icon->rect, fills[i].rect)) << icons[i];
    }

    const UiRect topRight{kWidth - 300, 0, 300, 120};
    const UiDrawCommand* coinIcon = WithSprite(list, content::kHudCoinSprite);
    const UiDrawCommand* coins = TextCommand(list);
    ASSERT_NE(coinIcon, nullptr);
    ASSERT_NE(coins, nullptr);
    EXPECT_TRUE(Inside(coinIcon->rect, topRight));
    EXPECT_TRUE(Inside(coins->rect, topRight));
    EXPECT_EQ(coins->text, "125");
    // A command may name no sprite, as a text does, but a name that is given must be registered or
    // there would be no picture to draw.
    for (const UiDrawCommand& c : list)
        EXPECT_TRUE(c.sprite.empty() || Sprites::Has(c.sprite)) << c.sprite;
}

TEST(Hud, FollowsTheSurvivalLoopOfAPlayer) {
    HudScene scene;
    GameObject* player = scene.Create("Player");
    ASSERT_NE(content::AddPlayerSurvival(player), nullptr);
    auto* attributes = player->GetComponent<AttributeController>();
    content::BuildHud(scene.canvas, attributes);
    // Three seconds of the loop make food and water fall measurably below full before anything is
    // compared.
    scene.StepSeconds(3);
    attributes->AffectAttribute("Health", -40);
    attributes->AffectAttribute("Coins", 9);
    // Built with no frame after the two changes, so they must already have reached the bars.
    UiDrawList list = BuildUiDrawList();

    std::vector<UiDrawCommand> fills = RadialFills(list);
    ASSERT_EQ(fills.size(), 3u);
    // Compared with the live attribute, not a fixed number, because the loop also changes it. A
    // value of 100 is a full bar.
    EXPECT_NEAR(fills[0].fillAmount, attributes->GetAttribute("Health")->Value() / 100, 1e-5f);
    EXPECT_NEAR(fills[1].fillAmount, attributes->GetAttribute("FoodSatiety")->Value() / 100, 1e-5f);
    EXPECT_NEAR(fills[2].fillAmount, attributes->GetAttribute("WaterSatiety")->Value() / 100, 1e-5f);
    EXPECT_LT(fills[1].fillAmount, 1.0f);   // the drain has been eating into food and water
    // Water has to drain faster than food.
    EXPECT_LT(fills[2].fillAmount, fills[1].fillAmount);
    EXPECT_EQ(TextCommand(list)->text, "9");
}

TEST(Hud, ScalesWithTheScreenAndKeepsToItsCorners) {
    HudScene scene;
    // Changed after the scene has set the base size and before the HUD is built, so the layout is
    // made for the larger screen.
    Screen::SetSize(2560, 1440);
    content::BuildHud(scene.canvas, scene.Player());
    scene.StepFrames(1);
    UiDrawList list = BuildUiDrawList();
    std::vector<UiDrawCommand> fills = RadialFills(list);
    ASSERT_EQ(fills.size(), 3u);
    // The corner region of the base layout, 400 by 200, doubled. The water bar is the rightmost,
    // so it is the one most likely to leave the region.
    EXPECT_TRUE(Inside(fills[2].rect, UiRect{0, 1440 - 400, 800, 400}));
    // A bar is 84 wide at 1280 x 720, so twice the screen gives 168.
    EXPECT_NEAR(fills[0].rect.width, 2 * 84.0f, 0.5f);
    EXPECT_TRUE(Inside(TextCommand(list)->rect, UiRect{2560 - 600, 0, 600, 240}));
}

TEST(Hud, WithoutAWatchedControllerItIsBuiltAndSaysSo) {
    HudScene scene;
    LogCapture log;
    // Without a canvas nothing is built and null comes back; without a player, as below, the HUD
    // is still built.
    EXPECT_EQ(content::BuildHud(nullptr, nullptr), nullptr);
    GameObject* hud = content::BuildHud(scene.canvas, nullptr);
    ASSERT_NE(hud, nullptr);
    scene.StepFrames(1);
    EXPECT_TRUE(log.Contains("has no attribute controller to watch"));
    std::vector<UiDrawCommand> fills = RadialFills(BuildUiDrawList());
    ASSERT_EQ(fills.size(), 3u);
    // With nothing to watch, the fill keeps the full value an image starts with.
    EXPECT_FLOAT_EQ(fills[0].fillAmount, 1.0f);
}

TEST(HudSprites, IconsAreSmallPicturesWithTheirOwnColours) {
    // The registry is shared by the whole program, so it is emptied first to make the first
    // registration really add the sprites.
    Sprites::Clear();
    content::RegisterHudSprites();
    // The version moves when the registry changes, so an equal number after the second call shows
    // that nothing was replaced.
    uint64_t version = Sprites::version();
    content::RegisterHudSprites();
    EXPECT_EQ(Sprites::version(), version);   // a second call registers nothing again

    struct Sample {
        float x, y;   // where the icon's body is, as fractions of its size from the top-left
    };
    struct Case {
        const char* sprite;
        Sample body;
        bool (*looks)(int r, int g, int b);
    };
    // Each test is a loose colour range, so shades may be retouched as long as the heart stays
    // red, the food brownish, the water blue and the coin yellow.
    const Case cases[] = {
        {content::kHudHeartSprite, {0.5f, 0.55f}, [](int r, int g, int b) { return r > 180 && g < 90 && b < 90; }},
        {content::kHudFoodSprite, {0.45f, 0.45f}, [](int r, int g, int b) { return r > 150 && r > g + 40 && g > b; }},
        {content::kHudWaterSprite, {0.55f, 0.65f}, [](int r, int g, int b) { return b > 200 && b > r + 80 && g > r; }},
        {content::kHudCoinSprite, {0.7f, 0.6f}, [](int r, int g, int b) { return r > 200 && g > 150 && b < 100; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sprite);
        const SpriteImage* image = Sprites::Get(c.sprite);
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(image->width, content::kHudIconSize);
        EXPECT_EQ(image->height, content::kHudIconSize);
        // Four bytes to a pixel, rows from the top. For a width of 64, pixel (2, 1) would start at
        // (64 + 2) * 4 = 264.
        auto pixel = [&](int x, int y) { return &image->rgba[(size_t(y) * image->width + x) * 4]; };
        const int last = content::kHudIconSize - 1;
        // Transparent corners show that the icon is a shape on a clear background, not a filled
        // square.
        for (auto [x, y] : {std::pair{0, 0}, {last, 0}, {0, last}, {last, last}})
            EXPECT_EQ(pixel(x, y)[3], 0) << "corner " << x << "," << y;
        // Scaled by the last index rather than the size, so even a fraction of 1 stays within the
        // picture.
        const uint8_t* body = pixel(int(c.body.x * last), int(c.body.y * last));
        EXPECT_EQ(body[3], 255);
        EXPECT_TRUE(c.looks(body[0], body[1], body[2])) << int(body[0]) << " " << int(body[1]) << " " << int(body[2]);
    }
    for (const char* round : {content::kHudDiscSprite, content::kHudRingSprite})
        EXPECT_TRUE(Sprites::Has(round)) << round;
    // The ring is hollow, the disc is not.
    const SpriteImage* ring = Sprites::Get(content::kHudRingSprite);
    const SpriteImage* disc = Sprites::Get(content::kHudDiscSprite);
    // The 3 selects the alpha byte of the centre pixel. The offset comes from the ring's size but
    // is used for the disc too, so the two pictures must have the same dimensions.
    size_t middle = (size_t(ring->height / 2) * ring->width + ring->width / 2) * 4 + 3;
    EXPECT_EQ(ring->rgba[middle], 0);
    EXPECT_EQ(disc->rgba[middle], 255);
}
