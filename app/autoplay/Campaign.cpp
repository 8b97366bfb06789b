/*
 * Plays the tutorial through as a chain of game processes, each picking up where the last one
 * saved. RunCampaign starts the program again for each run, handing it the clock and quest totals
 * so far, and goes on until a run reports the chain done or stuck. RunOne plays a single run with
 * an Autoplayer and prints its report line. That line and the shared data folder carry the state
 * from run to run, so the wording in Autoplayer::Report and the parsing in PlayRun have to change
 * together.
 */
#include "app/autoplay/Campaign.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <sstream>
#include <string>
#include <vector>

#include "app/ChildRun.h"
#include "app/Frontend.h"
#include "app/autoplay/Autoplayer.h"

namespace app::autoplay {

namespace {

struct RunResult {
    // Stays false when the child ended before printing its report; the fields below then hold only
    // their defaults.
    bool reported = false;
    std::string how;        // done, more, stuck
    double clock = 0;
    int passed = 0;
    std::string at;         // the line of a dead end
    int status = -1;
    std::deque<std::string> tail;   // the run's last output lines, for a report on failure
};

// Plays one run in a child process and reads its output line by line.
RunResult PlayRun(const char* self, const std::vector<std::string>& args, bool echoAll) {
    RunResult r;
    r.status = RunChild(self, args, [&](const std::string& line) {
        r.tail.push_back(line);
        if (r.tail.size() > 40) r.tail.pop_front();
        if (line.rfind("autoplay-run: ", 0) == 0) {
            // The prefix is 14 characters long. "autoplay-run: stuck clock 812.500 passed 1 at
            // Find wood" gives how "stuck", clock 812.5, passed 1 and at "Find wood"; the label
            // words are read and dropped. Without an "at" part, at stays empty.
            std::istringstream words(line.substr(14));
            std::string clockWord, passedWord, atWord;
            words >> r.how >> clockWord >> r.clock >> passedWord >> r.passed >> atWord;
            std::getline(words, r.at);
            if (!r.at.empty() && r.at.front() == ' ') r.at.erase(0, 1);
            r.reported = true;
            return;
        }
        if (echoAll || line.rfind("autoplay: ", 0) == 0) {
            std::printf("%s\n", line.c_str());
            std::fflush(stdout);
        }
    });
    return r;
}

std::string Number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.3f", value);
    return text;
}

}  // namespace

int RunCampaign(const Options& o, const char* self) {
    using clock = std::chrono::steady_clock;
    const auto start = clock::now();
    // Without a data folder of the caller's the run plays in one of its own.
    const RunFolder folder(o.dataDir, "autoplay");
    const std::string& dataDir = folder.path();
    if (dataDir.empty()) {
        std::fprintf(stderr, "raft: --autoplay: no folder for the run's saves could be made\n");
        return 1;
    }
    const int last = o.autoplayLast;
    std::printf("autoplay: a new game to quest %d, %s, data folder %s\n", last,
                o.headless ? "headless" : "in the window where there is a display", dataDir.c_str());
    std::fflush(stdout);
    double clockSoFar = 0;
    int passed = 0;
    int runs = 0;
    int status = 0;
    std::string ending;
    for (;;) {
        // The same folder goes to every run, so "Continue" finds the save of the run before.
        std::vector<std::string> args = {"--autoplay", "--autoplay-run", "--data-dir", dataDir, "--autoplay-clock", Number(clockSoFar),
                                         "--autoplay-passed", std::to_string(passed), "--autoplay-last",
                                         std::to_string(last), "--autoplay-per-run", std::to_string(o.autoplayPerRun)};
        if (o.headless) args.push_back("--headless");
        if (o.seed) args.insert(args.end(), {"--seed", std::to_string(*o.seed)});
        if (o.autoplayTrace) args.push_back("--autoplay-trace");
        if (o.dev) args.push_back("--dev");
        RunResult r = PlayRun(self, args, o.autoplayTrace);
        ++runs;
        if (!r.reported) {
            ending = "run " + std::to_string(runs) + " of the game ended without a report (exit status " +
                     std::to_string(r.status) + "); its last lines:";
            for (const std::string& line : r.tail) ending += "\n    " + line;
            status = 1;
            break;
        }
        // The reported clock already includes the runs before, so it replaces the total, while
        // passed counts this run alone and is added.
        clockSoFar = r.clock;
        passed += r.passed;
        if (r.how == "done") break;
        if (r.how == "stuck") {
            ending = "dead end at quest " + std::to_string(passed) + ": \"" + r.at + "\"; the run's last lines:";
            for (const std::string& line : r.tail) ending += "\n    " + line;
            status = 3;
            break;
        }
        // Only "more" gets this far. Without progress the next run would start from the same
        // totals, and the loop might never end.
        if (r.passed == 0) {
            ending = "run " + std::to_string(runs) + " of the game passed no quest";
            status = 3;
            break;
        }
    }
    const double wall = std::chrono::duration<double>(clock::now() - start).count();
    std::printf("autoplay: %s: %d quests passed (0 to %d) in %.1f simulated seconds, %d runs of the game, %.1f wall seconds%s%s\n",
                status == 0 ? "finished" : "stopped", passed, passed - 1, clockSoFar, runs, wall,
                ending.empty() ? "" : "; ", ending.c_str());
    std::fflush(stdout);
    return status;
}

int RunOne(const Options& o, bool window) {
    RunPlan plan;
    // Only a run with no quests behind it starts afresh; later ones continue the save.
    plan.newGame = o.autoplayPassed == 0;
    plan.clockBefore = o.autoplayClock;
    plan.questsBefore = o.autoplayPassed;
    plan.questsToPass = o.autoplayPerRun;
    plan.lastQuest = o.autoplayLast;
    plan.trace = o.autoplayTrace;
    Autoplayer player(plan);
    Options run = o;
    // The player's own time limit is the dead end's: the loop only needs a bound.
    if (!run.seconds && !run.frames) run.seconds = plan.stuckSeconds * 4;
    const int status = window ? RunWindow(run, &player) : RunHeadless(run, &player);
    // Printed before the status is checked, so a failed loop still leaves a report.
    std::printf("%s\n", player.Report().c_str());
    std::fflush(stdout);
    if (status != 0) return status;
    return player.end() == RunEnd::DeadEnd ? 3 : 0;
}

}  // namespace app::autoplay
