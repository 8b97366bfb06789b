#include "app/soak/SoakPlayer.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <thread>

#include "app/soak/Counters.h"
#include "engine/web/WebRequest.h"

namespace app::soak {

namespace {

using autoplay::Eyes;

constexpr float kDegrees = 57.29578f;
// How long a step may take before the player gives it up and goes on with the round.
constexpr double kStepTime[] = {120, 130, 40, 50, 50, 90, 10, 30, 60, 0};
// The raft's deck ahead, where blocks are put and cut off again.
constexpr float kDeckPitch = -40;
// What the inventory keeps when the round's catch and the stock it did not use are dropped:
// the tools, the boat and the foundations. The developer's key stocks the rest again, the boat
// first, as long as there is room.
constexpr const char* kKept[] = {"Hook", "Hammer", "Axe", "Spear", "Boat", "Foundation"};
// Every how many rounds the player sails to an island and back; every round tries until a trip
// has been made, so that the warm-up holds one.
constexpr int kTripEvery = 3;
// How long, in real time, a menu visit waits for web requests to end and its counts to stand:
// longer than the game's longest web request takes, with a host name that resolves slowly.
constexpr std::chrono::seconds kSettleTime{60};

float Wrap(float degrees) {
    while (degrees > 180) degrees -= 360;
    while (degrees < -180) degrees += 360;
    return degrees;
}

const char* Name(int step) {
    static constexpr const char* kNames[] = {"enter", "gather", "tidy", "build", "cut", "trip", "save", "leave", "menu", "done"};
    return kNames[step];
}

}  // namespace

SoakPlayer::SoakPlayer(SoakPlan plan) : plan_(plan) {}

void SoakPlayer::Trace(const std::string& what) const {
    if (!plan_.trace) return;
    std::printf("soak-trace %.2f: %s\n", plan_.clockBefore + now_, what.c_str());
    std::fflush(stdout);
}

void SoakPlayer::Sample(const char* at) {
    soak::Sample s = Measure();
    s.clock = plan_.clockBefore + now_;
    s.processClock = now_;
    s.process = plan_.process;
    s.at = at;
    s.trips = trips_;
    std::printf("%s\n", Format(s).c_str());
    std::fflush(stdout);
    if (s.at == "menu") lastMenu_ = s.counts;
}

bool SoakPlayer::Settled() const {
    if (engine::WebRequest::WorkersRunning() > 0) return false;
    return !lastMenu_ || Measure().counts == *lastMenu_;
}

bool SoakPlayer::Feed(double now, int width, int height, SdlInput& input, PointerLock& pointer) {
    now_ = now;
    hands_.Begin(now, height, input, pointer);
    if (now >= nextSample_) {
        // The first sample shows the run as it starts; the menu's own are taken at each visit.
        Sample(step_ == Step::Menu ? "menu-loading" : "play");
        nextSample_ = now + plan_.sampleEvery;
    }
    if (now < busyUntil_ || quit_) return true;
    eyes_.Open(width, height);
    const int index = static_cast<int>(step_);
    // A menu visit waiting for background work to end counts real time instead (see Menu).
    if (step_ != Step::Done && !settling_ && now - stepSince_ > kStepTime[index]) {
        Trace(std::string("giving up ") + Name(index));
        hands_.ReleaseAll();
        if (step_ == Step::Enter || step_ == Step::Menu) {
            error_ = std::string("the game did not come back at the ") + (step_ == Step::Enter ? "raft" : "main menu");
            return false;
        }
        // What follows a step given up: the round goes on to its save and its leaving.
        Go(step_ == Step::Gather ? Step::Tidy : step_ == Step::Tidy ? Step::Build : step_ == Step::Build ? Step::Cut : step_ == Step::Save ? Step::Leave : Step::Save);
        return true;
    }
    Act();
    return true;
}

void SoakPlayer::Go(Step step) {
    Trace(std::string("step ") + Name(static_cast<int>(step)));
    step_ = step;
    stepSince_ = now_;
    phase_ = tries_ = slot_ = placed_ = 0;
    selectedAt_ = {-1, -1};
}

bool SoakPlayer::InGame() const { return !eyes_.HotbarSlots().empty(); }

bool SoakPlayer::AtMenu() const { return eyes_.Text("Continue") && eyes_.Text("New game"); }

bool SoakPlayer::ClickText(const std::string& label) {
    const engine::UiDrawCommand* text = eyes_.Text(label);
    if (!text) return false;
    Trace("click \"" + label + "\"");
    hands_.Click(eyes_.Middle(*text));
    return true;
}

bool SoakPlayer::Open(int key, const char* marker) {
    if (eyes_.Text(marker)) return true;
    hands_.Press(key);
    Wait(0.7);
    return false;
}

bool SoakPlayer::CloseAll() {
    if (eyes_.Text("INVENTORY")) {
        hands_.Press(SDLK_i);
        Wait(0.6);
        return false;
    }
    if (eyes_.Text("CRAFTING")) {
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

bool SoakPlayer::SelectItem(const std::string& item) {
    if (selectedAt_.x >= 0 && eyes_.Text(item)) return true;
    const std::vector<glm::vec2> slots = eyes_.GridSlots();
    if (slots.empty() || slot_ >= int(slots.size())) return false;
    selectedAt_ = slots[size_t(slot_++)];
    hands_.Click(selectedAt_);
    Wait(0.3);
    return false;
}

bool SoakPlayer::UseItem(const std::string& item, const std::string& action) {
    if (!Open(SDLK_i, "INVENTORY")) return false;
    if (!SelectItem(item)) {
        if (slot_ < int(eyes_.GridSlots().size())) return false;
        Trace("no slot holds " + item);
        slot_ = 0;
        selectedAt_ = {-1, -1};
        return true;
    }
    // Another item's buttons show when the name is only in a slot's tooltip: try the next slot.
    const bool used = ClickText(action);
    selectedAt_ = {-1, -1};
    Wait(used ? 1.0 : 0.3);
    if (!used) return false;
    slot_ = 0;
    return true;
}

float SoakPlayer::ViewPitch() const {
    const glm::vec3 d = eyes_.At(middle()).direction;
    return std::asin(std::clamp(d.y, -1.0f, 1.0f)) * kDegrees;
}

float SoakPlayer::ViewYaw() const {
    const glm::vec3 d = eyes_.At(middle()).direction;
    return std::atan2(d.x, d.z) * kDegrees;
}

void SoakPlayer::Pitch(float degrees) {
    // How far the view tilts for a pixel is learnt from the last tilt's outcome, as a player
    // learns the look speed; a tilt that ended at the view's limit went at least that far, so
    // it gives an upper bound.
    const float pitch = ViewPitch();
    const float tilted = pitchFrom_ - pitch;
    if (pitchAsked_ != 0 && std::abs(tilted) > 0.5f && tilted * pitchAsked_ > 0) {
        const float learnt = std::clamp(pitchAsked_ / tilted, 0.5f, 100.0f);
        lookPixels_ = std::abs(pitch) < 59 ? learnt : std::min(lookPixels_, learnt);
    }
    // Most of the way: the next look corrects what is left.
    pitchAsked_ = 0.9f * (pitch - degrees) * lookPixels_;
    pitchFrom_ = pitch;
    hands_.Look(0, pitchAsked_);
}

void SoakPlayer::Turn(float degrees) { hands_.Look(degrees * lookPixels_, 0); }

void SoakPlayer::TurnTowards(glm::vec2 point) {
    const glm::vec3 to = eyes_.At(point).direction;
    const float yaw = std::atan2(to.x, to.z) * kDegrees, pitch = std::asin(std::clamp(to.y, -1.0f, 1.0f)) * kDegrees;
    // A little short of the whole way: the next look corrects what is left.
    hands_.Look(0.8f * Wrap(yaw - ViewYaw()) * lookPixels_, 0.8f * (ViewPitch() - pitch) * lookPixels_);
    pitchAsked_ = 0;
}

bool SoakPlayer::Aim(const std::string& part, float range) {
    const autoplay::Sight ahead = eyes_.At(middle());
    if (ahead.hit && ahead.distance <= range &&
        Eyes::Readable(ahead.names, true).find(Eyes::Readable(part, true)) != std::string::npos)
        return true;
    const std::optional<glm::vec2> at = eyes_.Find(part, range);
    if (!at) return false;
    TurnTowards(*at);
    Wait(0.15);
    return false;
}

void SoakPlayer::Gather() {
    // The action button shows what the hand holds; the hook is taken from the inventory.
    bool holding = false;
    for (const auto& c : eyes_.all())
        if (c.kind == engine::UiDrawCommand::Kind::Image && c.sprite == "item_hook" && c.rect.width > 100) holding = true;
    if (!holding && phase_ == 0) {
        if (UseItem("Hook", "EQUIP")) phase_ = 1;
        return;
    }
    if (!CloseAll()) return;
    for (const char* thing : {"floating", "barrel"}) {
        const std::optional<glm::vec2> at = eyes_.Find(thing, 16);
        if (!at) continue;
        if (glm::length(*at - middle()) > 40) {
            TurnTowards(*at);
            return Wait(0.1);
        }
        Trace(std::string("throwing the hook at ") + eyes_.At(*at).names);
        hands_.Press(SDLK_z);
        return Wait(4);
    }
    // Nothing in reach: look out over the water, turning slowly.
    Trace("nothing drifts in reach; ahead " + eyes_.At(middle()).names);
    Pitch(-15);
    Turn(30);
    Wait(0.5);
}

void SoakPlayer::Act() {
    if (step_ != Step::Menu && step_ != Step::Leave && ClickText("Respawn")) return Wait(3);
    switch (step_) {
    case Step::Enter:
        if (!InGame()) return Wait(0.5);
        if (phase_++ == 0) return Wait(2);   // the scene settles
        ++rounds_;
        return Go(Step::Gather);
    case Step::Gather:
        if (now_ - stepSince_ >= plan_.gatherSeconds) return Go(Step::Tidy);
        return Gather();
    case Step::Tidy:
        // What the hook brought in is dropped again, slot by slot, so that the developer's stock
        // (tools, blocks and a boat) finds room.
        if (phase_ < 2 && !Open(SDLK_i, "INVENTORY")) return;
        if (phase_ == 1) {
            phase_ = 0;
            const bool keep = std::any_of(std::begin(kKept), std::end(kKept), [&](const char* k) { return eyes_.Text(k); });
            if (plan_.trace) {
                std::string texts;
                for (const auto* t : eyes_.Texts()) texts += "\"" + Eyes::Readable(t->text, false) + "\" ";
                Trace(std::string(keep ? "keep: " : "drop: ") + texts);
            }
            if (!keep && ClickText("DROP ALL")) return Wait(0.8);
        }
        if (const std::vector<glm::vec2> slots = eyes_.GridSlots(); phase_ < 2 && slot_ < int(slots.size())) {
            hands_.Click(slots[size_t(slot_++)]);
            phase_ = 1;
            return Wait(0.3);
        }
        phase_ = 2;
        if (!CloseAll()) return;
        hands_.Press(SDLK_b);
        Wait(1);
        return Go(Step::Build);
    case Step::Build:
        // The hammer in hand and a foundation chosen, one is put at the deck's edge each
        // quarter turn.
        if (phase_ == 0) {
            if (UseItem("Hammer", "EQUIP")) phase_ = 1;
            return;
        }
        if (phase_ == 1) {
            if (UseItem("Foundation", "BUILD")) phase_ = 2;
            return;
        }
        if (!CloseAll()) return;
        if (placed_ >= 4) return Go(Step::Cut);
        if (phase_ == 2) {
            Pitch(kDeckPitch);
            phase_ = 3;
            return Wait(0.5);
        }
        Trace("put down at " + eyes_.At(middle()).names);
        hands_.Click(middle());
        Turn(90);
        ++placed_;
        phase_ = 2;
        return Wait(1.2);
    case Step::Cut:
        if (phase_ == 0) {
            if (UseItem("Axe", "EQUIP")) phase_ = 1;
            return;
        }
        if (!CloseAll()) return;
        if (placed_ >= 4) return Go(trips_ == 0 || rounds_ % kTripEvery == 1 ? Step::Trip : Step::Save);
        if (phase_ == 1) {
            Pitch(kDeckPitch);
            phase_ = 2;
            return Wait(0.5);
        }
        // One block a round: not every block put down takes (the aim may fall on the water out
        // of reach), and a cut block takes what holds only to it with it, so a raft cut as often
        // as it is built shrinks to the block the player stands on, where no boat fits.
        if (const autoplay::Sight s = eyes_.At(middle()); placed_ == 0 && s.hit && s.distance < 3) {
            Trace("cut at " + s.names);
            hands_.Press(SDLK_z);
            Wait(1.5);
        }
        Turn(90);
        ++placed_;
        phase_ = 1;
        return Wait(0.6);
    case Step::Trip:
        // A boat built on the deck ahead, the island marker clicked and the fifth island chosen;
        // ashore, the player turns round to the boat that brings it back.
        if (phase_ == 0) {
            if (UseItem("Hammer", "EQUIP")) phase_ = 1;
            return;
        }
        if (phase_ == 1) {
            if (UseItem("Boat", "BUILD")) phase_ = 2;
            return;
        }
        if (!CloseAll()) return;
        if (phase_ == 2) {
            Pitch(-36);
            phase_ = 3;
            return Wait(0.5);
        }
        if (phase_ == 3) {
            // A boat put down joins the raft's blocks; while it is still in hand its preview
            // stands alone. Where it does not fit, the player turns and tries again.
            if (eyes_.Find("boatbuildingblock(clone)/plot", 8)) {
                Trace("the boat is on the raft");
                phase_ = 4;
                tries_ = 0;
            } else if (tries_++ < 16) {
                if (tries_ % 2 == 0) {
                    Turn(45);
                    Pitch(tries_ % 4 ? -36 : -50);
                    return Wait(0.5);
                }
                hands_.Click(middle());
                return Wait(1.5);
            } else {
                return Go(Step::Save);
            }
        }
        if (phase_ == 4) {
            // Up to the horizon, where the marker floats.
            if (std::abs(ViewPitch() + 5) > 6 && ++tries_ < 10) {
                Pitch(-5);
                return Wait(0.3);
            }
            tries_ = 0;
            phase_ = 5;
        }
        if (phase_ == 5) {
            if (ClickText("Island 5")) {
                ++trips_;
                phase_ = 6;
                return Wait(16);
            }
            if (!Aim("marker", 60)) {
                if (++tries_ > 60) return Go(Step::Save);
                if (!eyes_.Find("marker", 60)) Turn(20);
                return Wait(0.3);
            }
            Trace("clicking the island marker");
            hands_.Click(middle());
            return Wait(1.5);
        }
        if (phase_ == 6) {
            Turn(180);
            tries_ = 0;
            phase_ = 7;
            return Wait(1);
        }
        if (phase_ == 7) {
            if (!Aim("boat", 12)) {
                Trace("looking for the boat back; ahead " + eyes_.At(middle()).names);
                if (++tries_ > 60) return Go(Step::Save);
                if (!eyes_.Find("boat", 12)) Turn(20);
                return Wait(0.3);
            }
            Trace("back with the boat at " + eyes_.At(middle()).names);
            hands_.Click(middle());
            phase_ = 8;
            return Wait(12);
        }
        // Back on the raft, the boat is cut off again, so that the raft does not grow by a boat
        // a trip.
        if (phase_ == 8) {
            if (UseItem("Axe", "EQUIP")) phase_ = 9, tries_ = 0;
            return;
        }
        if (!Aim("boatbuildingblock", 2.8f)) {
            if (++tries_ > 40) return Go(Step::Save);
            if (!eyes_.Find("boatbuildingblock", 2.8f)) {
                Turn(30);
                Pitch(tries_ % 2 ? -40 : -60);
            }
            return Wait(0.3);
        }
        Trace("cutting the boat off");
        hands_.Press(SDLK_z);
        Wait(1.5);
        return Go(Step::Save);
    case Step::Save:
        if (phase_++ == 0) {
            hands_.Press(SDLK_p);
            return Wait(1.5);
        }
        return Go(Step::Leave);
    case Step::Leave:
        if (AtMenu()) return Go(Step::Menu);
        if (ClickText("Main menu")) return Wait(2);
        if (!CloseAll()) return;
        hands_.Press(SDLK_ESCAPE);
        return Wait(1);
    case Step::Menu:
        if (!AtMenu()) return Wait(0.5);
        // The old scene's objects go at the end of the frame that loads the menu; a moment on,
        // the menu stands as it does at every visit.
        if (phase_++ == 0) return Wait(3);
        // The question about advertisements comes up now and then over the menu.
        if (ClickText("Decline")) return Wait(1);
        // Work the game started in the background ends in its own time: a web request runs on
        // its thread in real time, with a routine waiting for it and its sockets open, and one
        // that is resolving a host name may outlast its timeout. The visit waits (in real time)
        // until no request is at work and the counts stand where the last visit left them.
        if (!Settled()) {
            const auto wall = std::chrono::steady_clock::now();
            if (!settling_) settling_ = wall;
            // Waiting in real time, a frame every few milliseconds, keeps the game's clock
            // (which a headless run races ahead) near where the visit began.
            if (wall - *settling_ < kSettleTime) return std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        settling_.reset();
        Sample("menu");
        if (plan_.clockBefore + now_ >= plan_.endClock || now_ >= plan_.leaveAfter) {
            // The run ends as a player closes the game at the menu: the game was saved on the
            // way there.
            quit_ = true;
            return Go(Step::Done);
        }
        ClickText("Continue");
        Wait(1);
        return Go(Step::Enter);
    case Step::Done:
        return;
    }
}

}  // namespace app::soak
