// The input script's text format: what each line means, and the reason a bad line gives.
#include <gtest/gtest.h>

#include <SDL.h>

#include <string>
#include <vector>

#include "app/InputScript.h"

using app::ParseInputScript;
using app::ScriptEvent;
using Kind = ScriptEvent::Kind;

namespace {
// Checks the input script parser through its results alone, without playing an event. Scripts that
// should be accepted go through Parse, which reports the parser's own reason if it refuses one and
// hands back the events for field-by-field checks. Scripts that should be refused skip that helper
// and call ParseInputScript directly, each with a fresh event list and error string, and are
// judged by the start of the error text. Reading from disk is tried only for paths that cannot be
// read.
std::vector<ScriptEvent> Parse(const std::string& text) {
    std::vector<ScriptEvent> events;
    std::string error;
    EXPECT_TRUE(ParseInputScript(text, events, error)) << error;
    return events;
}
}  // namespace

// Events keep the script's order and are checked by index, so a line added in the middle shifts
// the indexes after it.
TEST(InputScriptFormat, EachCommandReadsIntoItsEvent) {
    std::vector<ScriptEvent> e = Parse(
        "# a comment line\n"
        "\n"
        "0.5 press I\n"
        "1 down w   # walk forward\n"
        "+2 up W\n"
        "3 move 640 360\n"
        "3 look -100 25\n"
        "3 mousedown right\n"
        "3 mouseup\n"
        "4 click \"CRAFT # 2\"\n"
        "4 click 10.5 20\n"
        "5 scroll -1\n"
        "5 touch begin 3 100 200\n"
        "5 touch move 3 110 200\n"
        "5 touch end 3 110 200\n"
        "5 touch cancel 4\n"
        "6 tap 50 60\r\n"
        "7 press Escape\n"
        "7 press f12\n"
        "7 QUIT\n");
    // The script has 20 lines, and the comment and the blank one make no event, which leaves 18. A
    // wrong count ends the test here, before an index could run past the end.
    ASSERT_EQ(e.size(), 18u);
    EXPECT_EQ(e[0].kind, Kind::Press);
    EXPECT_EQ(e[0].key, SDLK_i);
    EXPECT_EQ(e[0].line, 3);
    EXPECT_DOUBLE_EQ(e[0].time, 0.5);
    EXPECT_EQ(e[1].kind, Kind::KeyDown);
    EXPECT_EQ(e[1].key, SDLK_w);
    EXPECT_EQ(e[1].text, "down w");   // the comment is not part of the line's text
    // "+2" counts from the line before.
    EXPECT_EQ(e[2].kind, Kind::KeyUp);
    // The line before is at 1, so "+2" gives 1 + 2 = 3. The next lines are also at 3, as equal
    // times are accepted.
    EXPECT_DOUBLE_EQ(e[2].time, 3.0);
    EXPECT_EQ(e[3].kind, Kind::Move);
    EXPECT_FLOAT_EQ(e[3].x, 640);
    EXPECT_FLOAT_EQ(e[3].y, 360);
    EXPECT_EQ(e[4].kind, Kind::Look);
    EXPECT_FLOAT_EQ(e[4].x, -100);
    EXPECT_EQ(e[5].kind, Kind::ButtonDown);
    EXPECT_EQ(e[5].button, 1);
    EXPECT_EQ(e[6].kind, Kind::ButtonUp);
    EXPECT_EQ(e[6].button, 0);   // the left button unless named
    EXPECT_EQ(e[7].kind, Kind::ClickLabel);
    EXPECT_EQ(e[7].label, "CRAFT # 2");   // quotes keep spaces and '#'
    EXPECT_EQ(e[8].kind, Kind::Click);
    EXPECT_FLOAT_EQ(e[8].x, 10.5f);
    EXPECT_EQ(e[9].kind, Kind::Scroll);
    // A scroll's one number goes into y, not x.
    EXPECT_FLOAT_EQ(e[9].y, -1);
    EXPECT_EQ(e[10].kind, Kind::TouchBegin);
    EXPECT_EQ(e[10].finger, 3);
    EXPECT_FLOAT_EQ(e[10].y, 200);
    EXPECT_EQ(e[11].kind, Kind::TouchMove);
    EXPECT_EQ(e[12].kind, Kind::TouchEnd);
    EXPECT_EQ(e[13].kind, Kind::TouchCancel);
    EXPECT_EQ(e[13].finger, 4);
    EXPECT_EQ(e[14].kind, Kind::Tap);   // a Windows line end is read as a plain one
    EXPECT_EQ(e[15].key, SDLK_ESCAPE);
    // Written "f12" in the script; letter case does not matter here, nor in "QUIT" below.
    EXPECT_EQ(e[16].key, SDLK_F12);
    EXPECT_EQ(e[17].kind, Kind::Quit);
}

TEST(InputScriptFormat, ABadLineIsRefusedWithItsNumberAndTheReason) {
    struct Case {
        const char* script;
        const char* error;   // the whole reason starts with this
    };
    // Each script holds one mistake. "nan" needs its own case because ordered comparisons with NaN
    // are false, so a check for times running backwards would let it through. The last case shows
    // that comment and blank lines count towards the reported number.
    const Case cases[] = {
        {"1 press I\nsoon press I\n", "line 2: a line starts with a time"},
        {"-1 press I\n", "line 1: a line starts with a time"},
        {"nan press I\n", "line 1: a line starts with a time"},
        {"1e12 press I\n", "line 1: a line starts with a time"},
        {"2 press I\n1 press I\n", "line 2: the time 1 is before the line before it"},
        {"1\n", "line 1: a time needs a command"},
        {"1 jump\n", "line 1: there is no command \"jump\""},
        {"1 press\n", "line 1: \"press\" takes a key name"},
        {"1 press I J\n", "line 1: \"press\" takes a key name"},
        {"1 press Hyper\n", "line 1: there is no key \"Hyper\""},
        {"1 press F13\n", "line 1: there is no key \"F13\""},
        {"1 move 10\n", "line 1: \"move\" takes a screen point"},
        {"1 move ten 10\n", "line 1: a point must be two numbers"},
        {"1 click \"CRAFT\n", "line 1: a quoted text is not closed"},
        {"1 click \"\"\n", "line 1: \"click\" needs a text"},
        {"1 click CRAFT\n", "line 1: \"click\" takes a screen point or a quoted text"},
        {"1 mousedown thumb\n", "line 1: a mouse button is left, right or middle"},
        {"1 touch begin 0 1\n", "line 1: \"touch\" takes a phase"},
        {"1 touch press 0 1 2\n", "line 1: a touch is begin, move, end or cancel"},
        {"1 touch begin x 1 2\n", "line 1: a finger is a whole number"},
        {"1 touch begin 100 1 2\n", "line 1: a finger is a whole number"},
        {"1 scroll up\n", "line 1: a scroll is a number"},
        {"1 quit now\n", "line 1: \"quit\" takes nothing"},
        {"\"1\" press I\n", "line 1: a line starts with a time"},
        {"# fine\n\n1 press I\n+1 \"press\" I\n", "line 4: a command is a word"},
    };
    for (const Case& c : cases) {
        std::vector<ScriptEvent> events;
        std::string error;
        EXPECT_FALSE(ParseInputScript(c.script, events, error)) << c.script;
        // rfind with position 0 can match only at the very start, so 0 means the error begins with
        // the expected text and npos means it does not.
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << c.script << "gave: " << error;
    }
}

TEST(InputScriptFormat, GamepadLinesReadIntoTheirEventsAndBadOnesAreRefused) {
    std::vector<ScriptEvent> e = Parse(
        "1 pad press a\n"
        "1 pad down LB\n"
        "1 pad up dpdown\n"
        "2 pad stick left 0 1\n"
        "2 pad stick right -0.5 0.25\n"
        "3 pad trigger right 1\n");
    ASSERT_EQ(e.size(), 6u);
    EXPECT_EQ(e[0].kind, Kind::PadPress);
    // For pad buttons this field holds SDL's own constant; for sticks it holds the side, 0 for
    // left and 1 for right.
    EXPECT_EQ(e[0].button, SDL_CONTROLLER_BUTTON_A);
    EXPECT_EQ(e[1].kind, Kind::PadDown);
    EXPECT_EQ(e[1].button, SDL_CONTROLLER_BUTTON_LEFTSHOULDER);
    EXPECT_EQ(e[2].kind, Kind::PadUp);
    EXPECT_EQ(e[2].button, SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    EXPECT_EQ(e[3].kind, Kind::PadStick);
    EXPECT_EQ(e[3].button, 0);
    EXPECT_FLOAT_EQ(e[3].y, 1.0f);
    EXPECT_EQ(e[4].button, 1);
    EXPECT_FLOAT_EQ(e[4].x, -0.5f);
    EXPECT_EQ(e[5].kind, Kind::PadTrigger);
    // A trigger has a single value, its pull, and it is kept in x.
    EXPECT_FLOAT_EQ(e[5].x, 1.0f);

    struct Case {
        const char* script;
        const char* error;
    };
    // The range cases sit just outside what is accepted: 2 is above a stick's limit of 1, and -1
    // is fine for a stick but below a trigger's 0.
    const Case cases[] = {
        {"1 pad\n", "line 1: \"pad\" takes press, down or up"},
        {"1 pad press turbo\n", "line 1: there is no pad button \"turbo\""},
        {"1 pad wiggle a\n", "line 1: a pad line is press, down, up, stick or trigger"},
        {"1 pad stick middle 0 1\n", "line 1: a stick or trigger is left or right"},
        {"1 pad stick left 0 2\n", "line 1: a stick's direction is two numbers from -1 to 1"},
        {"1 pad trigger left -1\n", "line 1: a trigger's pull is a number from 0 to 1"},
        {"1 pad stick left 1\n", "line 1: \"pad\" takes left or right and a direction"},
    };
    for (const Case& c : cases) {
        std::vector<ScriptEvent> events;
        std::string error;
        EXPECT_FALSE(ParseInputScript(c.script, events, error)) << c.script;
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << c.script << "gave: " << error;
    }
}

TEST(InputScriptFormat, AScriptFileThatCannotBeReadSaysSo) {
    std::vector<ScriptEvent> events;
    std::string error;
    EXPECT_FALSE(app::LoadInputScript("/no/such/folder/script.txt", events, error));
    EXPECT_EQ(error, "cannot read the file");
    // The root is a folder. On Linux a folder can be opened for reading and only the read itself
    // fails, so checking the open alone would not be enough.
    EXPECT_FALSE(app::LoadInputScript("/", events, error));
    EXPECT_EQ(error, "cannot read the file");
}
