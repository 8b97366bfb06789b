#pragma once
// The scripted player: plays one run of the game (from the intro to where it leaves) as a person
// would, reading only what the screen shows (app/autoplay/Eyes.h) and acting only through keys,
// the mouse and touches (app/autoplay/Hands.h). What it does follows the tutorial's line on
// screen: each line it knows has a policy built from a few skills (walk, look for a thing and
// turn to it, throw the hook, press a button by its label, ...). A line it does not know, or a
// quest that does not pass in time, is a dead end: the run stops and says where.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "app/InputSource.h"
#include "app/autoplay/Eyes.h"
#include "app/autoplay/Hands.h"

namespace app::autoplay {

// What one run of the game is to do.
struct RunPlan {
    bool newGame = true;        // at the main menu: "New game", else "Continue"
    double clockBefore = 0;     // simulated seconds played in the runs before this one
    int questsBefore = 0;       // quests passed in the runs before this one
    int questsToPass = 2;       // leave (save and quit) after passing this many in this run
    int lastQuest = 25;         // the chain ends once this quest (counted from 0) has passed
    double stuckSeconds = 600;  // a quest not passed in this much game time is a dead end
    bool trace = false;         // print what is seen and done
};

// How a run ended.
enum class RunEnd { Playing, Leaving, ChainDone, DeadEnd };

class Autoplayer : public InputSource {
public:
    explicit Autoplayer(RunPlan plan);
    ~Autoplayer() override;

    bool Feed(double now, int width, int height, SdlInput& input, PointerLock& pointer) override;
    bool quit() const override { return quit_; }
    const std::string& error() const override { return error_; }
    const char* option() const override { return "--autoplay"; }

    RunEnd end() const { return end_; }
    int passed() const { return passed_; }
    // The one line the run's driver reads: how it ended, the clock and the quests.
    std::string Report() const;

    struct Policy;

private:
    void Observe(double now);
    // The policy whose pattern the line holds, or -1.
    int Known(const std::string& line) const;
    static constexpr int kUnknownLine = -2;
    // How near the middle a thing must be before the player acts on it, in pixels.
    static constexpr float kAimed = 14.0f;
    void Menus(double now);
    void Play(double now);
    void Leave(double now, RunEnd why, const std::string& reason);
    void Trace(const std::string& what) const;

    // Skills. Each returns true when it has done its part.
    bool Seek(const std::string& name, float range, double now);   // the thing in the middle of the view
    void TurnTowards(glm::vec2 point);
    void Pitch(float degrees);
    void Turn(float dx, float dy);
    void LearnLookSpeed();
    float ViewPitch() const;
    bool ClickText(const std::string& label, Eyes::Match match = Eyes::Match::Whole);
    // Opens the page that shows `marker` with `key`; true once it shows.
    bool Open(int key, const char* marker);
    // Closes the inventory and the crafting panel when they show; true when none did.
    bool CloseAll();
    // In the open inventory: selects the slot whose item reads `item`. Looking while it clicks
    // through the slots; None once every slot was tried.
    enum class Found { Looking, Yes, None };
    Found SelectItem(const std::string& item);
    // The picture an item's slot shows: "item_cup_of_water" for the Cup of Water.
    static std::string Picture(const std::string& item);
    // Selects `item` in the inventory and presses the button `action` under its description.
    Found UseItem(const std::string& item, const std::string& action);
    // Eats or drinks when the HUD's food or water bar runs low; true while it is busy with that.
    bool Survive();
    // Swaps the skills' step counters with the kept ones: the quest's work put aside while the
    // player eats, drinks or tidies the bag, or taken up again afterwards.
    void PutAside();
    // Gets a cup of water from the raft's rain catcher, building one first if there is none;
    // true once the cup is in the bag.
    bool FetchWater();
    int water_ = 0;
    bool catcherSeen_ = false;   // the raft has a rain catcher
    double cupReadyAt_ = 0;      // when the cup under way in it is done
    // Fishes with the rod (crafting one if need be) and eats the raw fish; true once eaten.
    bool FetchFood();
    int food_ = 0;
    double fishSince_ = 0;
    // Drops what the tutorial never needs when the bag says it is full; true while at it.
    bool Tidy();
    bool tidying_ = false;
    int junk_ = 0;
    int spearQuest_ = 0;         // the spear is kept until this quest has passed
    int meal_ = 0;               // which of the things to eat or drink is being looked for
    double barsTraced_ = -100;
    double fedAgain_ = 0;        // after nothing could be found, when to look again
    bool surviving_ = false;     // eating or drinking now; the quest's work is kept below
    std::vector<std::string> keptMaking_;
    int keptPhase_ = 0, keptTries_ = 0, keptSlot_ = 0;
    // Drags `item` from the inventory onto the first empty hotbar button.
    bool DragToHotbar(const std::string& item);
    // Crafts `recipe` in the crafting panel and takes what it made.
    bool Craft(const std::string& recipe);
    // True once the open bag shows `item`; while it does not, crafts one (false meanwhile).
    bool Has(const std::string& item);
    // Whether the action button shows `picture`: the tool in hand.
    bool InHand(const std::string& picture) const;
    std::string crafting_;       // what Has is crafting
    // Takes `item` in hand with its hotbar key, dragging it onto the hotbar first if need be.
    // True on the frame its key is pressed.
    bool TakeFromHotbar(const std::string& item);
    int reelTries_ = 0;          // looks round for a float still out before taking something else
    // Puts what the hand holds where the view points: down at the deck, turning round.
    void Place();
    // Turns to `name` and presses the action button (or `key`) on it.
    bool ActOn(const std::string& name, float range, int key);
    // Strikes `name` with what the hand holds: walks up to the deck's edge nearest it and thrusts
    // at the part of it nearest the camera once that is in the spear's reach.
    void Strike(const std::string& name);
    // Casts the rod and taps the float's indicator once it turns green (a fish on the line).
    void Fish();
    double castAt_ = -100;
    // Gathers what a recipe is short of (until gatherUntil_): turns to it afloat and takes it
    // with the action button, which offers it once the view rests on it.
    void Gather();
    // The recipe named after the first ingredient the crafting panel shows short ("0/1"), as a
    // player reads it off the ingredient's picture; empty when none is short.
    std::string Short() const;
    bool timerSeen_ = false;            // the craft under way showed its timer
    std::vector<std::string> making_;   // the ingredients being crafted first, innermost last
    std::vector<std::string> raw_;      // ingredients found not to be crafted: they are hooked
    double gatherUntil_ = -1;
    std::string wantedForCraft_; // the ingredient the gathering is for, hooked first
    // Loads the policies for the tutorial's lines.
    void LearnTutorial();
    void Wait(double seconds) { busyUntil_ = now_ + seconds; }
    glm::vec2 middle() const { return {float(eyes_.width()) / 2, float(eyes_.height()) / 2}; }

    friend struct Skills;

    RunPlan plan_;
    Eyes eyes_;
    Hands hands_;
    std::vector<Policy> policies_;
    std::vector<int> questOf_;   // the quest each policy's line belongs to
    int policy_ = -1;            // the policy of the line shown last, -1 before any, kUnknownLine
    std::string line_;           // the tutorial line shown last
    int step_ = 0;               // where the current policy is
    int tries_ = 0;              // scans and retries of the current step
    int slot_ = 0;               // the slot or button a skill is trying
    int phase_ = 0;              // where a skill is within its step
    glm::vec2 selectedAt_{-1, -1};   // the inventory slot clicked last
    glm::vec2 dragTo_{0, 0};
    double busyUntil_ = 0;
    double now_ = 0;
    double lineSince_ = 0;       // when the current quest began
    double questSince_ = 0;
    double menuClicked_ = -10;
    bool menuChosen_ = false;
    int passed_ = 0;
    RunEnd end_ = RunEnd::Playing;
    double leaveAt_ = -1;
    bool saved_ = false;
    bool quit_ = false;
    std::string error_;
    std::string shownTexts_;     // for the trace: the texts last printed
    // How far the view turns for a pixel of mouse motion: learnt from each turn's outcome, as
    // the look speed is a setting the player does not know beforehand.
    float pixelsPerDegree_ = 12.5f;
    float turnPixels_ = 0;       // the last turn's sideways motion, still to be measured
    float yawBefore_ = 0;
};

struct Autoplayer::Policy {
    std::string pattern;                    // a part of the tutorial line, case ignored
    bool lastOfQuest;                       // the quest passes when the line after it shows
    std::function<void(Autoplayer&)> act;   // one frame's decision while the line shows
};

}  // namespace app::autoplay
