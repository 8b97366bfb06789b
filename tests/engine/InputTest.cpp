/*
 * Feeds made-up key, button, mouse, touch and axis events through InputFeed and checks what Input
 * then reports. Both work on state shared by the whole process, so the fixture resets it around
 * each test. A frame follows a fixed order: feed events, read through Input, then call EndFrame,
 * which drops edges, scroll and touch movement but keeps held keys, mouse position and axes. The
 * key and named button tests run the same table of stories.
 */
#include "engine/input/Input.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;

namespace {

class InputTest : public ::testing::Test {
protected:
    void SetUp() override { InputFeed::ResetAll(); }
    void TearDown() override { InputFeed::ResetAll(); }
};

enum class Event { Press, Release };

// What a key reads during one frame, after that frame's events.
struct Frame {
    // Applied in order before any reading. held is the state after the last event, while down and
    // up tell whether such an edge happened at all, so both edges can be true in one frame.
    std::vector<Event> events;
    bool held;
    bool down;
    bool up;
};

struct KeyStory {
    const char* name;
    std::vector<Frame> frames;
};

const std::vector<KeyStory>& Stories() {
    // Built once on the first call and shared by both tests. In the tap story, press and release
    // in one frame give held false with both edges true; one EndFrame later all three are false.
    static const std::vector<KeyStory> stories = {
        {"press, hold, release",
         {{{Event::Press}, true, true, false},
          {{}, true, false, false},
          {{Event::Release}, false, false, true},
          {{}, false, false, false}}},
        {"a tap inside one frame is still seen",
         {{{Event::Press, Event::Release}, false, true, true},
          {{}, false, false, false}}},
        {"a repeated press of a held key is no new press",
         {{{Event::Press}, true, true, false},
          {{Event::Press}, true, false, false}}},
        {"a release of a key that is not held is ignored",
         {{{Event::Release}, false, false, false}}},
        {"release and press again inside one frame",
         {{{Event::Press}, true, true, false},
          {{Event::Release, Event::Press}, true, true, true},
          {{}, true, false, false}}},
    };
    return stories;
}

}  // namespace

TEST_F(InputTest, KeyEdgesLastUntilTheEndOfTheFrame) {
    for (const KeyStory& story : Stories()) {
        SCOPED_TRACE(story.name);
        // The repeated-press story ends with W held, and the next one expects a release to be
        // ignored; without this reset that release would be a real one and up would read true.
        InputFeed::ResetAll();
        for (std::size_t i = 0; i < story.frames.size(); ++i) {
            SCOPED_TRACE("frame " + std::to_string(i));
            const Frame& frame = story.frames[i];
            for (Event e : frame.events)
                e == Event::Press ? InputFeed::KeyDown(KeyCode::W) : InputFeed::KeyUp(KeyCode::W);
            EXPECT_EQ(Input::GetKey(KeyCode::W), frame.held);
            EXPECT_EQ(Input::GetKeyDown(KeyCode::W), frame.down);
            EXPECT_EQ(Input::GetKeyUp(KeyCode::W), frame.up);
            EXPECT_FALSE(Input::GetKey(KeyCode::S));  // other keys are untouched
            InputFeed::EndFrame();
        }
    }
}

TEST_F(InputTest, NamedButtonsHaveTheSameEdgesAsKeys) {
    for (const KeyStory& story : Stories()) {
        SCOPED_TRACE(story.name);
        InputFeed::ResetAll();
        for (std::size_t i = 0; i < story.frames.size(); ++i) {
            SCOPED_TRACE("frame " + std::to_string(i));
            const Frame& frame = story.frames[i];
            // SetButton takes a state, not an event, so passing true for a button already held
            // must give no second down edge.
            for (Event e : frame.events)
                InputFeed::SetButton("Jump", e == Event::Press);
            EXPECT_EQ(Input::GetButton("Jump"), frame.held);
            EXPECT_EQ(Input::GetButtonDown("Jump"), frame.down);
            EXPECT_EQ(Input::GetButtonUp("Jump"), frame.up);
            InputFeed::EndFrame();
        }
    }
}

TEST_F(InputTest, MouseButtonsAreTheMouseKeys) {
    // Button 0 goes in by number and button 1 as a key; each is then read by the other route too,
    // to show that they share one state.
    InputFeed::MouseButton(0, true);
    InputFeed::KeyDown(KeyCode::Mouse1);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetKey(KeyCode::Mouse0));
    EXPECT_TRUE(Input::GetMouseButton(1));
    EXPECT_FALSE(Input::GetMouseButton(2));
    EXPECT_TRUE(Input::anyKeyDown());

    InputFeed::MouseButton(7, true);  // no such button
    EXPECT_FALSE(Input::GetMouseButton(7));
    EXPECT_FALSE(Input::GetMouseButton(-1));
    EXPECT_FALSE(Input::GetKey(KeyCode::None));

    InputFeed::EndFrame();
    InputFeed::MouseButton(0, false);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_FALSE(Input::anyKeyDown());
    EXPECT_TRUE(Input::anyKey());  // the right button is still held
}

TEST_F(InputTest, MousePositionStaysAndScrollIsPerFrame) {
    InputFeed::MouseMove({100.0f, 20.0f});
    InputFeed::Scroll({0.0f, 1.0f});
    // Scroll events add up within a frame, 1 + 2 = 3, and EndFrame sets the sum back to zero.
    InputFeed::Scroll({0.0f, 2.0f});
    EXPECT_EQ(Input::mousePosition(), glm::vec3(100.0f, 20.0f, 0.0f));
    EXPECT_EQ(Input::mouseScrollDelta(), glm::vec2(0.0f, 3.0f));

    InputFeed::EndFrame();
    EXPECT_EQ(Input::mousePosition(), glm::vec3(100.0f, 20.0f, 0.0f));
    EXPECT_EQ(Input::mouseScrollDelta(), glm::vec2(0.0f));
}

TEST_F(InputTest, TouchesMoveThroughTheirPhasesFrameByFrame) {
    InputFeed::TouchBegin(3, {10.0f, 10.0f});
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 3);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);

    InputFeed::EndFrame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);

    InputFeed::TouchMove(3, {15.0f, 12.0f});
    InputFeed::TouchMove(3, {20.0f, 14.0f});
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(Input::GetTouch(0).position, glm::vec2(20.0f, 14.0f));
    // The delta covers the whole frame, from (10, 10) to (20, 14), and not just the last step of
    // (5, 2).
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, glm::vec2(10.0f, 4.0f));

    InputFeed::EndFrame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, glm::vec2(0.0f));

    InputFeed::TouchBegin(5, {50.0f, 50.0f});
    InputFeed::TouchEnd(3, {20.0f, 14.0f});
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);  // still readable in the frame it ended
    EXPECT_EQ(Input::GetTouch(1).fingerId, 5);

    InputFeed::EndFrame();
    ASSERT_EQ(Input::touchCount(), 1);
    // Dropping finger 3 shifts finger 5 from index 1 to index 0. The next call passes 5 as an
    // index, not a finger id, so it finds nothing although finger 5 is down.
    EXPECT_EQ(Input::GetTouch(0).fingerId, 5);
    EXPECT_EQ(Input::GetTouch(5).fingerId, -1);  // out of range reads as no touch
}

TEST_F(InputTest, ATouchLiftedInTheFrameItBeganIsSeenBeginningAndEnding) {
    InputFeed::TouchBegin(1, {5.0f, 5.0f});
    InputFeed::TouchEnd(1, {6.0f, 5.0f});
    ASSERT_EQ(Input::touchCount(), 1);
    // A touch has one phase at a time, so the end is held back for a frame: Began now, Ended after
    // the first EndFrame, gone after the second.
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);

    InputFeed::EndFrame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    InputFeed::TouchMove(1, {9.0f, 9.0f});  // a lifted finger does not move
    EXPECT_EQ(Input::GetTouch(0).position, glm::vec2(6.0f, 5.0f));

    InputFeed::EndFrame();
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTest, UnknownNamesReadAsNothing) {
    EXPECT_EQ(Input::GetAxis("No Such Axis"), 0.0f);
    EXPECT_EQ(Input::GetAxisRaw("No Such Axis"), 0.0f);
    EXPECT_FALSE(Input::GetButton("No Such Button"));
    EXPECT_FALSE(Input::GetButtonDown("No Such Button"));
    EXPECT_FALSE(Input::GetButtonUp("No Such Button"));

    InputFeed::SetAxis("Horizontal", -0.5f);
    InputFeed::EndFrame();
    EXPECT_EQ(Input::GetAxis("Horizontal"), -0.5f);  // axes keep their value across frames
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), -0.5f);
    EXPECT_EQ(Input::GetAxis("horizontal"), 0.0f);    // names are exact

    // A reset clears the axis values that EndFrame leaves alone.
    InputFeed::ResetAll();
    EXPECT_EQ(Input::GetAxis("Horizontal"), 0.0f);
}
