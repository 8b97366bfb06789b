// Hit tests and pointer routing: clicks, enter and exit, drag and drop, devices and the
// scripted pointer.
#include <gtest/gtest.h>

#include "tests/engine/UiTestSupport.h"

using namespace engine;
using namespace ui_test;

using Journal = std::vector<std::string>;

TEST(UiHitTest, TheTopmostRaycastTargetWins) {
    UiScene scene;
    // Below covers 0..200 and Above 50..250 on both axes, so (100, 100) lies in both and (20, 20)
    // in Below alone.
    Image* below = ImageObject("Below", scene.root(), TopLeft(0, 0, 200, 200));
    Image* above = ImageObject("Above", scene.root(), TopLeft(50, 50, 200, 200));
    const Vector2 both{100, 100};
    EXPECT_EQ(UiRaycast(both), above->gameObject());
    EXPECT_EQ(UiRaycast({20, 20}), below->gameObject());
    EXPECT_EQ(UiRaycast({600, 600}), nullptr);

    above->raycastTarget = false;
    EXPECT_EQ(UiRaycast(both), below->gameObject());
    above->raycastTarget = true;

    // A group that lets raycasts through covers its whole subtree.
    GameObject* dragLayer = UiObject("DragLayer", scene.root(), TopLeft(0, 0, 1280, 720));
    // The layer has no graphic of its own, so the icon, at 90..110, is what gets hit. The flag set
    // on the layer then takes the icon out of the test, though the icon itself is unchanged.
    Image* icon = ImageObject("Icon", dragLayer->transform(), TopLeft(90, 90, 20, 20));
    EXPECT_EQ(UiRaycast(both), icon->gameObject());
    dragLayer->AddComponent<CanvasGroup>()->blocksRaycasts = false;
    EXPECT_EQ(UiRaycast(both), above->gameObject());

    // Bringing an object to the front makes it the topmost.
    below->transform()->SetAsLastSibling();
    EXPECT_EQ(UiRaycast(both), below->gameObject());

    // A canvas of higher sorting order lies over every lower one, whatever the creation order.
    GameObject* popup = scene.Create("Popup");
    popup->AddComponent<RectTransform>();
    popup->AddComponent<Canvas>()->sortingOrder = 5;
    Image* dialog = ImageObject("Dialog", popup->transform(), TopLeft(0, 0, 150, 150));
    // Popup sits at 5, so 10 puts the scene's canvas over it and 0 puts it under.
    scene.canvas->sortingOrder = 10;
    EXPECT_EQ(UiRaycast(both), below->gameObject());
    scene.canvas->sortingOrder = 0;
    EXPECT_EQ(UiRaycast(both), dialog->gameObject());
}

TEST(UiEvents, AClickOnALabelReachesTheButtonAboveIt) {
    UiScene scene;
    GameObject* buttonObject = UiObject("Craft", scene.root(), TopLeft(100, 100, 200, 60));
    buttonObject->AddComponent<Image>();
    auto* button = buttonObject->AddComponent<Button>();
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });
    // The label covers the clicked point and is hit first. It has no click handler, so the press
    // climbs to the button, and the recorder there sees the whole sequence.
    GameObject* label = UiObject("Text", buttonObject->transform(), {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
    label->AddComponent<Text>()->text = "CRAFT";
    Record(buttonObject, "B");

    scene.events->SimulateClick({150, 120});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(PointerRecorder::Journal(), (Journal{"B:Enter", "B:Down", "B:Up", "B:Click"}));
    EXPECT_TRUE(scene.events->IsPointerOverGameObject());

    // Turning interactable off keeps the listeners from being called, so the count stays at 1.
    button->interactable = false;
    scene.events->SimulateClick({150, 120});
    EXPECT_EQ(clicks, 1);
}

TEST(UiEvents, AClickIsCancelledWhenReleasedOverAnotherObject) {
    UiScene scene;
    Record(ImageObject("A", scene.root(), TopLeft(0, 0, 100, 100))->gameObject(), "A");
    Record(ImageObject("B", scene.root(), TopLeft(200, 0, 100, 100))->gameObject(), "B");
    // The default drag threshold would start a drag here; the recorder handles drags, so lift it
    // out of the way to test the plain press.
    scene.events->pixelDragThreshold = 1000;

    scene.events->SimulatePointerDown({50, 50});
    scene.events->SimulatePointerMove({250, 50});
    scene.events->SimulatePointerUp({250, 50});
    // Up goes to the object that was pressed, even with the pointer now over B. Click needs press
    // and release on the same object, so neither gets one, and B is told of the entry alone.
    EXPECT_EQ(PointerRecorder::Journal(), (Journal{"A:Enter", "A:Down", "A:Exit", "B:Enter", "A:Up"}));
}

TEST(UiEvents, EnterAndExitFollowThePointerUpTheHierarchy) {
    UiScene scene;
    GameObject* panel = ImageObject("Panel", scene.root(), TopLeft(0, 0, 400, 400))->gameObject();
    GameObject* slot = ImageObject("Slot", panel->transform(), TopLeft(10, 10, 50, 50))->gameObject();
    GameObject* other = ImageObject("Other", scene.root(), TopLeft(500, 0, 50, 50))->gameObject();
    Record(panel, "P");
    Record(slot, "S");
    Record(other, "O");

    scene.events->SimulatePointerMove({20, 20});   // into the slot: slot and panel are entered
    scene.events->SimulatePointerMove({200, 200}); // still in the panel: only the slot is left
    scene.events->SimulatePointerMove({520, 20});  // over the other object
    scene.events->SimulatePointerMove({900, 500}); // over nothing
    // A parent counts as entered while the pointer is over its child, and the inner object is told
    // first. Leaving the slot for the panel therefore adds S:Exit but no second P:Enter.
    EXPECT_EQ(PointerRecorder::Journal(),
              (Journal{"S:Enter", "P:Enter", "S:Exit", "P:Exit", "O:Enter", "O:Exit"}));
    EXPECT_FALSE(scene.events->IsPointerOverGameObject());
}

TEST(UiEvents, DraggingFromOneSlotToAnotherDropsOnTheTarget) {
    UiScene scene;
    GameObject* source = ImageObject("Source", scene.root(), TopLeft(0, 0, 100, 100))->gameObject();
    GameObject* target = ImageObject("Target", scene.root(), TopLeft(300, 0, 100, 100))->gameObject();
    Record(source, "S")->recordDrag = true;
    Record(target, "T");

    scene.events->SimulatePointerDown({50, 50});
    scene.events->SimulatePointerMove({53, 50});    // inside the threshold: no drag yet
    // The 150 pixels from the press pass the threshold. The pointer has left Source by then, so
    // Exit comes before BeginDrag, and the first Drag follows in the same move.
    scene.events->SimulatePointerMove({200, 50});
    scene.events->SimulatePointerMove({350, 50});
    scene.events->SimulatePointerUp({350, 50});
    // Up still goes to the source, and no Click follows a drag. Drop comes before EndDrag, so the
    // target is told while the drag is still open and can name the dragged object.
    EXPECT_EQ(PointerRecorder::Journal(),
              (Journal{"S:Enter", "S:Down", "S:Exit", "S:BeginDrag", "S:Drag", "T:Enter", "S:Drag", "S:Up",
                       "T:Drop(Source)", "S:EndDrag"}));
}

TEST(UiEvents, AMoveBelowTheDragThresholdStillClicks) {
    UiScene scene;
    Record(ImageObject("Slot", scene.root(), TopLeft(0, 0, 100, 100))->gameObject(), "S");
    // The offset (4, 2) is about 4.5 pixels long, too short to begin a drag.
    scene.events->SimulateDrag({50, 50}, {54, 52}, 2);
    EXPECT_EQ(PointerRecorder::Journal(), (Journal{"S:Enter", "S:Down", "S:Up", "S:Click"}));
}

TEST(UiEvents, TheMouseAndTouchesAreRoutedInTheFrame) {
    UiScene scene;
    auto* button = UiObject("Action", scene.root(), TopLeft(100, 500, 100, 100))->AddComponent<Button>();
    button->gameObject()->AddComponent<Image>();
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });
    scene.StepFrames(1);

    // Input reports positions from the bottom-left: (150, 550) from the top is (150, 170).
    InputFeed::MouseMove({150, 170});
    InputFeed::MouseButton(0, true);
    // Fed input is routed when a frame is stepped, so press and release need a frame apiece for
    // the button to be seen held in between.
    scene.StepFrames(1);
    EXPECT_TRUE(button->IsPressed());
    InputFeed::MouseButton(0, false);
    scene.StepFrames(1);
    EXPECT_EQ(clicks, 1);

    // Measured from the top, y is 720 - 160 = 560, inside the button's 500..600.
    InputFeed::TouchBegin(3, {160, 160});
    // Game code asking before the event system routed the new finger already gets the answer.
    EXPECT_TRUE(scene.events->IsPointerOverGameObject(3));
    scene.StepFrames(1);
    InputFeed::TouchEnd(3, {160, 160});
    scene.StepFrames(2);
    EXPECT_EQ(clicks, 2);
    EXPECT_FALSE(scene.events->IsPointerOverGameObject(3));
}

TEST(UiEvents, AClonedButtonKeepsItsPersistentListenersAndDropsRuntimeOnes) {
    struct Counter : Component {
        int clicks = 0;
        void Clicked() { ++clicks; }
    };
    UiScene scene;
    GameObject* original = UiObject("Tab", scene.root(), TopLeft(0, 0, 100, 100));
    original->AddComponent<Image>();
    auto* counter = original->AddComponent<Counter>();
    auto* button = original->AddComponent<Button>();
    // A persistent listener names a component and a method, so the clone can call its own Counter:
    // the copy counts 1 and the original 0. The lambda added below is bound to this test's
    // variable and is not carried over.
    button->onClick.AddPersistentListener(counter, &Counter::Clicked);
    int runtimeCalls = 0;
    button->onClick.AddListener([&] { ++runtimeCalls; });

    GameObject* copy = Instantiate(original, scene.root());
    copy->GetComponent<Button>()->onClick.Invoke();
    EXPECT_EQ(copy->GetComponent<Counter>()->clicks, 1);
    EXPECT_EQ(counter->clicks, 0);
    EXPECT_EQ(runtimeCalls, 0);
    EXPECT_EQ(copy->GetComponent<Button>()->onClick.GetRuntimeEventCount(), 0);
}

TEST(UiEvents, ListenersMayRemoveThemselvesWhileTheEventRuns) {
    UiEvent<int> changed;
    std::vector<int> seen;
    int first = 0;
    // The lambda takes first by reference because the id is assigned after AddListener returns; a
    // copy would hold 0.
    first = changed.AddListener([&](int v) {
        seen.push_back(v);
        // Removal during Invoke(1) must not skip the listener behind it, so 1 is followed by 10.
        // Invoke(2) then reaches the second listener alone and adds 20.
        changed.RemoveListener(first);
    });
    changed.AddListener([&](int v) { seen.push_back(v * 10); });
    changed.Invoke(1);
    changed.Invoke(2);
    EXPECT_EQ(seen, (std::vector<int>{1, 10, 20}));
}
