// Controls: slider, image fill, toggle, scroll view.
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "tests/engine/UiTestSupport.h"

using namespace engine;
using namespace ui_test;

// Not-a-number is the odd case: it compares false with both bounds, so a clamp made of two plain
// comparisons can let it through. It has to read back as 0.
TEST(UiWidgets, ImageFillAmountIsClampedToTheUnitRange) {
    struct FillCase {
        float set, read;
    };
    const FillCase cases[] = {{0.579f, 0.579f}, {1.5f, 1.0f}, {-0.005f, 0.0f}, {std::numeric_limits<float>::quiet_NaN(), 0.0f}};
    UiScene scene;
    Image* bar = ImageObject("HealthBar", scene.root(), {});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.set);
        bar->set_fillAmount(c.set);
        EXPECT_FLOAT_EQ(bar->fillAmount(), c.read);
    }
}

// The range is 0 to 10 and the slider starts at 3. Setting 12 stops at 10, 4.6 with whole numbers
// becomes 5, and setting 3 again is no change, so the listener stays silent.
TEST(UiWidgets, SliderValuesAreClampedAndRoundedAndOnlyChangesNotify) {
    struct SliderCase {
        bool whole;
        float set, read;
        bool notified;
    };
    const SliderCase cases[] = {
        {false, 12.0f, 10.0f, true}, {false, -3.0f, 0.0f, true}, {false, 4.25f, 4.25f, true},
        {true, 4.6f, 5.0f, true},    {false, 3.0f, 3.0f, false},
    };
    UiScene scene;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.set);
        auto* slider = UiObject("Sensitivity", scene.root(), {})->AddComponent<Slider>();
        slider->maxValue = 10;
        slider->wholeNumbers = c.whole;
        // Gives the known start value before the listener is added, which is what makes the case
        // that sets 3 a true no-change case.
        slider->SetValueWithoutNotify(3);
        std::vector<float> heard;
        slider->onValueChanged.AddListener([&](float v) { heard.push_back(v); });
        slider->set_value(c.set);
        EXPECT_FLOAT_EQ(slider->value(), c.read);
        EXPECT_EQ(heard.size(), c.notified ? 1u : 0u);
        // 7 differs from the result of each case, so this is a real change; the unchanged count
        // shows that it was made without telling the listener.
        slider->SetValueWithoutNotify(7);
        EXPECT_FLOAT_EQ(slider->value(), 7);
        EXPECT_EQ(heard.size(), c.notified ? 1u : 0u);
    }
}

// The slider spans x 100 to 300 for values 0 to 2. A pointer at 250 gives 150 / 200 * 2 = 1.5, one
// at 150 gives 0.5, and one at 40 lies before the start and gives 0.
TEST(UiWidgets, PressingAndDraggingASliderFollowsThePointer) {
    UiScene scene;
    GameObject* sliderObject = UiObject("Sensitivity", scene.root(), TopLeft(100, 100, 200, 20));
    auto* slider = sliderObject->AddComponent<Slider>();
    slider->maxValue = 2;
    // Stretched over the whole slider, so the handle's range of travel equals the slider's own 200
    // units and its centre can sit exactly under the pointer.
    GameObject* area = UiObject("Handle Slide Area", sliderObject->transform(), {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
    GameObject* handle = ImageObject("Handle", area->transform(), {{0, 0}, {0, 1}, {0.5f, 0.5f}, {10, 0}, {0, 0}})->gameObject();
    slider->handleRect = handle->GetComponent<RectTransform>();
    // The slider object has no graphic of its own. This image covers its full area, so a press
    // away from the handle still has something to hit.
    ImageObject("Background", sliderObject->transform(), {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
    handle->transform()->SetAsLastSibling();
    std::vector<float> heard;
    slider->onValueChanged.AddListener([&](float v) { heard.push_back(v); });

    scene.events->SimulatePointerDown({250, 110});   // three quarters along
    EXPECT_NEAR(slider->value(), 1.5f, 1e-4f);
    // The handle moved to the value: its middle is under the pointer now.
    EXPECT_NEAR(ScreenCenter(handle).x, 250, 1e-3f);
    scene.events->SimulatePointerMove({150, 110});
    scene.events->SimulatePointerMove({40, 110});     // past the start: clamped
    scene.events->SimulatePointerUp({40, 110});
    EXPECT_FLOAT_EQ(slider->value(), 0.0f);
    // One entry for the press and one for each move. Letting go at the place of the last move adds
    // no fourth entry.
    EXPECT_EQ(heard, (std::vector<float>{1.5f, 0.5f, 0.0f}));
}

// The toggle starts switched on, so the first click turns it off.
TEST(UiWidgets, AToggleFlipsOnClickAndFadesItsCheckMark) {
    UiScene scene;
    GameObject* box = UiObject("Music", scene.root(), TopLeft(0, 0, 40, 40));
    box->AddComponent<Image>();
    auto* toggle = box->AddComponent<Toggle>();
    Image* check = ImageObject("Checkmark", box->transform(), {});
    toggle->graphic = check;
    std::vector<bool> heard;
    toggle->onValueChanged.AddListener([&](bool on) { heard.push_back(on); });

    scene.events->SimulateClick({20, 20});
    EXPECT_FALSE(toggle->isOn());
    // Read right after the click with no frame stepped, so the check mark's alpha has to be up to
    // date by then.
    EXPECT_FLOAT_EQ(check->drawColor().a, 0.0f);
    toggle->SetIsOnWithoutNotify(true);
    EXPECT_FLOAT_EQ(check->drawColor().a, 1.0f);
    // Holds only the click's value. The silent switch back on changed the graphic but did not
    // reach the listener.
    EXPECT_EQ(heard, (std::vector<bool>{false}));
}

namespace {
// A viewport of 100 x 100 at the upper-left corner and a 300 units tall list pinned to its top.
struct ScrollList {
    // The content hangs from the top of the viewport by its top edge, so its anchored y equals the
    // distance scrolled: 0 at the top and 300 - 100 = 200 at the bottom.
    explicit ScrollList(UiScene& scene) {
        GameObject* view = UiObject("Scroll View", scene.root(), TopLeft(0, 0, 100, 100));
        // Gives the view a surface for hits and drags where the list has no graphic. The viewport
        // and the content have none.
        view->AddComponent<Image>();
        scroll = view->AddComponent<ScrollRect>();
        scroll->horizontal = false;
        GameObject* viewportObject = UiObject("Viewport", view->transform(), {{0, 0}, {1, 1}, {0, 1}, {0, 0}, {0, 0}});
        content = UiObject("Content", viewportObject->transform(), {{0, 1}, {1, 1}, {0.5f, 1}, {0, 300}, {0, 0}})
                      ->GetComponent<RectTransform>();
        scroll->viewport = viewportObject->GetComponent<RectTransform>();
        scroll->content = content;
        // Pinned to the bottom of the content, so it covers 250 to 300 units below the list's top.
        last = ImageObject("Last", content->transform(), {{0, 0}, {1, 0}, {0.5f, 0}, {0, 50}, {0, 0}});
    }
    ScrollRect* scroll;
    RectTransform* content;
    Image* last;
};
}  // namespace

TEST(UiWidgets, ScrollPositionMovesTheContentAndIsReportedOncePerFrame) {
    UiScene scene;
    ScrollList list(scene);
    std::vector<float> heard;
    list.scroll->onValueChanged.AddListener([&](Vector2 p) { heard.push_back(p.y); });

    EXPECT_FLOAT_EQ(list.scroll->verticalNormalizedPosition(), 1.0f);   // at the top
    // The normalized position runs from 1 at the top to 0 at the bottom, so 0 means the full 200
    // units scrolled and 0.5 means 100.
    list.scroll->set_verticalNormalizedPosition(0.0f);
    EXPECT_NEAR(list.content->anchoredPosition().y, 200.0f, 1e-3f);
    list.scroll->set_verticalNormalizedPosition(0.5f);
    EXPECT_NEAR(list.content->anchoredPosition().y, 100.0f, 1e-3f);
    scene.StepFrames(1);
    // Two positions were set before the frame, yet one report comes, with the later value. ASSERT
    // guards the read of the first element.
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_NEAR(heard[0], 0.5f, 1e-4f);

    // The content follows the pointer from where the drag began (past the threshold), and the
    // view never leaves the list.
    scene.events->SimulatePointerDown({50, 80});
    // The first 10 units serve to pass the drag threshold and do not scroll. The content then
    // follows from y 70 to y 40: 100 + 30 = 130.
    scene.events->SimulatePointerMove({50, 70});
    scene.events->SimulatePointerMove({50, 40});
    scene.events->SimulatePointerUp({50, 40});
    EXPECT_NEAR(list.content->anchoredPosition().y, 130.0f, 1e-3f);
    // The pointer travels 290 units up, far more than the 70 that are left, so the content stops
    // at 200.
    scene.events->SimulateDrag({50, 90}, {50, -200});
    EXPECT_NEAR(list.content->anchoredPosition().y, 200.0f, 1e-3f);
    // The wheel away from the player goes back up.
    scene.events->SimulateScroll({50, 50}, {0, 2});
    EXPECT_NEAR(list.content->anchoredPosition().y, 200.0f - 2 * list.scroll->scrollSensitivity, 1e-3f);
}

TEST(UiWidgets, TheViewportClipsHitsAndDrawingOfTheContent) {
    UiScene scene;
    ScrollList list(scene);
    // The last row lies 250 units below the top of the view: outside it.
    EXPECT_EQ(UiRaycast({50, 270}), nullptr);
    // Only the view's own image lies under this point, since the sole row is further down.
    EXPECT_EQ(UiRaycast({50, 50}), list.scroll->gameObject());
    list.scroll->set_verticalNormalizedPosition(0.0f);
    // With 200 units scrolled the last row covers y 50 to 100 on screen, so it now lies inside the
    // viewport and above the view's image.
    EXPECT_EQ(UiRaycast({50, 75}), list.last->gameObject());

    const UiDrawList draw = BuildUiDrawList();
    // Two images exist in the scene, the view's background and the row. The background belongs to
    // the ancestor and is drawn first, so index 1 is the row.
    ASSERT_EQ(draw.size(), 2u);
    const UiDrawCommand& row = draw[1];
    EXPECT_FLOAT_EQ(row.clip.x, 0);
    EXPECT_FLOAT_EQ(row.clip.y, 0);
    EXPECT_FLOAT_EQ(row.clip.width, 100);
    EXPECT_FLOAT_EQ(row.clip.height, 100);
    // The row's rectangle is its place after scrolling, 250 - 200 = 50, while the clip is the
    // viewport's rectangle.
    EXPECT_FLOAT_EQ(row.rect.y, 50);
}
