#pragma once
// `raft --autoplay`: the scripted player's whole game, from a new game at the intro to the last
// quest, over several runs of the game: each run plays a few quests, saves with the player's key
// and quits, and the next run starts the game again and continues from the main menu, as a
// player coming back would. One line per passed quest with the simulated time, a summary at the
// end.
#include "app/Options.h"

namespace app::autoplay {

// The driver: starts the runs one after the other as child processes of this executable (`self`,
// the path it was started by) and reads their reports. Returns 0 when the chain was played to
// its last quest, 3 at a dead end, 1 when a run could not be started or crashed.
int RunCampaign(const Options& options, const char* self);

// One run, inside a child process: plays the loaded intro until the run's share is done.
// Prints its report line last. Returns the process's exit status.
int RunOne(const Options& options, bool window);

}  // namespace app::autoplay
