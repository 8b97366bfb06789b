// What the scripted player knows of the tutorial: for each line it may read, a part of the line
// and what to do while it shows. The lines are matched by their words, not by the quest's number.
#include <SDL.h>

#include "app/autoplay/Autoplayer.h"

namespace app::autoplay {

void Autoplayer::LearnTutorial() {
    using P = Policy;
    auto craft = [](const char* recipe) { return [recipe](Autoplayer& a) { a.Craft(recipe); }; };
    auto take = [](Autoplayer& a) { a.TakeFromHotbar(); };
    auto place = [](Autoplayer& a) { a.Place(); };
    auto hookAt = [](const char* thing) {
        return [thing](Autoplayer& a) {
            if (!a.CloseAll()) return;
            if (a.step_ == 0) {
                // The hook flies straight ahead, as far as it goes: aim at the thing.
                if (!a.Seek(thing, 60, a.now_)) return;
                a.step_ = 1;
            }
            a.hands_.Press(SDLK_z);
            a.step_ = 0;
            a.Wait(5);
        };
    };
    policies_ = {
        // The first quest, on the drifting wreck.
        P{"walk with", false,
          [](Autoplayer& a) {
              if (a.step_ == 0) a.hands_.Hold(SDLK_w, 0.6), a.Wait(0.8);
              if (a.step_ == 1) a.hands_.Hold(SDLK_s, 0.6), a.Wait(3);
              a.step_ = (a.step_ + 1) % 2;
          }},
        P{"look around", false,
          [](Autoplayer& a) {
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
              a.hands_.Press(SDLK_1);
              a.Wait(2);
          }},
        P{"throw the hook at the floating box", true, hookAt("box")},
        P{"drink a cup of water", false, [](Autoplayer& a) { a.UseItem("Cup of Water", "CONSUME"); }},
        P{"eat the cooked fish", true, [](Autoplayer& a) { a.UseItem("Cooked Fish", "CONSUME"); }},
        P{"craft a spear", true, craft("Spear")},
        P{"open the inventory and drag the spear", false, [](Autoplayer& a) { a.DragToHotbar("Spear"); }},
        P{"drag the spear onto the hotbar", true, [](Autoplayer& a) { a.DragToHotbar("Spear"); }},
        P{"take the spear in your hand", false, take},
        P{"strike the shark", true,
          [](Autoplayer& a) {
              // The spear reaches about a metre: when the shark comes to bite the raft, walk up
              // to the edge over it, never off the deck, and strike.
              if (!a.CloseAll()) return;
              if (!a.Seek("shark", 40, a.now_)) return;
              const Sight s = a.eyes_.At(a.middle());
              const Sight feet = a.eyes_.At({a.middle().x, float(a.eyes_.height()) * 0.97f});
              // Close enough when the shark is under the deck's edge ahead.
              const bool below = feet.hit && feet.names.find("Shark") != std::string::npos;
              // Only while the deck is under the view's bottom: a step more would be into the sea.
              const bool deck = feet.hit && feet.names.find("Plot") != std::string::npos;
              if (deck && s.distance > 2.4 && s.distance < 10) {
                  a.hands_.Hold(SDLK_w, 0.12);
                  return a.Wait(0.25);
              }
              if (s.distance > 4.2 && !below) return a.Wait(0.3);
              a.Trace("strike at " + std::to_string(s.distance) + " m");
              a.hands_.Press(SDLK_f);
              a.Wait(0.9);
          }},
        P{"craft a fishing rod", true, craft("Fishing Rod")},
        P{"take the fishing rod in your hand", false, take},
        P{"cast the line", true,
          [](Autoplayer& a) {
              if (!a.CloseAll()) return;
              if (a.step_ == 0) {
                  a.Pitch(-20);
                  a.Wait(0.5);
                  a.step_ = 1;
                  return;
              }
              a.hands_.Click(a.middle());
              a.Wait(1);
          }},
        P{"craft a fireplace", true, craft("Fireplace")},
        P{"take the fireplace", false, take},
        P{"build the fireplace", true, place},
        P{"use the fireplace", false, [](Autoplayer& a) { a.ActOn("fireplace", 8, 0); }},
        P{"cook a fish", false, [](Autoplayer& a) { a.ActOn("fireplace", 8, 0); }},
        P{"take the cooked fish", true, [](Autoplayer& a) { a.ActOn("fireplace", 8, 0); }},
        P{"hook the drifting bottle", false, hookAt("bottle")},
        P{"note in the bottle", true,
          [](Autoplayer& a) {
              if (!a.Open(SDLK_j, "What to do now:")) return;
              a.hands_.Click(a.eyes_.Text("Day one", Eyes::Match::Part) ? a.eyes_.Middle(*a.eyes_.Text("Day one", Eyes::Match::Part)) : a.middle());
              a.Wait(2);
          }},
        P{"buy more slots", true,
          [](Autoplayer& a) {
              if (!a.Open(SDLK_i, "INVENTORY")) return;
              a.ClickText("EXPAND", Eyes::Match::Part);
              a.Wait(2);
          }},
        P{"craft a rain catcher", false, craft("Rain Catcher")},
        P{"take the rain catcher", false, take},
        P{"build the rain catcher", true, place},
        P{"use the rain catcher", false, [](Autoplayer& a) { a.ActOn("catcher", 8, 0); }},
        P{"wait for the water", false, [](Autoplayer& a) { a.CloseAll(); a.Wait(2); }},
        P{"take the cup of water from the rain catcher", true, [](Autoplayer& a) { a.ActOn("catcher", 8, 0); }},
        P{"craft a foundation", false, craft("Foundation")},
        P{"take the foundation", false, take},
        P{"build the foundation", true, place},
        P{"craft a floor", false, craft("Floor")},
        P{"take the floor", false, take},
        P{"lay the floor", true, place},
        P{"craft a wall", false, craft("Wall")},
        P{"take the wall", false, take},
        P{"build the wall", true, place},
        P{"craft a half wall", false, craft("Half Wall")},
        P{"take the half wall", false, take},
        P{"build the half wall", true, place},
        P{"craft a cooking pot", true, craft("Cooking Pot")},
        P{"craft a door", false, craft("Door")},
        P{"take the door", false, take},
        P{"put the door in a wall", true, place},
        P{"craft a ladder", false, craft("Ladder")},
        P{"take the ladder", false, take},
        P{"build the ladder", true, place},
        P{"craft a roof", false, craft("Roof")},
        P{"take the roof", false, take},
        P{"build the roof", true, place},
        P{"craft a boat", false, craft("Boat")},
        P{"take the boat", false, take},
        P{"build the boat", true, place},
        P{"set off in the boat", true,
          [](Autoplayer& a) {
              if (!a.CloseAll()) return;
              if (a.ClickText("Island 5")) return a.Wait(3);
              if (!a.Seek("marker", 30, a.now_)) return;
              a.hands_.Click(a.middle());
              a.Wait(1.5);
          }},
    };
}

}  // namespace app::autoplay
