#pragma once
// The soak's judgement over its samples. The main menu is the state the run comes back to again
// and again: the game's scene is gone there, so every count must stand where it stood at the
// first visit after the warm-up, and the heap may not have grown by a mebibyte or more since.
// Each run of the executable warms up on its own (templates are built and caches fill on first
// use, the island's at the first trip): its visits count once the warm-up is over and a trip
// has been made. Its first visit then is compared with the first run's, its later visits with
// its own first.
#include <string>
#include <vector>

#include "app/soak/Counters.h"

namespace app::soak {

inline constexpr long long kHeapGrowthLimit = 1 << 20;

struct Verdict {
    bool pass = false;
    std::vector<std::string> problems;   // one line each: what moved, from what to what, when
    int menuVisits = 0;                  // menu samples judged (after the warm-up)
    long long heapGrowth = 0;            // the largest growth of the heap over its baseline seen
};

// Judges the samples (in the order taken). `warmup`: simulated seconds at the start of every
// run of the executable that are not judged.
// Fails when no menu visit comes after the warm-up.
Verdict Judge(const std::vector<Sample>& samples, double warmup, long long heapLimit = kHeapGrowthLimit);

// "soak: verdict pass|fail: ..." with the figures and the first problems.
std::string VerdictLine(const Verdict& verdict);

}  // namespace app::soak
