#include "app/soak/Soak.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <sstream>
#include <string>
#include <vector>

#include "app/ChildRun.h"
#include "app/Frontend.h"
#include "app/soak/Counters.h"
#include "app/soak/SoakPlayer.h"
#include "app/soak/Verdict.h"

namespace app::soak {

namespace {

constexpr const char* kReport = "soak-run: ";

struct RunResult {
    bool reported = false;
    bool finished = false;
    double clock = 0;
    int rounds = 0;
    int status = -1;
    bool sanitizer = false;          // a sanitizer spoke (a leak found at exit, a bad access)
    std::vector<Sample> samples;
    std::deque<std::string> tail;    // the last lines, for a report when it broke
};

// Plays one run in a child process, reading its output line by line.
RunResult PlayRun(const char* self, const std::vector<std::string>& args, bool echoAll) {
    RunResult r;
    r.status = RunChild(self, args, [&](const std::string& line) {
        r.tail.push_back(line);
        if (r.tail.size() > 40) r.tail.pop_front();
        if (line.find("Sanitizer") != std::string::npos) r.sanitizer = true;
        Sample s;
        if (Parse(line, s)) r.samples.push_back(s);
        if (line.rfind(kReport, 0) == 0) {
            std::istringstream words(line.substr(std::string(kReport).size()));
            std::string how, clockWord, roundsWord;
            words >> how >> clockWord >> r.clock >> roundsWord >> r.rounds;
            r.finished = how == "finished";
            r.reported = true;
        }
        if (echoAll || line.rfind("soak: ", 0) == 0 || r.sanitizer) std::printf("%s\n", line.c_str());
        std::fflush(stdout);
    });
    return r;
}

std::string Number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.3f", value);
    return text;
}

}  // namespace

Timings TimingsFor(double hours) {
    const double seconds = hours * 3600;
    Timings t;
    // An hour, or a sixth of a shorter soak but at least two minutes (the first round, with its
    // trip to an island), lets the first caches and pools fill.
    t.warmup = std::min(3600.0, std::max(120.0, seconds / 6));
    // A long soak restarts the game three times; a short one once.
    t.runLength = hours >= 8 ? seconds / 4 : seconds / 2;
    t.sampleEvery = hours >= 4 ? 600 : std::max(60.0, seconds / 30);
    t.gatherSeconds = hours >= 1 ? 60 : 15;
    return t;
}

int RunSoak(const Options& o, const char* self) {
    using clock = std::chrono::steady_clock;
    const auto start = clock::now();
    // The player's own saves stay untouched: the soak plays in a folder of its own.
    const RunFolder folder(o.dataDir, "soak");
    const std::string& dataDir = folder.path();
    if (dataDir.empty()) {
        std::fprintf(stderr, "raft: --soak: no folder for the soak's saves could be made\n");
        return 1;
    }
    const Timings t = TimingsFor(o.soakHours);
    std::printf("soak: %g simulated hours, warm-up %.0f s, a run of the game every %.0f s, samples every %.0f s, "
                "data folder %s\n",
                o.soakHours, t.warmup, t.runLength, t.sampleEvery, dataDir.c_str());
    std::fflush(stdout);
    std::vector<Sample> samples;
    std::vector<std::string> broken;
    double clockSoFar = 0;
    int rounds = 0;
    for (int run = 1;; ++run) {
        std::vector<std::string> args = {"--soak", Number(o.soakHours), "--soak-run", "--soak-clock", Number(clockSoFar),
                                         "--soak-process", std::to_string(run), "--headless", "--dev",
                                         "--data-dir", dataDir};
        // The first run starts a game whose tutorial is over, so that things drift by from the
        // start; every later one continues the save the last one left.
        if (run == 1) args.insert(args.end(), {"--quest", "26"});
        else args.push_back("--continue");
        if (o.seed) args.insert(args.end(), {"--seed", std::to_string(*o.seed)});
        if (o.soakTrace) args.push_back("--soak-trace");
        RunResult r = PlayRun(self, args, o.soakTrace);
        samples.insert(samples.end(), r.samples.begin(), r.samples.end());
        rounds += r.rounds;
        if (!r.reported || r.status != 0 || r.sanitizer) {
            std::string what = "run " + std::to_string(run) + " ended with status " + std::to_string(r.status) +
                               (r.sanitizer ? " and a sanitizer report" : "") + (r.reported ? "" : " and no report");
            broken.push_back(what);
            std::printf("soak: %s; its last lines:\n", what.c_str());
            for (const std::string& line : r.tail) std::printf("    %s\n", line.c_str());
            if (!r.reported || r.clock <= clockSoFar) break;
        }
        clockSoFar = r.clock;
        // A run that ended at its frame limit past the soak's end (a menu visit waiting long for
        // background work) ends the soak as well.
        if (r.finished || clockSoFar >= o.soakHours * 3600) break;
    }
    Verdict v = Judge(samples, t.warmup);
    for (const std::string& b : broken) v.problems.insert(v.problems.begin(), b);
    v.pass = v.pass && broken.empty();
    const double wall = std::chrono::duration<double>(clock::now() - start).count();
    std::printf("soak: %.1f simulated seconds, %d rounds, %zu samples, %.1f wall seconds\n", clockSoFar, rounds,
                samples.size(), wall);
    std::printf("%s\n", VerdictLine(v).c_str());
    std::fflush(stdout);
    return v.pass ? 0 : 1;
}

int RunOne(const Options& o) {
    const Timings t = TimingsFor(o.soakHours);
    SoakPlan plan;
    plan.clockBefore = o.soakClock;
    plan.endClock = o.soakHours * 3600;
    plan.leaveAfter = t.runLength;
    plan.sampleEvery = t.sampleEvery;
    plan.gatherSeconds = t.gatherSeconds;
    plan.process = o.soakProcess;
    plan.trace = o.soakTrace;
    SoakPlayer player(plan);
    Options run = o;
    // The player leaves by itself at a menu visit; the loop only needs a bound past that.
    run.seconds = std::min(plan.endClock - plan.clockBefore, plan.leaveAfter) + 1800;
    run.frames.reset();
    const int status = RunHeadless(run, &player);
    std::printf("%s%s clock %.3f rounds %d\n", kReport, player.finished() ? "finished" : "more", player.clock(),
                player.rounds());
    std::fflush(stdout);
    return status;
}

}  // namespace app::soak
