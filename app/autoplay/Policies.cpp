// What the scripted player knows of the tutorial: for each line it may read, a part of the line
// and what to do while it shows. The lines are matched by their words, not by the quest's number.
#include <SDL.h>

#include "app/autoplay/Autoplayer.h"

namespace app::autoplay {

// Fills policies_. An action need not finish in one call: it does a small piece, returns, and
// finds its place again in fields such as step_ and phase_ when called again, with Wait setting
// the pause between pieces. An action that returns early has simply not got its panel or its aim
// yet.
void Autoplayer::LearnTutorial() {
    using P = Policy;
    // The stored actions keep the pointer and not a copy of the text, which works because string
    // literals live as long as the program; a temporary string's characters would not.
    auto craft = [](const char* recipe) { return [recipe](Autoplayer& a) { a.Craft(recipe); }; };
    auto take = [](const char* item) { return [item](Autoplayer& a) { a.TakeFromHotbar(item); }; };
    // A block is built with the hammer: without one in the bag the hotbar's key does nothing.
    auto build = [](const char* item) {
        return [item](Autoplayer& a) {
            if (a.step_ == 0 && !a.Has("Hammer")) return;
            a.TakeFromHotbar(item);
        };
    };
    auto place = [](Autoplayer& a) { a.Place(); };
    auto hookAt = [](const char* thing) {
        return [thing](Autoplayer& a) {
            if (!a.CloseAll()) return;
            if (a.step_ == 0) {
                // The hook flies straight ahead, as far as it goes: aim at the thing.
                if (!a.Seek(thing, 60, a.now_)) return;
                a.step_ = 1;
            }
            // Aim and throw happen in the same call, so the view has not moved on between them.
            // step_ then goes back to 0, and after five seconds a throw that missed is aimed
            // afresh.
            a.hands_.Press(SDLK_z);
            a.step_ = 0;
            a.Wait(5);
        };
    };
    policies_ = {
        // The first quest, on the drifting wreck.
        P{"walk with", false,
          [](Autoplayer& a) {
              // Forward for 0.6 seconds, then back for as long. The 0.8 second wait outlasts the
              // first key, so W is up before S goes down; step_ changes only at the end, so one
              // call does just one of the two.
              if (a.step_ == 0) a.hands_.Hold(SDLK_w, 0.6), a.Wait(0.8);
              if (a.step_ == 1) a.hands_.Hold(SDLK_s, 0.6), a.Wait(3);
              a.step_ = (a.step_ + 1) % 2;
          }},
        P{"look around", false,
          [](Autoplayer& a) {
              // Turn counts in pixels of mouse travel, not degrees: the skills multiply degrees by
              // pixelsPerDegree_ for it. The second call turns back by the same 150, so the view
              // ends where it began.
              a.Turn(a.step_ == 0 ? 150.0f : -150.0f, 0);
              a.Wait(a.step_ == 0 ? 0.4 : 3);
              a.step_ = (a.step_ + 1) % 2;
          }},
        P{"find the hook", false,
          [](Autoplayer& a) {
              if (!a.Seek("hook", 6, a.now_)) return;
              a.hands_.Press(SDLK_z);
              a.Wait(1.5);
          }},
        P{"climb onto the raft", true,
          [](Autoplayer& a) {
              if (!a.Seek("landing", 8, a.now_)) return;
              a.hands_.Click(a.middle());
              a.Wait(3);
          }},
        // On the raft.
        P{"open your diary", true,
          [](Autoplayer& a) {
              a.hands_.Press(SDLK_j);
              a.Wait(a.step_ == 0 ? 1.5 : 4);
              a.step_ = (a.step_ + 1) % 2;
          }},
        P{"put the hook in your hand", false,
          [](Autoplayer& a) {
              if (!a.CloseAll()) return;
              // Relies on the hook being on the first hotbar button; the picture there is not
              // looked at, as TakeFromHotbar would do.
              a.hands_.Press(SDLK_1);
              a.Wait(2);
          }},
        P{"throw the hook at the floating box", true, hookAt("box")},
        // One of each: the line moves on a few seconds after, and the rest is for later.
        P{"drink a cup of water", false,
          [](Autoplayer& a) {
              // UseItem needs several calls to open the bag, pick the slot and click. Only a Yes
              // earns the long pause, which keeps a second cup from being drunk before the line
              // changes.
              if (a.UseItem("Cup of Water", "CONSUME") == Found::Yes) a.Wait(6);
          }},
        P{"eat the cooked fish", true,
          [](Autoplayer& a) {
              if (a.UseItem("Cooked Fish", "CONSUME") == Found::Yes) a.Wait(6);
          }},
        P{"craft a spear", true, craft("Spear")},
        P{"open the inventory and drag the spear", false, [](Autoplayer& a) { a.DragToHotbar("Spear"); }},
        P{"drag the spear onto the hotbar", true, [](Autoplayer& a) { a.DragToHotbar("Spear"); }},
        P{"take the spear in your hand", false, take("Spear")},
        P{"strike the shark", true, [](Autoplayer& a) { a.Strike("shark"); }},
        P{"craft a fishing rod", true, craft("Fishing Rod")},
        P{"take the fishing rod in your hand", false, take("Fishing Rod")},
        P{"cast the line", true, [](Autoplayer& a) { a.Fish(); }},
        P{"craft a fireplace", true, craft("Fireplace")},
        P{"take the fireplace", false, build("Fireplace")},
        P{"build the fireplace", true, place},
        P{"use the fireplace", false, [](Autoplayer& a) { a.ActOn("fireplace", 8, 0); }},
        P{"cook a fish", false, [](Autoplayer& a) { a.ActOn("fireplace", 8, 0); }},
        P{"take the cooked fish", true, [](Autoplayer& a) { a.ActOn("fireplace", 8, 0); }},
        P{"hook the drifting bottle", false, hookAt("bottle")},
        P{"note in the bottle", true,
          [](Autoplayer& a) {
              // Open returns true only when its marker is already on screen, so the click comes in
              // a later call than the key press.
              if (!a.Open(SDLK_j, "What to do now:")) return;
              // The text may be absent, and Middle needs a real command, so the lookup is tested
              // first and the screen's middle stands in for it.
              a.hands_.Click(a.eyes_.Text("Day one", Eyes::Match::Part) ? a.eyes_.Middle(*a.eyes_.Text("Day one", Eyes::Match::Part)) : a.middle());
              a.Wait(2);
          }},
        P{"buy more slots", true,
          [](Autoplayer& a) {
              if (!a.Open(SDLK_i, "INVENTORY")) return;
              // The result is not used: found or not, the next try comes after two seconds while
              // the line stays.
              a.ClickText("EXPAND", Eyes::Match::Part);
              a.Wait(2);
          }},
        P{"craft a rain catcher", false, craft("Rain Catcher")},
        P{"take the rain catcher", false, build("Rain Catcher")},
        P{"build the rain catcher", true, place},
        P{"use the rain catcher", false, [](Autoplayer& a) { a.ActOn("catcher", 8, 0); }},
        P{"wait for the water", false, [](Autoplayer& a) { a.CloseAll(); a.Wait(2); }},
        P{"take the cup of water from the rain catcher", true, [](Autoplayer& a) { a.ActOn("catcher", 8, 0); }},
        P{"craft a foundation", false, craft("Foundation")},
        P{"take the foundation", false, build("Foundation")},
        P{"build the foundation", true, place},
        P{"craft a floor", false, craft("Floor")},
        P{"take the floor", false, build("Floor")},
        P{"lay the floor", true, place},
        P{"craft a wall", false, craft("Wall")},
        P{"take the wall", false, build("Wall")},
        P{"build the wall", true, place},
        P{"craft a half wall", false, craft("Half Wall")},
        P{"take the half wall", false, build("Half Wall")},
        P{"build the half wall", true, place},
        P{"craft a cooking pot", true, craft("Cooking Pot")},
        P{"craft a door", false, craft("Door")},
        P{"take the door", false, build("Door")},
        P{"put the door in a wall", true, place},
        P{"craft a ladder", false, craft("Ladder")},
        P{"take the ladder", false, build("Ladder")},
        P{"build the ladder", true, place},
        P{"craft a roof", false, craft("Roof")},
        P{"take the roof", false, build("Roof")},
        P{"build the roof", true, place},
        P{"craft a boat", false, craft("Boat")},
        P{"take the boat", false, build("Boat")},
        P{"build the boat", true, place},
        P{"set off in the boat", true,
          [](Autoplayer& a) {
              if (!a.CloseAll()) return;
              // Tried before the marker: once the island's name is on screen, seeking would turn
              // the view and click again while the choice is already there to be made.
              if (a.ClickText("Island 5")) return a.Wait(3);
              if (!a.Seek("marker", 30, a.now_)) return;
              a.hands_.Click(a.middle());
              a.Wait(1.5);
          }},
    };
}

}  // namespace app::autoplay
