#pragma once
// One run of the game in a child process, as the scripted player's and the soak's drivers play
// their long games: the same program started again with other options, its output read line by
// line as it comes.
#include <functional>
#include <string>
#include <vector>

namespace app {

// Starts this program with `args`, hands each line it prints (standard output and errors
// together, without the line break) to `onLine`, and returns its exit status once it ends:
// 128 + the signal when a signal ended it, -1 when it could not be started.
int RunChild(const char* self, const std::vector<std::string>& args, const std::function<void(const std::string&)>& onLine);

}  // namespace app
