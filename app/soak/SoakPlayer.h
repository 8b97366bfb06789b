#pragma once
// The soak's player: one run of the executable's share of a long game, played through the
// screen and input only (app/autoplay/Eyes.h, Hands.h), round after round with churn: it hooks
// what drifts by, stocks up with the developer key, builds foundations with the hammer and cuts
// them off again with the axe, sails to an island and back now and then, saves, and leaves to
// the main menu to continue the game from there. Every few simulated minutes, and at every visit
// to the main menu, it prints a sample line (app/soak/Counters.h).
#include <chrono>
#include <optional>
#include <string>

#include <glm/glm.hpp>

#include "app/InputSource.h"
#include "app/autoplay/Eyes.h"
#include "app/autoplay/Hands.h"
#include "app/soak/Counters.h"

namespace app::soak {

struct SoakPlan {
    double clockBefore = 0;     // simulated seconds of the soak before this run
    double endClock = 3600;     // the soak ends at the first menu visit past this clock
    double leaveAfter = 1e18;   // this run quits at the first menu visit past this much of its own time
    double sampleEvery = 600;   // seconds between samples during play
    double gatherSeconds = 60;  // how long the hook is thrown at what drifts by in a round
    int process = 1;            // which run of the executable this is, from 1
    bool trace = false;         // print what is done
};

class SoakPlayer : public InputSource {
public:
    explicit SoakPlayer(SoakPlan plan);

    bool Feed(double now, int width, int height, SdlInput& input, PointerLock& pointer) override;
    bool quit() const override { return quit_; }
    const std::string& error() const override { return error_; }
    const char* option() const override { return "--soak"; }

    // True once the soak's time is played (not only this run's share).
    bool finished() const { return clock() >= plan_.endClock; }
    double clock() const { return plan_.clockBefore + now_; }
    int rounds() const { return rounds_; }

private:
    enum class Step { Enter, Gather, Tidy, Build, Cut, Trip, Save, Leave, Menu, Done };
    void Go(Step step);
    void Act();
    void Sample(const char* at);
    // True when no web request is at work and the counts stand where the last menu visit left
    // them (or there was none).
    bool Settled() const;
    void Trace(const std::string& what) const;
    void Wait(double seconds) { busyUntil_ = now_ + seconds; }

    bool InGame() const;
    bool AtMenu() const;
    bool ClickText(const std::string& label);
    bool Open(int key, const char* marker);   // true once `marker` shows
    bool CloseAll();                          // true when no panel was open
    bool SelectItem(const std::string& item); // in the open inventory
    // Selects `item` in the open inventory (opening it first) and presses the button `action`
    // under its description; true when done, false while working at it. True as well, with a
    // trace line, when no slot holds it: the round goes on without.
    bool UseItem(const std::string& item, const std::string& action);
    void Gather();
    glm::vec2 middle() const { return {float(eyes_.width()) / 2, float(eyes_.height()) / 2}; }
    float ViewPitch() const;
    float ViewYaw() const;
    void Pitch(float degrees);
    void Turn(float degrees);
    void TurnTowards(glm::vec2 point);
    // Turns to the nearest thing whose names hold `part` within `range` metres; true when aimed.
    bool Aim(const std::string& part, float range);

    float lookPixels_ = 12.5f;    // mouse pixels per degree of turn or tilt, as learnt from tilts
    float pitchAsked_ = 0;        // the last tilt's pixels, still to be measured
    float pitchFrom_ = 0;         // the pitch it started from
    SoakPlan plan_;
    autoplay::Eyes eyes_;
    autoplay::Hands hands_;
    Step step_ = Step::Enter;
    double stepSince_ = 0;
    int phase_ = 0;
    int tries_ = 0;
    int slot_ = 0;
    int placed_ = 0;
    glm::vec2 selectedAt_{-1, -1};
    double now_ = 0;
    double busyUntil_ = 0;
    double nextSample_ = 0;
    int rounds_ = 0;
    int trips_ = 0;
    std::optional<decltype(soak::Sample::counts)> lastMenu_;
    std::optional<std::chrono::steady_clock::time_point> settling_;   // since when a visit waits to settle
    bool quit_ = false;
    std::string error_;
};

}  // namespace app::soak
