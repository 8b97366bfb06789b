// The scripted player's skills: the few things a person does again and again in the tutorial,
// each a small state machine over the frames (it may press, wait and look again).
#include <SDL.h>

#include <algorithm>
#include <cstdio>

#include "app/autoplay/Autoplayer.h"

namespace app::autoplay {

namespace {

constexpr const char* kInventory = "INVENTORY";
constexpr const char* kCrafting = "CRAFTING";
// The crafting panel's tabs, tried in turn for a recipe that does not show.
constexpr const char* kTabs[] = {"TOOLS", "BUILDING", "FURNITURE", "RESOURCES"};

}  // namespace

bool Autoplayer::Open(int key, const char* marker) {
    if (eyes_.Text(marker)) return true;
    hands_.Press(key);
    Wait(0.7);
    return false;
}

bool Autoplayer::CloseAll() {
    if (eyes_.Text(kInventory)) {
        hands_.Press(SDLK_i);
        Wait(0.6);
        return false;
    }
    if (eyes_.Text(kCrafting)) {
        hands_.Press(SDLK_c);
        Wait(0.6);
        return false;
    }
    if (ClickText("BACK")) {
        Wait(0.6);
        return false;
    }
    return true;
}

Autoplayer::Found Autoplayer::SelectItem(const std::string& item) {
    if (selectedAt_.x >= 0 && eyes_.Text(item)) return Found::Yes;
    const std::vector<glm::vec2> slots = eyes_.GridSlots();
    if (slots.empty()) return Found::Looking;
    // A slot shows its item's picture: click the ones showing this item's, in turn.
    const std::string picture = Picture(item);
    std::vector<glm::vec2> showing;
    for (glm::vec2 s : slots)
        if (eyes_.Shows(s, picture)) showing.push_back(s);
    if (slot_ >= int(showing.size())) {
        slot_ = 0;
        selectedAt_ = {-1, -1};
        Trace("no slot holds " + item);
        return Found::None;
    }
    selectedAt_ = showing[size_t(slot_++)];
    hands_.Click(selectedAt_);
    Wait(0.3);
    return Found::Looking;
}

std::string Autoplayer::Picture(const std::string& item) {
    std::string picture = "item_" + Eyes::Readable(item, true);
    std::replace(picture.begin(), picture.end(), ' ', '_');
    return picture;
}

Autoplayer::Found Autoplayer::UseItem(const std::string& item, const std::string& action) {
    if (!Open(SDLK_i, kInventory)) return Found::Looking;
    const Found found = SelectItem(item);
    if (found != Found::Yes) return found;
    if (!ClickText(action)) {
        // Another item's buttons: try the next slot.
        selectedAt_ = {-1, -1};
        Wait(0.3);
        return Found::Looking;
    }
    selectedAt_ = {-1, -1};
    slot_ = 0;
    Wait(1.5);
    return Found::Yes;
}

void Autoplayer::PutAside() {
    std::swap(phase_, keptPhase_);
    std::swap(tries_, keptTries_);
    std::swap(slot_, keptSlot_);
    selectedAt_ = {-1, -1};
}

bool Autoplayer::Survive() {
    // Low is under 40 %: that leaves two minutes to find or craft something. While the shark
    // bites the raft, the fight comes first unless the need is pressing.
    const float kLow = Eyes::Readable(line_, true).find("strike") != std::string::npos ? 0.12f : 0.4f;
    static const std::vector<std::string> kDrinks = {"Cup of Water", "Coconut"};
    static const std::vector<std::string> kFoods = {"Cooked Fish", "Cooked Potato", "Coconut", "Potato", "Beet", "Raw Fish"};
    const float water = eyes_.Bar("hud/drop").value_or(1), food = eyes_.Bar("hud/drumstick").value_or(1);
    if (now_ - barsTraced_ > 30) {
        barsTraced_ = now_;
        Trace("health " + std::to_string(eyes_.Bar("hud/heart").value_or(-1)) + ", food " + std::to_string(food) +
              ", water " + std::to_string(water));
    }
    // Water runs out first (in about five minutes): drink, or see to a cup, well before that.
    // A raft without a rain catcher gets one early: building it takes a minute or two.
    const bool thirsty = water < std::max(kLow, catcherSeen_ ? 0.5f : 0.85f), hungry = food < kLow;
    const bool need = (thirsty || hungry) && now_ >= fedAgain_;
    if (need != surviving_) {
        // The quest's own work is put aside meanwhile and taken up again where it was.
        std::swap(making_, keptMaking_);
        PutAside();
        surviving_ = need;
        meal_ = 0;
        if (need) Trace(thirsty ? "thirsty" : "hungry");
    }
    if (!need) return false;
    const std::vector<std::string>& list = thirsty ? kDrinks : kFoods;
    if (meal_ < int(list.size())) {
        const Found f = UseItem(list[size_t(meal_)], "CONSUME");
        if (f == Found::Yes) {
            Trace((thirsty ? "drank " : "ate ") + list[size_t(meal_)]);
            meal_ = 0;
        } else if (f == Found::None) {
            ++meal_;
        }
        return true;
    }
    // Nothing to drink in the bag: the rain catcher makes cups of water from plastic, and one
    // is built first if the raft has none.
    if (thirsty) {
        if (FetchWater()) meal_ = 0;
        return true;
    }
    // Nothing to eat: fish with the rod and eat what bites.
    if (FetchFood()) meal_ = 0;
    return true;
}

bool Autoplayer::FetchWater() {
    constexpr const char* kCatcher = "raincatcher";
    switch (water_) {
        case 0:   // is there a rain catcher on the raft?
            if (!CloseAll()) return false;
            if (eyes_.Find(kCatcher, 40)) {
                catcherSeen_ = true;
                water_ = 4;
                return false;
            }
            // Look round once before deciding there is none.
            if (++tries_ < 10) {
                Turn(40 * pixelsPerDegree_, 0);
                Pitch(-30);
                Wait(0.2);
                return false;
            }
            tries_ = 0;
            Trace("no rain catcher on the raft: building one");
            water_ = 1;
            return false;
        case 1:   // craft it
            if (Craft("Rain Catcher")) water_ = 2;
            return false;
        case 2:   // a block is built with the hammer
            if (Has("Hammer")) water_ = 3, step_ = 0;
            return false;
        case 3:   // take it in hand
            if (TakeFromHotbar("Rain Catcher")) {
                Trace("the rain catcher in hand: placing it");
                water_ = 9, phase_ = tries_ = 0;
            }
            return false;
        case 9:   // and put it down on the deck
            if (phase_ == 0 && eyes_.Find(kCatcher, 40)) {
                water_ = 4;
                tries_ = 0;
                return false;
            }
            if (phase_ == 1) Trace("placing the rain catcher, try " + std::to_string(tries_));
            Place();
            // Taken out of the hand meanwhile (a key pressed twice puts it away): again.
            if (tries_ > 12) water_ = 3, phase_ = tries_ = 0;
            return false;
        case 4:   // walk up to it and use it
            if (ActOn(kCatcher, 4.5f, 0)) {
                // The tutorial turns an opened panel to its own recipe a moment later: act at once.
                busyUntil_ = now_;
                water_ = 5, tries_ = 0;
            } else if (++tries_ > 200) {
                water_ = 0, tries_ = 0;   // lost it: look again
            }
            return false;
        case 5:   // its panel: a cup of water from plastic, one click a frame
            if (tries_ == 0) {
                if (!ClickText("Cup of Water")) {
                    // Not its panel (yet, or any more): open it again.
                    if (eyes_.Text(kCrafting)) CloseAll();
                    water_ = 4;
                    Wait(0.5);
                    return false;
                }
                tries_ = 1;
                return false;
            }
            if (tries_ < 6) {
                // A cup made before waits behind GRAB: that is the one to drink.
                if (ClickText("GRAB")) {
                    water_ = 0;
                    Wait(1);
                    return true;
                }
                // The button may take a frame or two to show for the chosen recipe.
                if (ClickText("CRAFT")) {
                    Trace("a cup of water in the rain catcher");
                    cupReadyAt_ = now_ + 31;
                    tries_ = 6;
                    return false;
                }
                ++tries_;
                return false;
            }
            // A cup made before may wait in its slots.
            ClickText("TAKE ALL");
            water_ = 6;
            tries_ = 0;
            Wait(0.5);
            return false;
        case 6:   // it takes half a minute: close the panel meanwhile
            if (!CloseAll()) return false;
            if (now_ >= cupReadyAt_) water_ = 7, tries_ = 0;
            Wait(1);
            return false;
        case 7:   // then open the catcher again and take the cup from its slots at once
            if (ActOn(kCatcher, 4.5f, 0)) {
                busyUntil_ = now_;
                water_ = 8;
            } else if (++tries_ > 200) {
                water_ = 0, tries_ = 0;
            }
            return false;
        case 8:
            water_ = 0;
            if (ClickText("TAKE ALL") || ClickText("GRAB")) {
                Wait(1);
                return true;
            }
            return false;
        default:
            water_ = 0;
            return false;
    }
}

bool Autoplayer::FetchFood() {
    switch (food_) {
        case 0:
            if (Has("Fishing Rod")) food_ = 1, step_ = 0;
            return false;
        case 1:
            if (TakeFromHotbar("Fishing Rod")) food_ = 2, fishSince_ = now_;
            return false;
        case 2:
            // Every little while, look in the bag for a catch.
            if (now_ - fishSince_ > 20 && !eyes_.FindSmall("catchindicator", 40)) {
                food_ = 3;
                return false;
            }
            Fish();
            return false;
        default: {
            const Found f = UseItem("Raw Fish", "CONSUME");
            if (f == Found::Yes) {
                food_ = 0;
                return true;
            }
            if (f == Found::None) food_ = 1;
            return false;
        }
    }
}

bool Autoplayer::Tidy() {
    // What the tutorial never asks for goes overboard when the bag is full.
    // The spear too, once the line is past the shark: the bag has few slots.
    static const std::vector<std::string> kJunk = {"Seaweed", "Cloth", "Beet", "Stone", "Mud", "Sand", "Spear"};
    if (!tidying_ && (eyes_.Text("Your inventory is full", Eyes::Match::Part) || eyes_.Text("No room for", Eyes::Match::Part))) {
        Trace("the bag is full");
        PutAside();
        tidying_ = true;
        junk_ = 0;
    }
    if (!tidying_) return false;
    // A second stack of the same thing (too many planks) goes first.
    if (junk_ == 0 && !eyes_.Text(kInventory)) {
        hands_.Press(SDLK_i);
        return Wait(0.6), true;
    }
    if (junk_ == 0) {
        const std::vector<glm::vec2> slots = eyes_.GridSlots();
        for (size_t i = 0; i < slots.size(); ++i) {
            const auto* a = eyes_.ImageAt(slots[i]);
            if (!a || a->sprite.rfind("item_", 0) != 0) continue;
            for (size_t j = i + 1; j < slots.size(); ++j)
                if (eyes_.Shows(slots[j], a->sprite)) {
                    if (selectedAt_ != slots[j]) {
                        selectedAt_ = slots[j];
                        hands_.Click(slots[j]);
                        return Wait(0.3), true;
                    }
                    if (ClickText("DROP ALL") || ClickText("DROP")) Trace("dropped a second stack of " + a->sprite);
                    selectedAt_ = {-1, -1};
                    junk_ = 1;   // one stack a time: the rest of the list follows
                    return Wait(0.5), true;
                }
        }
    }
    if (junk_ < int(kJunk.size()) && kJunk[size_t(junk_)] == "Spear" && questOf_[size_t(std::max(policy_, 0))] <= spearQuest_) ++junk_;
    if (junk_ < int(kJunk.size())) {
        const Found f = UseItem(kJunk[size_t(junk_)], "DROP ALL");
        if (f == Found::Yes) Trace("dropped the " + kJunk[size_t(junk_)]);
        if (f != Found::Looking) ++junk_;
        return true;
    }
    // Nothing to throw away: eat what can be eaten, which frees its slot too.
    if (junk_ == int(kJunk.size())) {
        static const char* const kEdible[] = {"Cooked Fish", "Cooked Potato", "Potato", "Raw Fish"};
        for (; meal_ < int(std::size(kEdible)); ++meal_) {
            const Found f = UseItem(kEdible[meal_], "CONSUME");
            if (f == Found::Looking) return true;
            if (f == Found::Yes) break;
        }
        meal_ = 0;
        ++junk_;
        return true;
    }
    PutAside();
    tidying_ = false;
    return false;
}

bool Autoplayer::DragToHotbar(const std::string& item) {
    if (phase_ == 0) {
        if (!Open(SDLK_i, kInventory)) return false;
        const Found found = SelectItem(item);
        if (found == Found::None) {
            // Not in the bag at all: nothing to drag.
            Wait(1);
            return true;
        }
        if (found != Found::Yes) return false;
        const std::vector<glm::vec2> hotbar = eyes_.HotbarSlots();
        if (hotbar.empty()) return false;
        // The first button showing no item, else the last one.
        dragTo_ = hotbar.back();
        for (glm::vec2 h : hotbar)
            if (const auto* picture = eyes_.ImageAt(h); picture && picture->sprite == "inv/empty") {
                dragTo_ = h;
                break;
            }
        Trace("drag " + item);
        hands_.ButtonDown(selectedAt_);
        phase_ = 1;
        Wait(0.05);
        return false;
    }
    if (phase_ < 4) {
        hands_.MoveTo(selectedAt_ + (dragTo_ - selectedAt_) * (float(phase_) / 3.0f));
        ++phase_;
        Wait(0.05);
        return false;
    }
    hands_.ButtonUp(dragTo_);
    phase_ = 0;
    selectedAt_ = {-1, -1};
    slot_ = 0;
    Wait(1.5);
    return true;
}

std::string Autoplayer::Short() const {
    for (const auto* t : eyes_.Texts()) {
        const std::string text = Eyes::Readable(t->text, false);
        int have = 0, need = 0;
        char rest = 0;
        if (std::sscanf(text.c_str(), "%d/%d%c", &have, &need, &rest) != 2 || have >= need) continue;
        // An ingredient's picture is named after it: "item_metal_ingot" is the Metal Ingot.
        const engine::UiDrawCommand* picture = eyes_.PictureBeside(*t);
        std::string name = picture ? picture->sprite : "";
        if (name.rfind("item_", 0) == 0) name.erase(0, 5);
        for (char& c : name)
            if (c == '_') c = ' ';
        return name.empty() ? "?" : name;
    }
    return "";
}

void Autoplayer::Gather() {
    if (!CloseAll()) return;
    // Looking straight at something afloat, the action button offers to take it: press it.
    const engine::UiDrawCommand* button = eyes_.ImageAt({eyes_.width() - 100.0f, eyes_.height() - 100.0f});
    if (button && button->sprite == "inv/take") {
        Trace("taking " + eyes_.At(middle()).names);
        hands_.Press(SDLK_z);
        Wait(0.4);
        return;
    }
    // What is short first (by the start of its name: "Floating Palm Leaves" for a palm leaf),
    // then barrels, which hold a bit of everything, then whatever floats.
    // Only what is short, else the four things every recipe wants: the bag has few slots, and
    // seaweed and barrels' odds and ends would fill it.
    const std::string wanted = "floating " + Eyes::Readable(wantedForCraft_, true).substr(0, 4);
    for (const std::string& thing : {wanted, std::string("floating plan"), std::string("floating plas"),
                                     std::string("floating palm"), std::string("floating scra")}) {
        if (thing == "floating " || (!wantedForCraft_.empty() && thing != wanted)) continue;
        const std::optional<glm::vec2> at = eyes_.Nearest(thing, 60);
        if (!at) continue;
        const glm::vec2 centre = eyes_.Centre(*at, thing);
        if (glm::length(centre - middle()) > 4) {
            // Turn the whole way: the ray from the middle has to meet it.
            const glm::vec3 to = eyes_.At(centre).direction, ahead = eyes_.At(middle()).direction;
            Turn(Eyes::Wrap(Eyes::Heading(to) - Eyes::Heading(ahead)) * pixelsPerDegree_,
                 (std::asin(std::clamp(ahead.y, -1.0f, 1.0f)) - std::asin(std::clamp(to.y, -1.0f, 1.0f))) * 57.29578f *
                     pixelsPerDegree_);
            Wait(0.05);
            return;
        }
        // In the middle, yet the button does not offer it: a moment for the button to catch up.
        Wait(0.1);
        return;
    }
    // Nothing in sight: look out over the water, turning a third of the view at a time.
    Trace("nothing afloat in sight");
    Pitch(-8);
    Turn(35 * pixelsPerDegree_, 0);
    Wait(0.3);
}

bool Autoplayer::Craft(const std::string& wanted) {
    if (now_ < gatherUntil_) {
        Gather();
        return false;
    }
    // An ingredient short that is itself crafted is made first, as a player would.
    const std::string recipe = making_.empty() ? wanted : making_.back();
    if (eyes_.Text(kInventory) && !eyes_.Text(kCrafting)) {
        hands_.Press(SDLK_i);
        Wait(0.6);
        return false;
    }
    if (!Open(SDLK_c, kCrafting)) return false;
    if (ClickText("GRAB")) {
        Wait(1);
        if (making_.empty()) return true;
        phase_ = 0;
        tries_ = 0;
        return false;
    }
    if (phase_ == 0) {
        if (!ClickText(recipe)) {
            if (!making_.empty() && tries_ >= 8) {
                // No tab holds it: it is hooked from the sea, not crafted.
                Trace(recipe + " is not crafted; gathering");
                raw_.push_back(recipe);
                wantedForCraft_ = recipe;
                making_.pop_back();
                gatherUntil_ = now_ + 40;
                tries_ = 0;
                return false;
            }
            ClickText(kTabs[tries_++ % 4]);
            Wait(0.5);
            return false;
        }
        phase_ = 1;
        Wait(0.5);
        return false;
    }
    if (phase_ == 1) {
        const std::string missing = Short();
        if (!missing.empty()) {
            const bool hooked = std::any_of(raw_.begin(), raw_.end(), [&](const std::string& r) {
                return Eyes::Readable(r, true) == Eyes::Readable(missing, true);
            });
            if (hooked || missing == "?" || making_.size() >= 3) {
                // Not enough of something: out to the water with the hook for a while.
                Trace("short of " + missing + " for " + recipe + "; gathering");
                gatherUntil_ = now_ + 40;
                wantedForCraft_ = missing == "?" ? "" : missing;
            } else {
                Trace("short of " + missing + " for " + recipe + "; crafting it first");
                making_.push_back(missing);
            }
            phase_ = 0;
            tries_ = 0;
            return false;
        }
        if (!ClickText("CRAFT")) {
            phase_ = 0;
            Wait(1);
            return false;
        }
        phase_ = 2;
        tries_ = 0;
        timerSeen_ = false;
        Wait(0.5);
        return false;
    }
    // Crafting takes its time: the timer and its boost button show until it is done, and then
    // the thing is in the bag (or waits behind GRAB when the bag is full). A craft whose timer
    // never showed did not start: choose the recipe again.
    if (eyes_.Text("ADD BOOST")) timerSeen_ = true;
    if (!timerSeen_ && tries_ >= 4) {
        Trace("the craft of " + recipe + " did not start");
        phase_ = 0;
        tries_ = 0;
        return false;
    }
    if (timerSeen_ && !eyes_.Text("ADD BOOST") && eyes_.Text("CRAFT")) {
        phase_ = 0;
        tries_ = 0;
        if (making_.empty()) return true;
        Trace("made " + making_.back());
        making_.pop_back();
        return false;
    }
    if (++tries_ > 240) phase_ = 0, tries_ = 0;
    Wait(0.5);
    return false;
}

bool Autoplayer::InHand(const std::string& picture) const {
    return eyes_.Shows({eyes_.width() - 100.0f, eyes_.height() - 100.0f}, picture);
}

bool Autoplayer::Has(const std::string& item) {
    if (crafting_ == item) {
        if (!Craft(item)) return false;
        crafting_.clear();
        return true;
    }
    if (!Open(SDLK_i, kInventory)) return false;
    const std::string picture = Picture(item);
    const std::vector<glm::vec2> slots = eyes_.GridSlots();
    if (std::any_of(slots.begin(), slots.end(), [&](glm::vec2 s) { return eyes_.Shows(s, picture); })) return true;
    Trace("no " + item + " in the bag: crafting one");
    crafting_ = item;
    return false;
}

bool Autoplayer::TakeFromHotbar(const std::string& item) {
    // The hotbar's buttons show their items' pictures: press the key of the one showing it.
    const std::string picture = Picture(item);
    if (step_ == 0) {
        if (!CloseAll()) return false;
        // The button shows what the view offers (a thing afloat to take) over the tool in hand:
        // look down at the deck to read it.
        if (InHand("inv/take")) {
            Pitch(-75);
            Wait(0.2);
            return false;
        }
        // Already in hand (its picture on the action button): a second press would put it away.
        if (InHand(picture)) return true;
        // A rod with its float out cannot be put away: reel it in first (a tap on the float's
        // indicator brings it back, empty or not).
        if (InHand("item_fishing_rod") && reelTries_ < 12) {
            if (const std::optional<glm::vec2> at = eyes_.FindSmall("catchindicator", 40)) {
                const glm::vec2 centre = eyes_.Centre(*at, "catchindicator");
                if (glm::length(centre - middle()) > 12) {
                    TurnTowards(centre);
                    Wait(0.05);
                    return false;
                }
                Trace("reeling in to put the rod away");
                hands_.Click(middle());
                reelTries_ = 12;
                Wait(1.5);
                return false;
            }
            // The float may be out behind: look round for it once.
            ++reelTries_;
            Pitch(-20);
            Turn(40 * pixelsPerDegree_, 0);
            Wait(0.2);
            return false;
        }
        const std::vector<glm::vec2> hotbar = eyes_.HotbarSlots();
        for (size_t i = 0; i < hotbar.size(); ++i)
            if (eyes_.Shows(hotbar[i], picture)) {
                hands_.Press(SDLK_1 + int(i));
                reelTries_ = 0;
                Wait(1.5);
                return true;
            }
        if (hotbar.empty()) {
            Wait(0.5);
            return false;
        }
        // Not on the hotbar: put it there from the bag first.
        Trace(item + " is not on the hotbar");
        step_ = 1;
    }
    if (DragToHotbar(item) || ++tries_ > 400) step_ = 0, tries_ = 0;
    return false;
}

void Autoplayer::Place() {
    if (!CloseAll()) return;
    // Down at the deck ahead, then further out, turning an eighth of a turn every few tries;
    // where the deck shows in view, at a point of it a step or two away.
    static constexpr float kPitches[] = {-45, -60, -35, -25};
    if (phase_ == 0) {
        ++tries_;
        phase_ = 1;
        const std::optional<glm::vec2> deck = eyes_.Find("plot", 4.5f);
        if (deck && tries_ % 2 == 1) {
            TurnTowards(*deck);
            Wait(0.3);
            return;
        }
        Pitch(kPitches[tries_ % 4]);
        if (tries_ % 4 == 3) Turn(45 * pixelsPerDegree_, 0);
        Wait(0.4);
        return;
    }
    // The click puts the preview down where it stands.
    hands_.Click(middle());
    phase_ = 0;
    Wait(1.2);
}

void Autoplayer::Strike(const std::string& name) {
    // How far a thrust reaches from the eye: a little under the spear's length and thrust.
    constexpr float kReach = 2.1f;
    if (!CloseAll()) return;
    const std::optional<glm::vec2> near = eyes_.Nearest(name, 40);
    if (!near) {
        Seek(name, 40, now_);
        return;
    }
    const Sight s = eyes_.At(*near);
    if (s.distance <= kReach) {
        // The grid's nearest point jumps about as the view turns, and a spear's thrust sweeps a
        // little to each side: turn towards it and thrust at once.
        TurnTowards(*near);
        Trace("strike at " + std::to_string(s.distance) + " m");
        hands_.Press(SDLK_f);
        return Wait(0.6);
    }
    // Out of reach: face it and step towards it while the deck goes on under the feet.
    TurnTowards(*near);
    const Sight feet = eyes_.At({middle().x, float(eyes_.height()) * 0.97f});
    Trace(name + " at " + std::to_string(s.distance) + " m; under the feet " + (feet.hit ? feet.names : "nothing"));
    if (feet.hit && feet.names.find("Plot") != std::string::npos) {
        hands_.Hold(SDLK_w, 0.12);
        return Wait(0.2);
    }
    Wait(0.2);
}

void Autoplayer::Fish() {
    if (!CloseAll()) return;
    if (const std::optional<glm::vec2> at = eyes_.FindSmall("catchindicator", 40)) {
        // The panel over the float shows green while a fish bites: tap it then.
        // With the pointer held for looking, a tap lands where the view points: keep the
        // indicator in the middle.
        const glm::vec2 centre = eyes_.Centre(*at, "catchindicator");
        if (glm::length(centre - middle()) > 12) {
            TurnTowards(centre);
            return Wait(0.05);
        }
        // The zone stands in front of the panel: look along the row for the panel's own colour.
        bool green = false;
        for (float dx = -60; dx <= 60 && !green; dx += 4) {
            const Sight s = eyes_.At({middle().x + dx, middle().y});
            green = s.hit && s.names.rfind("CatchIndicator", 0) == 0 && s.color.g > 0.7f && s.color.r < 0.5f;
        }
        if (plan_.trace && now_ - castAt_ < 60) {
            const Sight m = eyes_.At(middle());
            Trace("float out: middle on " + (m.hit ? m.names : std::string("nothing")) + " colour " +
                  std::to_string(m.color.r) + "," + std::to_string(m.color.g) + "," + std::to_string(m.color.b));
        }
        if (green) {
            Trace("a bite: reeling in");
            hands_.Click(middle());
            return Wait(2);
        }
        return Wait(0.1);
    }
    // A thing afloat in the middle of the view takes the action button over: look past it.
    if (InHand("inv/take")) {
        Turn(25 * pixelsPerDegree_, 0);
        return Wait(0.2);
    }
    if (!InHand("item_fishing_rod")) {
        TakeFromHotbar("Fishing Rod");
        return;
    }
    // No float out (or not in view): cast down at the water ahead, and look for the float.
    if (plan_.trace) {
        const auto f = eyes_.Find("float", 40);
        Trace(std::string("fishing: float ") + (f ? eyes_.At(*f).names + " " + std::to_string(eyes_.At(*f).distance) : "not seen"));
    }
    if (now_ - castAt_ < 6) {
        Pitch(-25);
        return Wait(0.3);
    }
    if (std::abs(ViewPitch() + 15) > 4) {
        Pitch(-15);
        return Wait(0.3);
    }
    // Out over the water, not the deck: a float that lands on anything else comes back empty.
    if (const Sight ahead = eyes_.At(middle()); ahead.hit && ahead.names.find("Plot") != std::string::npos) {
        Turn(45 * pixelsPerDegree_, 0);
        return Wait(0.3);
    }
    Trace("casting");
    hands_.Click(middle());
    castAt_ = now_;
    Wait(3);
}

bool Autoplayer::ActOn(const std::string& name, float range, int key) {
    if (!CloseAll()) return false;
    // Seen farther off than an arm's length: walk up to it along the deck first.
    if (const std::optional<glm::vec2> far = eyes_.Find(name, 40); far && !eyes_.Find(name, range)) {
        TurnTowards(*far);
        const Sight feet = eyes_.At({middle().x, float(eyes_.height()) * 0.97f});
        if (feet.hit && feet.names.find("Plot") != std::string::npos) hands_.Hold(SDLK_w, 0.25);
        Wait(0.35);
        return false;
    }
    if (!Seek(name, range, now_)) return false;
    if (key) hands_.Press(key);
    else hands_.Click(middle());
    Wait(1.5);
    return true;
}

}  // namespace app::autoplay
