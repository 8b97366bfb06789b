#pragma once
// raft --soak HOURS: a long game played by the soak's player (app/soak/SoakPlayer.h) in a series
// of runs of this executable, each continuing the last one's save, with the verdict over their
// samples (app/soak/Verdict.h) at the end.
#include "app/Options.h"

namespace app::soak {

// The driver: starts the runs one after another, echoes their sample lines, prints the verdict.
// Returns 0 when it passes, 1 when it fails or a run broke.
int RunSoak(const Options& options, const char* self);
// One run of the game, started by the driver (--soak-run): plays its share and reports.
int RunOne(const Options& options);

// The soak's timings for a soak of `hours`: the warm-up that is not judged, how long one run of
// the executable plays before it quits and the next continues, how often play is sampled, and
// how long a round hooks what drifts by (short soaks play short rounds, to visit the menu often).
struct Timings {
    double warmup, runLength, sampleEvery, gatherSeconds;
};
Timings TimingsFor(double hours);

}  // namespace app::soak
