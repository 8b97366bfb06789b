#include "app/autoplay/Autoplayer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "engine/input/Input.h"

namespace app::autoplay {

namespace {

constexpr float kDegrees = 57.29578f;
// After a run passes its share of quests it saves, then quits this long after.
constexpr double kSaveToQuit = 1.5;

float Yaw(glm::vec3 d) { return Eyes::Heading(d); }
float PitchOf(glm::vec3 d) { return std::asin(std::clamp(d.y, -1.0f, 1.0f)) * kDegrees; }
float Wrap(float degrees) { return Eyes::Wrap(degrees); }

std::string Lower(std::string_view text) { return Eyes::Readable(text, true); }

}  // namespace

Autoplayer::Autoplayer(RunPlan plan) : plan_(plan) {
    LearnTutorial();
    // The lines come in the tutorial's order: a quest ends with the line marked last of it.
    int quest = 0;
    for (const Policy& p : policies_) {
        questOf_.push_back(quest);
        if (p.pattern == "strike the shark") spearQuest_ = quest;
        if (p.lastOfQuest) ++quest;
    }
}

Autoplayer::~Autoplayer() = default;

void Autoplayer::Trace(const std::string& what) const {
    if (!plan_.trace) return;
    std::printf("autoplay-trace %.2f: %s\n", plan_.clockBefore + now_, what.c_str());
    std::fflush(stdout);
}

bool Autoplayer::Feed(double now, int width, int height, SdlInput& input, PointerLock& pointer) {
    now_ = now;
    hands_.Begin(now, height, input, pointer);
    eyes_.Open(width, height);
    if (end_ != RunEnd::Playing) {
        if (!saved_ && now >= leaveAt_) {
            // Saving is the player's own key; the run quits a moment later, as a player closes
            // the window once the save notice has shown.
            hands_.Press(SDLK_p);
            saved_ = true;
            leaveAt_ = now + kSaveToQuit;
        } else if (saved_ && now >= leaveAt_) {
            quit_ = true;
        }
        return true;
    }
    Observe(now);
    if (end_ != RunEnd::Playing) return true;
    if (now < busyUntil_) return true;
    LearnLookSpeed();
    if (policy_ == -1) {
        Menus(now);
        return true;
    }
    Play(now);
    return true;
}

void Autoplayer::Observe(double now) {
    if (plan_.trace) {
        std::string texts;
        for (const auto* t : eyes_.Texts()) texts += "\"" + Eyes::Readable(t->text, false) + "\" ";
        if (texts != shownTexts_) {
            Trace("screen: " + texts);
            if (std::getenv("RAFT_AUTOPLAY_PICTURES")) {
                std::string pictures;
                for (const auto& c : eyes_.all()) {
                    char where[160];
                    std::snprintf(where, sizeof where, "%s[%.0f,%.0f %.0fx%.0f%s] ", c.kind == engine::UiDrawCommand::Kind::Text ? "T:" : "", c.rect.x, c.rect.y, c.rect.width, c.rect.height, c.color.a < 0.05f ? " hidden" : "");
                    pictures += (c.kind == engine::UiDrawCommand::Kind::Text ? Eyes::Readable(c.text, false) : c.sprite) + where;
                }
                Trace("pictures: " + pictures);
            }
        }
        const_cast<std::string&>(shownTexts_) = texts;
    }
    // The tutorial's line: the panel's at the top left, else any text a policy knows (the
    // diary's page says what to do now too).
    int index = -1;
    std::string line;
    if (const engine::UiDrawCommand* panel = eyes_.PanelLine()) {
        line = Eyes::Readable(panel->text, false);
        index = Known(line);
        if (index < 0) index = kUnknownLine;
    }
    for (size_t i = 0; i < policies_.size() && index < 0; ++i)
        if (const engine::UiDrawCommand* shown = eyes_.Text(policies_[i].pattern, Eyes::Match::Part)) {
            index = int(i);
            line = Eyes::Readable(shown->text, false);
        }
    if (index != -1 && (index != policy_ || (index == kUnknownLine && line != line_))) {
        if (policy_ >= 0 && index >= 0 && questOf_[size_t(index)] != questOf_[size_t(policy_)]) {
            const int from = questOf_[size_t(policy_)], to = questOf_[size_t(index)];
            if (to < from) {
                // A new life after a death takes back what was lost: the tutorial goes back to
                // the quest that makes it again.
                std::printf("autoplay: back to quest %d at %.1f s: %s\n", to, plan_.clockBefore + now, line.c_str());
            }
            for (int quest = from; quest < to; ++quest)
                std::printf("autoplay: quest %d passed at %.1f s: %s\n", quest, plan_.clockBefore + now,
                            quest + 1 == to ? line_.c_str() : "(its line was not seen)");
            std::fflush(stdout);
            passed_ = to - plan_.questsBefore;
            questSince_ = now;
            if (to > plan_.lastQuest) return Leave(now, RunEnd::ChainDone, "the chain is done");
            if (passed_ >= plan_.questsToPass) return Leave(now + 1.0, RunEnd::Leaving, "");
        }
        Trace("line: " + line + (index == kUnknownLine ? " (no policy knows it)" : ""));
        policy_ = index;
        line_ = line;
        step_ = 0;
        tries_ = 0;
        slot_ = 0;
        phase_ = 0;
        making_.clear();
        crafting_.clear();
        keptMaking_.clear();
        keptPhase_ = keptTries_ = keptSlot_ = 0;
        surviving_ = false;
        lineSince_ = now;
        hands_.ReleaseAll();
        return;
    }
    if (now - questSince_ > plan_.stuckSeconds)
        Leave(now, RunEnd::DeadEnd,
              line_.empty()                ? "no tutorial line came up"
              : policy_ == kUnknownLine ? "no policy knows the line \"" + line_ + "\""
                                        : "the quest of \"" + line_ + "\" did not pass");
}

void Autoplayer::Leave(double now, RunEnd why, const std::string& reason) {
    end_ = why;
    leaveAt_ = now;
    hands_.ReleaseAll();
    if (!reason.empty()) {
        error_ = reason;
        Trace("leaving: " + reason);
    }
    // A dead end is left as it is: nothing is saved over what the last run kept.
    if (why == RunEnd::DeadEnd) saved_ = true;
}

std::string Autoplayer::Report() const {
    const double now = now_;
    const char* how = end_ == RunEnd::ChainDone ? "done" : end_ == RunEnd::Leaving ? "more" : "stuck";
    char text[96];
    std::snprintf(text, sizeof text, "autoplay-run: %s clock %.3f passed %d", how, plan_.clockBefore + now, passed_);
    return std::string(text) + (end_ == RunEnd::DeadEnd || end_ == RunEnd::Playing ? " at " + line_ : "");
}

void Autoplayer::Menus(double now) {
    // The intro, the consent question and the main menu stand between the start and the game.
    if (now - menuClicked_ < 2.0) return;
    for (const char* label : {"Skip", "Decline"})
        if (ClickText(label)) {
            menuClicked_ = now;
            return;
        }
    if (!menuChosen_ && ClickText(plan_.newGame ? "New game" : "Continue")) {
        menuChosen_ = true;
        menuClicked_ = now;
        return;
    }
    // A new game over an old one asks first.
    if (menuChosen_ && plan_.newGame && ClickText("Yes")) menuClicked_ = now;
}

int Autoplayer::Known(const std::string& line) const {
    const std::string lower = Lower(line);
    for (size_t i = 0; i < policies_.size(); ++i)
        if (lower.find(policies_[i].pattern) != std::string::npos) return int(i);
    return -1;
}

void Autoplayer::Play(double) {
    // A line no policy knows: the player waits, and the dead end is reported in time.
    if (policy_ == kUnknownLine) return;
    // An advertisement over the game: closed once it lets itself be.
    if (eyes_.Text("Advertisement")) {
        if (eyes_.Text("The advertisement has ended", Eyes::Match::Part)) ClickText("Close");
        Wait(0.5);
        return;
    }
    // Dead: the panel offers a new start on the raft.
    if (ClickText("Respawn")) {
        Wait(3);
        return;
    }
    if (Tidy() || Survive()) return;
    const Policy& p = policies_[size_t(policy_)];
    // A page left open (the diary, a menu) is closed first unless the line is about it.
    if (p.pattern != "open your diary" && ClickText("BACK")) {
        Wait(1);
        return;
    }
    p.act(*this);
}

bool Autoplayer::ClickText(const std::string& label, Eyes::Match match) {
    const engine::UiDrawCommand* text = eyes_.Text(label, match);
    if (!text) return false;
    Trace("click \"" + label + "\"");
    hands_.Click(eyes_.Middle(*text));
    return true;
}

float Autoplayer::ViewPitch() const { return PitchOf(eyes_.At(middle()).direction); }

void Autoplayer::Pitch(float degrees) { Turn(0, (ViewPitch() - degrees) * pixelsPerDegree_); }

void Autoplayer::Turn(float dx, float dy) {
    if (std::abs(dx) >= 4 && turnPixels_ == 0) {
        turnPixels_ = dx;
        yawBefore_ = Yaw(eyes_.At(middle()).direction);
    }
    hands_.Look(dx, dy);
}

void Autoplayer::LearnLookSpeed() {
    if (turnPixels_ == 0) return;
    const float turned = Wrap(Yaw(eyes_.At(middle()).direction) - yawBefore_);
    const float pixels = turnPixels_;
    turnPixels_ = 0;
    if (std::abs(turned) < 0.5f || turned * pixels <= 0) return;
    pixelsPerDegree_ = std::clamp(pixels / turned, 0.05f, 200.0f);
    Trace("look speed: " + std::to_string(pixelsPerDegree_) + " pixels a degree");
}

void Autoplayer::TurnTowards(glm::vec2 point) {
    const glm::vec3 to = eyes_.At(point).direction, ahead = eyes_.At(middle()).direction;
    // A little short of the whole way: the next look corrects what is left.
    Turn(0.8f * Wrap(Yaw(to) - Yaw(ahead)) * pixelsPerDegree_, 0.8f * (PitchOf(ahead) - PitchOf(to)) * pixelsPerDegree_);
}

bool Autoplayer::Seek(const std::string& name, float range, double now) {
    const std::optional<glm::vec2> at = eyes_.Find(name, range);
    if (at && glm::length(*at - middle()) <= kAimed * 3) {
        const Sight s = eyes_.At(middle());
        if (s.hit && Lower(s.names).find(Lower(name)) != std::string::npos) {
            Trace("aimed at " + s.names);
            tries_ = 0;
            return true;
        }
    }
    if (plan_.trace) {
        const Sight s = eyes_.At(middle());
        Trace("seeking " + name + (at ? " (in view)" : "") + ": ahead " + (s.hit ? s.names : "nothing") + " at " +
              std::to_string(s.distance) + " m, pitch " + std::to_string(ViewPitch()));
    }
    if (at) {
        TurnTowards(*at);
        Wait(0.1);
        return false;
    }
    // Not in view: turn a third of the view's width and try another height, looking round.
    static constexpr float kPitches[] = {-30, -10, -55, 5};
    ++tries_;
    Pitch(kPitches[tries_ % 4]);
    if (tries_ % 4 == 0) Turn(40 * pixelsPerDegree_, 0);
    Wait(0.1);
    (void)now;
    return false;
}

}  // namespace app::autoplay
