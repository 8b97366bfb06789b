#pragma once
// What a soak run watches: the counts of what the game keeps alive (objects, subscriptions,
// physics, routines, open files) and the memory it uses, taken at one moment and written as one
// line of "name=value" words that the run's driver and tools/soak read back.
#include <array>
#include <string>

namespace app::soak {

// The counts, in the order a sample line gives them. Each must come back to its baseline
// whenever the game is back in the same state.
inline constexpr std::array<const char*, 14> kCountNames = {
    "objects", "gameObjects", "components", "subscriptions", "routines", "timedCalls", "bodies",
    "colliders", "triggers", "groups", "worldObjects", "pairs", "webRequests", "fds"};

struct Sample {
    double clock = 0;          // simulated seconds since the soak began
    double processClock = 0;   // simulated seconds this run of the executable has played
    int process = 1;           // which run of the executable took it, from 1
    std::string at;            // "menu" at the main menu, "play" while playing
    int trips = 0;             // trips to an island this run of the executable has made
    std::array<long long, kCountNames.size()> counts{};
    long long rssKiB = 0;      // resident memory
    long long heapBytes = 0;   // bytes allocated and not yet freed
};

// The counts and the memory now; the caller fills in the clocks, the process and `at`.
Sample Measure();
// "soak: sample clock=... processClock=... process=... at=... trips=... objects=... ...
// rssKiB=... heapBytes=..."
std::string Format(const Sample& sample);
// Reads a line Format wrote; false (and `sample` unchanged) for any other line.
bool Parse(const std::string& line, Sample& sample);

}  // namespace app::soak
