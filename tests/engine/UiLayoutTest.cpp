// Rectangles from anchors, pivots and sizes; canvas scaling; the Transform mirror; layout groups.
#include <gtest/gtest.h>

#include "tests/engine/UiTestSupport.h"

using namespace engine;
using namespace ui_test;

namespace {

// Compares to a thousandth of a pixel, since the expected numbers come from float arithmetic.
// EXPECT rather than ASSERT lets one run report several wrong sides of the same rectangle.
void ExpectRect(const UiRect& r, float x, float y, float w, float h) {
    EXPECT_NEAR(r.x, x, 1e-3f);
    EXPECT_NEAR(r.y, y, 1e-3f);
    EXPECT_NEAR(r.width, w, 1e-3f);
    EXPECT_NEAR(r.height, h, 1e-3f);
}

// The place is given in canvas units with y pointing up, the expected rectangle in screen pixels
// with y pointing down, so a positive y offset gives a smaller expected y.
struct LayoutCase {
    const char* name;
    Place place;
    UiRect expected;   // screen pixels, origin top-left
};

}  // namespace

// The parent is the 1280 x 720 canvas at scale 1. Size is the anchor span times the parent size
// plus the size field: the stretched case gives 1280 - 20 by 720 - 20. The pivot then lands on the
// anchor plus the position. For the lower-right case the pivot is at x 1280 - 5 = 1275, so the
// left edge is 1275 - 50 = 1225; the bottom edge is 5 above the screen bottom, so the top is 720 -
// 5 - 40 = 675.
TEST(UiLayout, AnchorsPivotAndSizeGiveTheScreenRectangle) {
    const LayoutCase cases[] = {
        {"centred", {}, {590, 310, 100, 100}},
        {"pinned to the upper-left corner", TopLeft(10, 20, 200, 100), {10, 20, 200, 100}},
        {"pinned to the lower-right corner",
         {{1, 0}, {1, 0}, {1, 0}, {50, 40}, {-5, 5}}, {1225, 675, 50, 40}},
        {"stretched over the parent with a 10 unit margin",
         {{0, 0}, {1, 1}, {0.5f, 0.5f}, {-20, -20}, {0, 0}}, {10, 10, 1260, 700}},
        {"a bar stretched along the top edge",
         {{0, 1}, {1, 1}, {0.5f, 1}, {0, 80}, {0, 0}}, {0, 0, 1280, 80}},
        {"pivot at a corner moves the rectangle off the anchor",
         {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {0, 0}}, {640, 310, 100, 50}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Built inside the loop, so a case starts without the objects of the one before it.
        UiScene scene;
        GameObject* go = UiObject("Item", scene.root(), c.place);
        const UiRect r = go->GetComponent<RectTransform>()->screenRect();
        ExpectRect(r, c.expected.x, c.expected.y, c.expected.width, c.expected.height);
    }
}

// The 400 x 200 panel is centred, so it covers x 440 to 840 and y 260 to 460. The offsets inset
// the child by 10 on the left, 30 on the right, 20 at the bottom and 40 at the top, which gives
// 450, 300 and a size of 360 x 140.
TEST(UiLayout, AStretchedChildFollowsItsParentAndOffsetsKeepTheirCorners) {
    UiScene scene;
    GameObject* panel = UiObject("Panel", scene.root(), {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {400, 200}, {0, 0}});
    GameObject* child = UiObject("Fill", panel->transform(), {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
    RectTransform* rect = child->GetComponent<RectTransform>();
    // offsetMin is measured from the lower-left anchor corner and offsetMax from the upper-right
    // one, both with y up. That is why an inset from the right and top is negative.
    rect->set_offsetMin({10, 20});
    rect->set_offsetMax({-30, -40});
    ExpectRect(rect->screenRect(), 450, 300, 360, 140);
    EXPECT_FLOAT_EQ(rect->rect().width, 360);
    EXPECT_FLOAT_EQ(rect->offsetMin().x, 10);
    EXPECT_FLOAT_EQ(rect->offsetMax().y, -40);

    // The panel now covers x 340 to 940 and y 210 to 510. The child is not touched, yet its insets
    // hold: 600 - 40 = 560 wide and 300 - 60 = 240 tall. No layout pass is run before the read.
    panel->GetComponent<RectTransform>()->set_sizeDelta({600, 300});
    ExpectRect(rect->screenRect(), 350, 250, 560, 240);
}

// The expected values fit a 1280 x 720 reference. At 2560 x 720 the width ratio is 2 and the
// height ratio 1: match 0 takes the width, match 1 the height, and 0.5 gives the geometric mean,
// the square root of 2, not the plain average 1.5.
TEST(UiLayout, TheCanvasScalesFromItsReferenceResolution) {
    struct ScaleCase {
        int width, height;
        float match;
        float scale;
    };
    const ScaleCase cases[] = {
        {1280, 720, 0.5f, 1.0f},  {1920, 1080, 0.5f, 1.5f}, {2560, 720, 0.0f, 2.0f},
        {2560, 720, 1.0f, 1.0f},  {2560, 720, 0.5f, 1.41421356f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + " match " + std::to_string(c.match));
        UiScene scene;
        scene.canvas->matchWidthOrHeight = c.match;
        // Has to follow the construction of UiScene, which sets the screen to 1280 x 720 itself.
        // Its destructor puts that size back for later tests.
        Screen::SetSize(c.width, c.height);
        EXPECT_NEAR(scene.canvas->scaleFactor(), c.scale, 1e-4f);
        GameObject* go = UiObject("Corner", scene.root(), TopLeft(20, 10, 100, 50));
        // Offsets and sizes both scale: at 1.5 the rectangle becomes 30, 15, 150 x 75.
        ExpectRect(go->GetComponent<RectTransform>()->screenRect(), 20 * c.scale, 10 * c.scale, 100 * c.scale, 50 * c.scale);
    }
}

TEST(UiLayout, TransformPositionIsThePivotInScreenPixelsAndMovingItMovesTheRectangle) {
    UiScene scene;
    GameObject* go = UiObject("Icon", scene.root(), {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {40, 40}, {100, 50}});
    scene.StepFrames(1);
    const Vector3 p = go->transform()->position();
    // The pivot is the centre of the icon: 640 + 100 across and 360 + 50 up from the bottom of the
    // screen.
    EXPECT_NEAR(p.x, 740, 1e-3f);
    EXPECT_NEAR(p.y, 410, 1e-3f);

    // A dragged icon follows the pointer this way: Input positions have the origin bottom-left.
    go->transform()->set_position({200, 100, 0});
    RectTransform* rect = go->GetComponent<RectTransform>();
    // The anchor stays at the middle of the canvas, so writing the screen position has to be
    // turned back into an offset from x 640, here -440.
    EXPECT_NEAR(rect->anchoredPosition().x, 200 - 640, 1e-3f);
    // A pivot 100 above the bottom is 620 below the top; half the icon's height less gives a top
    // edge of 600.
    ExpectRect(rect->screenRect(), 180, 720 - 120, 40, 40);

    // Reparenting keeps the place on screen.
    GameObject* panel = UiObject("Panel", scene.root(), TopLeft(0, 0, 300, 300));
    // The anchor point moves from the canvas centre to the panel centre, so an unchanged rectangle
    // means that the anchored position was worked out anew.
    go->transform()->SetParent(panel->transform());
    ExpectRect(rect->screenRect(), 180, 600, 40, 40);
}

TEST(UiLayout, GridPlacesCellsRowByRowFromTheUpperLeftCorner) {
    UiScene scene;
    GameObject* grid = UiObject("SlotsGrid", scene.root(), TopLeft(100, 50, 400, 400));
    auto* layout = grid->AddComponent<GridLayoutGroup>();
    layout->cellSize = {50, 50};
    layout->spacing = {10, 8};
    // The order is left, right, top, bottom: the 5 shows up in x and the 7 in y below.
    layout->padding = {5, 0, 7, 0};
    layout->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    layout->constraintCount = 3;
    std::vector<GameObject*> cells;
    // The default place is a centred 100 x 100 object, so the 50 x 50 results can come only from
    // the grid.
    for (int i = 0; i < 7; ++i) cells.push_back(UiObject("Slot" + std::to_string(i), grid->transform(), {}));
    cells[4]->SetActive(false);   // inactive children take no cell

    Canvas::ForceUpdateCanvases();
    // Counts active cells only, so the slots after the inactive one move up: Slot5 has index 4,
    // which is column 1, row 1, at x 100 + 5 + 60 = 165 and y 50 + 7 + 58 = 115.
    int index = 0;
    for (GameObject* cell : cells) {
        if (!cell->activeSelf()) continue;
        SCOPED_TRACE(cell->name());
        const float x = 100 + 5 + 60.0f * static_cast<float>(index % 3);
        const float y = 50 + 7 + 58.0f * static_cast<float>(index / 3);
        ExpectRect(cell->GetComponent<RectTransform>()->screenRect(), x, y, 50, 50);
        ++index;
    }
    float min, preferred, flexible;
    // Axis 1 is the vertical one. Six active cells in three columns make two rows; the last row
    // has no spacing after it, hence the 8 taken off, giving 115.
    layout->CalculateLayout(1, min, preferred, flexible);
    EXPECT_FLOAT_EQ(preferred, 7 + 2 * 58 - 8);
}

TEST(UiLayout, AVerticalListWithAFitterGrowsWithItsEntries) {
    UiScene scene;
    GameObject* content = UiObject("Content", scene.root(), {{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 0}});
    auto* list = content->AddComponent<VerticalLayoutGroup>();
    list->spacing = 5;
    list->padding = {0, 0, 10, 10};
    // With height control off the rows keep the heights they were created with, while their width
    // of 10 is still replaced by the full 1280.
    list->childControlHeight = false;
    list->childForceExpandHeight = false;
    content->AddComponent<ContentSizeFitter>()->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    const float heights[] = {30, 40, 50};
    std::vector<GameObject*> rows;
    for (float h : heights) rows.push_back(UiObject("Row", content->transform(), {{0, 0}, {0, 0}, {0.5f, 0.5f}, {10, h}, {0, 0}}));

    Canvas::ForceUpdateCanvases();
    // The object starts with height 0. Rows 30 + 40 + 50, two gaps of 5 and padding of 10 above
    // and below add up to 150.
    EXPECT_FLOAT_EQ(content->GetComponent<RectTransform>()->rect().height, 150);
    // A top is the previous top plus that row's height and the gap: 10, 10 + 30 + 5 = 45, 45 + 40
    // + 5 = 90.
    const float tops[] = {10, 45, 90};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        ExpectRect(rows[i]->GetComponent<RectTransform>()->screenRect(), 0, tops[i], 1280, heights[i]);
    }
}

TEST(UiLayout, AHorizontalGroupSharesExtraRoomByFlexibleSize) {
    UiScene scene;
    GameObject* bar = UiObject("Hotbar", scene.root(), TopLeft(0, 0, 320, 40));
    auto* row = bar->AddComponent<HorizontalLayoutGroup>();
    row->spacing = 10;
    // Switched off so that the flexible sizes alone decide who gets the spare width.
    row->childForceExpandWidth = false;
    GameObject* a = UiObject("A", bar->transform(), {});
    GameObject* b = UiObject("B", bar->transform(), {});
    auto* fixed = a->AddComponent<LayoutElement>();
    fixed->preferredWidth = 60;
    auto* grows = b->AddComponent<LayoutElement>();
    grows->preferredWidth = 50;
    grows->flexibleWidth = 1;

    Canvas::ForceUpdateCanvases();
    ExpectRect(a->GetComponent<RectTransform>()->screenRect(), 0, 0, 60, 40);
    // Of 320 units, 10 go to the gap and 60 + 50 to the preferred widths. The remaining 200 go to
    // B, the one element with a flexible width: 50 + 200 = 250, starting at 60 + 10 = 70.
    ExpectRect(b->GetComponent<RectTransform>()->screenRect(), 70, 0, 250, 40);
}
