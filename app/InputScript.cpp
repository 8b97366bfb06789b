/*
 * Turns the text of an input script into a list of timed events, or into a reason that names the
 * first bad line. Each line is split into words, its time is worked out against the line before,
 * and the rest is read as a command that fills one event. The helpers report failure by returning
 * false with a reason, to which ParseInputScript adds the line number. Nothing is played here: a
 * script is read completely before its events can be used, and their times never decrease.
 */
#include "app/InputScript.h"

#include <SDL.h>

#include <cctype>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string_view>

namespace app {

namespace {

using Kind = ScriptEvent::Kind;

// The longest script time: far beyond any run, and small enough to add to without losing seconds.
constexpr double kMaxTime = 1e9;

// The cast matters: std::tolower is undefined for negative values, which a plain char can hold for
// bytes outside ASCII.
std::string Lower(std::string_view text) {
    std::string out;
    for (char c : text) out += char(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Splits a line into words; a word in double quotes may hold spaces and '#'. A '#' outside
// quotes starts a comment. False with a reason for an unclosed quote.
bool SplitWords(const std::string& line, std::vector<std::string>& words, std::vector<bool>& quoted,
                std::string& error) {
    size_t i = 0;
    while (i < line.size()) {
        char c = line[i];
        if (std::isspace(static_cast<unsigned char>(c))) {
            ++i;
            continue;
        }
        if (c == '#') break;
        // There is no escape inside quotes: the next double quote ends the text. An empty pair
        // gives an empty word, which is still recorded as quoted, so the two lists stay the same
        // length.
        if (c == '"') {
            size_t close = line.find('"', i + 1);
            if (close == std::string::npos) {
                error = "a quoted text is not closed (add the closing \")";
                return false;
            }
            words.push_back(line.substr(i + 1, close - i - 1));
            quoted.push_back(true);
            i = close + 1;
            continue;
        }
        // A bare word ends at a space, a '#' or a quote, so click"CRAFT" without a space still
        // gives two words. The character at i is none of these, so the word holds at least one
        // character and the loop moves on.
        size_t end = i;
        while (end < line.size() && !std::isspace(static_cast<unsigned char>(line[end])) && line[end] != '#' &&
               line[end] != '"')
            ++end;
        words.push_back(line.substr(i, end - i));
        quoted.push_back(false);
        i = end;
    }
    return true;
}

// Accepts a word only when all of it is a finite number; "inf", "nan" and "5px" fail. A leading
// plus fails too, so the caller has to strip the one that marks a relative time.
bool ReadDouble(const std::string& word, double& value) {
    const char* begin = word.data();
    const char* end = begin + word.size();
    auto [rest, problem] = std::from_chars(begin, end, value);
    return problem == std::errc() && rest == end && std::isfinite(value);
}

// A number too large for an int fails like any other bad word, since from_chars reports it as an
// error.
bool ReadInt(const std::string& word, int& value) {
    const char* begin = word.data();
    const char* end = begin + word.size();
    auto [rest, problem] = std::from_chars(begin, end, value);
    return problem == std::errc() && rest == end;
}

// Key names: letters, digits, and the names of the engine's key codes (any case).
SDL_Keycode KeyByName(const std::string& word) {
    const std::string name = Lower(word);
    // SDL's codes for letters and digits follow their ASCII order, so an offset is enough: "I"
    // becomes 'i', 8 after 'a', and gives SDLK_i.
    if (name.size() == 1 && name[0] >= 'a' && name[0] <= 'z') return SDLK_a + (name[0] - 'a');
    if (name.size() == 1 && name[0] >= '0' && name[0] <= '9') return SDLK_0 + (name[0] - '0');
    // The length test leaves a lone "f" to the letter case above. "F5" gives SDLK_F1 + 4. The
    // number stops at 12 because SDL's code for F13 does not directly follow the one for F12.
    if (name.size() >= 2 && name[0] == 'f') {
        int n = 0;
        if (ReadInt(name.substr(1), n) && n >= 1 && n <= 12) return SDLK_F1 + (n - 1);
    }
    struct Named {
        const char* name;
        SDL_Keycode key;
    };
    static const Named kNames[] = {
        {"space", SDLK_SPACE},         {"escape", SDLK_ESCAPE},      {"esc", SDLK_ESCAPE},
        {"return", SDLK_RETURN},       {"enter", SDLK_RETURN},       {"tab", SDLK_TAB},
        {"backspace", SDLK_BACKSPACE}, {"leftshift", SDLK_LSHIFT},   {"shift", SDLK_LSHIFT},
        {"rightshift", SDLK_RSHIFT},   {"leftcontrol", SDLK_LCTRL},  {"control", SDLK_LCTRL},
        {"leftalt", SDLK_LALT},        {"alt", SDLK_LALT},           {"up", SDLK_UP},
        {"uparrow", SDLK_UP},          {"down", SDLK_DOWN},          {"downarrow", SDLK_DOWN},
        {"left", SDLK_LEFT},           {"leftarrow", SDLK_LEFT},     {"right", SDLK_RIGHT},
        {"rightarrow", SDLK_RIGHT},
    };
    for (const Named& n : kNames)
        if (name == n.name) return n.key;
    return SDLK_UNKNOWN;
}

// A game-controller button by SDL's name ("a", "leftshoulder", "dpup") or a short one ("lb",
// "rb", "up", "down", "left", "right").
int PadButtonByName(const std::string& word) {
    const std::string name = Lower(word);
    const struct {
        const char* alias;
        SDL_GameControllerButton button;
    } aliases[] = {{"lb", SDL_CONTROLLER_BUTTON_LEFTSHOULDER}, {"rb", SDL_CONTROLLER_BUTTON_RIGHTSHOULDER},
                   {"up", SDL_CONTROLLER_BUTTON_DPAD_UP},      {"down", SDL_CONTROLLER_BUTTON_DPAD_DOWN},
                   {"left", SDL_CONTROLLER_BUTTON_DPAD_LEFT},  {"right", SDL_CONTROLLER_BUTTON_DPAD_RIGHT}};
    // The short names are tried first; anything else goes to SDL, which answers
    // SDL_CONTROLLER_BUTTON_INVALID for a name it does not know. The caller tests for that value.
    for (const auto& a : aliases)
        if (name == a.alias) return a.button;
    return SDL_GameControllerGetButtonFromString(name.c_str());
}

// Reads one line's command (the words after the time) into `e`; false with a reason.
bool ReadCommand(const std::vector<std::string>& w, const std::vector<bool>& quoted, ScriptEvent& e,
                 std::string& error) {
    // w[0] is the command itself, so `args` counts the words after it and w[1] exists only when
    // `args` is at least 1. The caller must pass at least one word. On failure `e` may be half
    // filled, and the caller drops it.
    const std::string command = Lower(w[0]);
    const size_t args = w.size() - 1;
    auto expect = [&](size_t n, const char* usage) {
        if (args == n) return true;
        error = "\"" + command + "\" takes " + usage;
        return false;
    };
    // Reads w[first] and w[first + 1] without looking at the length, so each use must come after a
    // check of the word count.
    auto point = [&](size_t first, const char* what) {
        double x = 0, y = 0;
        if (!ReadDouble(w[first], x) || !ReadDouble(w[first + 1], y) || std::fabs(x) > 1e6 || std::fabs(y) > 1e6) {
            error = std::string(what) + " must be two numbers of pixels, not \"" + w[first] + " " + w[first + 1] + "\"";
            return false;
        }
        e.x = float(x);
        e.y = float(y);
        return true;
    };
    auto finger = [&](size_t at) {
        if (ReadInt(w[at], e.finger) && e.finger >= 0 && e.finger <= 99) return true;
        error = "a finger is a whole number from 0 to 99, not \"" + w[at] + "\"";
        return false;
    };

    if (command == "press" || command == "down" || command == "up") {
        if (!expect(1, "a key name, as in \"press I\"")) return false;
        e.kind = command == "press" ? Kind::Press : command == "down" ? Kind::KeyDown : Kind::KeyUp;
        e.key = KeyByName(w[1]);
        if (e.key != SDLK_UNKNOWN) return true;
        error = "there is no key \"" + w[1] + "\" (keys: A to Z, 0 to 9, F1 to F12, Space, Escape, Return, Tab, "
                "Backspace, Shift, RightShift, Control, Alt, Up, Down, Left, Right)";
        return false;
    }
    if (command == "move" || command == "look") {
        if (!expect(2, command == "move" ? "a screen point, as in \"move 640 360\"" : "a motion in pixels, as in \"look 100 0\""))
            return false;
        e.kind = command == "move" ? Kind::Move : Kind::Look;
        return point(1, command == "move" ? "a point" : "a motion");
    }
    if (command == "mousedown" || command == "mouseup") {
        // With more than one word, expect(1) is sure to fail and is called just to set the
        // message.
        if (args > 1) return expect(1, "at most a button: left, right or middle");
        e.kind = command == "mousedown" ? Kind::ButtonDown : Kind::ButtonUp;
        // A missing button means the left one, so the error below is reached only when w[1]
        // exists.
        const std::string button = args ? Lower(w[1]) : "left";
        e.button = button == "left" ? 0 : button == "right" ? 1 : button == "middle" ? 2 : -1;
        if (e.button >= 0) return true;
        error = "a mouse button is left, right or middle, not \"" + w[1] + "\"";
        return false;
    }
    if (command == "click") {
        // Quoting decides the meaning for a single word: click "640" looks for the text 640, while
        // a bare click 640 is refused for lacking a second number.
        if (args == 1 && quoted[1]) {
            e.kind = Kind::ClickLabel;
            e.label = w[1];
            if (!e.label.empty()) return true;
            error = "\"click\" needs a text to look for, not an empty one";
            return false;
        }
        if (!expect(2, "a screen point or a quoted text, as in \"click 640 360\" or \"click \\\"CRAFT\\\"\""))
            return false;
        e.kind = Kind::Click;
        return point(1, "a point");
    }
    if (command == "scroll") {
        if (args != 1 && args != 2) return expect(1, "one or two numbers of wheel steps, as in \"scroll 1\"");
        e.kind = Kind::Scroll;
        // A single number is the vertical motion and x stays 0, whereas with two numbers the
        // horizontal one comes first. So "scroll 1" and "scroll 0 1" give the same event.
        if (args == 1) {
            double y = 0;
            if (ReadDouble(w[1], y) && std::fabs(y) <= 1e6) {
                e.y = float(y);
                return true;
            }
            error = "a scroll is a number of wheel steps, not \"" + w[1] + "\"";
            return false;
        }
        return point(1, "a scroll");
    }
    if (command == "tap") {
        if (!expect(2, "a screen point, as in \"tap 640 360\"")) return false;
        e.kind = Kind::Tap;
        return point(1, "a point");
    }
    if (command == "touch") {
        if (args < 2) {
            error = "\"touch\" takes begin, move, end or cancel, a finger and (but for cancel) a point";
            return false;
        }
        const std::string phase = Lower(w[1]);
        // Cancel is handled before the other phases because it carries no point: it takes two
        // words where they take four.
        if (phase == "cancel") {
            if (!expect(2, "cancel and a finger, as in \"touch cancel 0\"")) return false;
            e.kind = Kind::TouchCancel;
            return finger(2);
        }
        if (phase != "begin" && phase != "move" && phase != "end") {
            error = "a touch is begin, move, end or cancel, not \"" + w[1] + "\"";
            return false;
        }
        if (!expect(4, "a phase, a finger and a point, as in \"touch begin 0 640 360\"")) return false;
        e.kind = phase == "begin" ? Kind::TouchBegin : phase == "move" ? Kind::TouchMove : Kind::TouchEnd;
        // The count of four was checked above, so w[2] for the finger and w[3] and w[4] for the
        // point exist.
        return finger(2) && point(3, "a point");
    }
    if (command == "pad") {
        if (args < 2) {
            error = "\"pad\" takes press, down or up and a button, stick left or right and a direction, or trigger "
                    "left or right and a pull";
            return false;
        }
        const std::string what = Lower(w[1]);
        // For these three the button is given by name, and e.button holds SDL's code. For sticks
        // and triggers below the same field holds the side, 0 or 1.
        if (what == "press" || what == "down" || what == "up") {
            if (!expect(2, "a button, as in \"pad press a\"")) return false;
            e.kind = what == "press" ? Kind::PadPress : what == "down" ? Kind::PadDown : Kind::PadUp;
            e.button = PadButtonByName(w[2]);
            if (e.button != SDL_CONTROLLER_BUTTON_INVALID) return true;
            error = "there is no pad button \"" + w[2] + "\" (buttons: a, b, x, y, back, start, lb, rb, leftstick, "
                    "rightstick, up, down, left, right)";
            return false;
        }
        if (what != "stick" && what != "trigger") {
            error = "a pad line is press, down, up, stick or trigger, not \"" + w[1] + "\"";
            return false;
        }
        const bool stick = what == "stick";
        if (!expect(stick ? 4 : 3, stick ? "left or right and a direction, as in \"pad stick left 0 1\""
                                         : "left or right and a pull from 0 to 1, as in \"pad trigger right 1\""))
            return false;
        const std::string side = Lower(w[2]);
        if (side != "left" && side != "right") {
            error = "a stick or trigger is left or right, not \"" + w[2] + "\"";
            return false;
        }
        e.kind = stick ? Kind::PadStick : Kind::PadTrigger;
        e.button = side == "left" ? 0 : 1;
        double x = 0, y = 0;
        // A trigger has no second number, so y stays 0 and passes the shared range test. "pad
        // trigger right 0.5" gives button 1, x 0.5 and y 0; -0.5 would be refused for a trigger
        // but is fine for a stick, whose lower bound is -1.
        bool ok = ReadDouble(w[3], x) && (!stick || ReadDouble(w[4], y));
        if (ok && x >= (stick ? -1 : 0) && x <= 1 && y >= -1 && y <= 1) {
            e.x = float(x);
            e.y = float(y);
            return true;
        }
        error = stick ? "a stick's direction is two numbers from -1 to 1" : "a trigger's pull is a number from 0 to 1";
        return false;
    }
    if (command == "quit") {
        e.kind = Kind::Quit;
        return expect(0, "nothing");
    }
    error = "there is no command \"" + w[0] +
            "\" (commands: press, down, up, move, look, mousedown, mouseup, click, scroll, tap, touch, pad, quit)";
    return false;
}

}  // namespace

bool ParseInputScript(const std::string& text, std::vector<ScriptEvent>& events, std::string& error) {
    events.clear();
    std::istringstream in(text);
    std::string line;
    int number = 0;
    // Time of the last accepted line. It starts at 0, so a relative time on the first line counts
    // from the start of the run.
    double last = 0;
    while (std::getline(in, line)) {
        ++number;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::vector<std::string> words;
        std::vector<bool> quoted;
        std::string reason;
        auto fail = [&](const std::string& why) {
            error = "line " + std::to_string(number) + ": " + why;
            return false;
        };
        if (!SplitWords(line, words, quoted, reason)) return fail(reason);
        // Blank lines and lines holding just a comment end here, but they were already counted, so
        // reported line numbers match the file.
        if (words.empty()) continue;
        if (quoted[0]) return fail("a line starts with a time in seconds, not a quoted text");
        const std::string& when = words[0];
        const bool relative = !when.empty() && when[0] == '+';
        double seconds = 0;
        // The plus is cut off before reading. After a line at 1.5, "+0.5" reads as 0.5 and lands
        // at 2.0. A lone "+" leaves an empty text, which is not a number.
        if (!ReadDouble(relative ? when.substr(1) : when, seconds) || seconds < 0 || seconds > kMaxTime)
            return fail("a line starts with a time in seconds (as 1.5, or +0.5 after the line before), not \"" + when +
                        "\"");
        const double time = relative ? last + seconds : seconds;
        // Only an absolute time can fail this, since a relative one adds at least 0. Equal times
        // pass, so several events can share a moment.
        if (time < last)
            return fail("the time " + when + " is before the line before it (times never go back; +S counts from it)");
        // Each number was held to kMaxTime on its own, but a relative one added to the time before
        // it can still go past the limit.
        if (time > kMaxTime) return fail("the time is too far off");
        if (words.size() < 2) return fail("a time needs a command after it, as in \"" + when + " press I\"");
        ScriptEvent e;
        e.line = number;
        e.time = time;
        // The time is taken off both lists alike, so the index of a word and of its quoted flag
        // still match. The size check above guarantees that the command is not empty.
        std::vector<std::string> command(words.begin() + 1, words.end());
        std::vector<bool> commandQuoted(quoted.begin() + 1, quoted.end());
        if (commandQuoted[0]) return fail("a command is a word, not a quoted text");
        if (!ReadCommand(command, commandQuoted, e, reason)) return fail(reason);
        // Puts the command together again from its words, with single spaces and the quotes
        // restored; extra spacing and any comment after it are gone.
        for (size_t i = 0; i < command.size(); ++i)
            e.text += (i ? " " : "") + (commandQuoted[i] ? "\"" + command[i] + "\"" : command[i]);
        events.push_back(std::move(e));
        last = time;
    }
    return true;
}

bool LoadInputScript(const std::string& path, std::vector<ScriptEvent>& events, std::string& error) {
    std::error_code ec;
    std::ifstream in(path, std::ios::binary);
    // The check for a regular file is needed because opening a directory as a stream can succeed
    // on Linux. The form with an error code reports a missing path as false instead of throwing.
    if (!std::filesystem::is_regular_file(path, ec) || !in) {
        error = "cannot read the file";
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    // Only a real read error counts. Copying an empty file sets the fail flag on `text`, not the
    // bad flag on `in`, so an empty script loads as one without events.
    if (in.bad()) {
        error = "cannot read the file";
        return false;
    }
    return ParseInputScript(text.str(), events, error);
}

}  // namespace app
