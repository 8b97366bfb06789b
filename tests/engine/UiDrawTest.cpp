// The draw list: canvas order, hierarchy order, alpha, skipped graphics, sprites and the
// immediate-mode pass.
#include <gtest/gtest.h>

#include "engine/log/Log.h"
#include "tests/engine/UiTestSupport.h"

using namespace engine;
using namespace ui_test;

namespace {
// Turns the list into strings that show kind and order at once. An image without a sprite reads as
// a bare "image:".
std::vector<std::string> Order(const UiDrawList& list) {
    std::vector<std::string> out;
    for (const auto& c : list) out.push_back(c.kind == UiDrawCommand::Kind::Text ? "text:" + c.text : "image:" + c.sprite);
    return out;
}
}  // namespace

TEST(UiDraw, CanvasesDrawBySortingOrderThenHierarchyWithGroupAlpha) {
    UiScene scene;
    Sprites::Register("hud_back", 1, 1, {255, 255, 255, 255});
    Sprites::Register("slot", 1, 1, {255, 255, 255, 255});
    Sprites::Register("menu", 1, 1, {255, 255, 255, 255});
    scene.canvas->sortingOrder = 0;
    GameObject* hud = ImageObject("Hud", scene.root(), {})->gameObject();
    hud->GetComponent<Image>()->sprite = "hud_back";
    // Group alpha multiplies into the graphics below it: the slot's 0.8 becomes 0.4, while its red
    // stays 1 because the colour is not premultiplied.
    hud->AddComponent<CanvasGroup>()->alpha = 0.5f;
    Image* slot = ImageObject("Slot", hud->transform(), {});
    slot->sprite = "slot";
    slot->color = {1, 0, 0, 0.8f};
    auto* count = UiObject("Count", slot->transform(), {})->AddComponent<Text>();
    count->text = "12";
    count->fontSize = 20;
    // Three ways to stay out of the list: a disabled component, an inactive object and a colour
    // with zero alpha. None of them yields a command, so five remain in all.
    ImageObject("Hidden", hud->transform(), {})->set_enabled(false);
    ImageObject("Inactive", hud->transform(), {})->gameObject()->SetActive(false);
    ImageObject("Clear", hud->transform(), {})->color.a = 0.0f;

    GameObject* menuCanvas = scene.Create("Menu");
    menuCanvas->AddComponent<RectTransform>();
    menuCanvas->AddComponent<Canvas>()->sortingOrder = 1;
    ImageObject("MenuBack", menuCanvas->transform(), {})->sprite = "menu";
    // Created after the menu but ordered below it.
    GameObject* backCanvas = scene.Create("Background");
    backCanvas->AddComponent<RectTransform>();
    backCanvas->AddComponent<Canvas>()->sortingOrder = -1;
    ImageObject("Sky", backCanvas->transform(), {});

    Screen::SetSize(2560, 1440);
    const UiDrawList list = BuildUiDrawList();
    EXPECT_EQ(Order(list), (std::vector<std::string>{"image:", "image:hud_back", "image:slot", "text:12", "image:menu"}));
    EXPECT_FLOAT_EQ(list[1].color.a, 0.5f);
    EXPECT_FLOAT_EQ(list[2].color.r, 1.0f);
    EXPECT_FLOAT_EQ(list[2].color.a, 0.4f);
    EXPECT_FLOAT_EQ(list[3].fontSize, 40.0f);   // the canvas doubles at this screen size
    // Rectangles are scaled like the font, so 200 here stands for 100 canvas units.
    EXPECT_FLOAT_EQ(list[2].rect.width, 200.0f);
}

TEST(UiDraw, FilledImagesCarryTheirFillAndUnknownSpritesDrawPlainOnce) {
    UiScene scene;
    Image* bar = ImageObject("CircleBar", scene.root(), {});
    bar->sprite = "no_such_sprite";
    bar->type = ImageType::Filled;
    bar->fillMethod = FillMethod::Radial360;
    bar->fillOrigin = 2;
    bar->set_fillAmount(0.579f);
    LogCapture log;
    UiDrawList list;
    BuildUiDrawList(list);
    // Building twice into one list checks two things: the list is refilled and not appended to, so
    // its size stays 1, and the unknown sprite is logged once for both builds.
    BuildUiDrawList(list);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].sprite, "");
    EXPECT_EQ(list[0].fill, UiFillMethod::Radial360);
    EXPECT_FLOAT_EQ(list[0].fillAmount, 0.579f);
    EXPECT_EQ(list[0].fillOrigin, 2);
    EXPECT_EQ(log.Count("no_such_sprite"), 1u);
}

TEST(UiDraw, TheSpriteRegistryStoresImagesAndRefusesBadOnes) {
    const uint64_t before = Sprites::version();
    // Pixels are four bytes each, so 2 by 1 needs 8, and index 4 is the first byte of the second
    // pixel.
    EXPECT_TRUE(Sprites::Register("wood", 2, 1, {1, 2, 3, 4, 5, 6, 7, 8}));
    ASSERT_TRUE(Sprites::Has("wood"));
    EXPECT_EQ(Sprites::Get("wood")->width, 2);
    EXPECT_EQ(Sprites::Get("wood")->rgba[4], 5);
    EXPECT_GT(Sprites::version(), before);
    LogCapture log;
    // An image of 2 by 2 would need 16 bytes. The next call has the right size but an empty name.
    // Each refusal logs one line, and the failed Get below logs none.
    EXPECT_FALSE(Sprites::Register("broken", 2, 2, {1, 2, 3}));
    EXPECT_FALSE(Sprites::Register("", 1, 1, {0, 0, 0, 0}));
    EXPECT_FALSE(Sprites::Has("broken"));
    EXPECT_EQ(Sprites::Get("missing"), nullptr);
    EXPECT_EQ(log.lines().size(), 2u);
}

namespace {
class DebugBar : public Component {
public:
    int clicks = 0;
    void OnGUI() override {
        // The colour applies to the calls after it, which is why the label's blue reads 0 in the
        // draw list.
        GUI::color = {1, 1, 0, 1};
        GUI::Label({10, 10, 200, 20}, "Day 3");
        if (GUI::Button({10, 40, 160, 30}, "Save Inventory")) ++clicks;
    }
};
}  // namespace

TEST(UiDraw, AnImmediateButtonIsClickedOnceAndDrawsOverTheCanvases) {
    UiScene scene;
    ImageObject("Hud", scene.root(), {});
    auto* bar = scene.Create("DebugBar")->AddComponent<DebugBar>();
    scene.StepFrames(1);
    scene.events->SimulateClick({50, 50});
    // One click has to be reported once, however many frames follow; (50, 50) lies in the button's
    // 10..170 by 40..70.
    scene.StepFrames(3);
    EXPECT_EQ(bar->clicks, 1);

    // Pressed inside and released outside is no click.
    scene.events->SimulatePointerDown({50, 50});
    scene.StepFrames(1);
    scene.events->SimulatePointerUp({400, 400});
    scene.StepFrames(1);
    EXPECT_EQ(bar->clicks, 1);

    const UiDrawList list = BuildUiDrawList();
    // The button adds two commands, a plain background image and its text.
    EXPECT_EQ(Order(list), (std::vector<std::string>{"image:", "text:Day 3", "image:", "text:Save Inventory"}));
    EXPECT_FLOAT_EQ(list[1].color.b, 0.0f);
    EXPECT_FLOAT_EQ(list[3].rect.y, 40.0f);
}

TEST(UiDraw, ImmediateCallsOutsideTheInterfacePassAreIgnoredWithOneLogLine) {
    UiScene scene;
    LogCapture log;
    // Without a running pass Button returns false and neither call leaves anything to draw.
    EXPECT_FALSE(GUI::Button({0, 0, 100, 100}, "No"));
    GUI::Label({0, 0, 100, 100}, "No");
    EXPECT_EQ(log.Count("OnGUI"), 1u);
    EXPECT_TRUE(BuildUiDrawList().empty());
}
