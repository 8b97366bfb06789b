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

// The data folder a driver's runs play in: the caller's when one is given, else a fresh one under
// the system's temporary folder (named "raft-<kind>-..."), removed with all it holds when this
// goes away. The player's own saves are never touched either way.
class RunFolder {
public:
    RunFolder(const std::string& given, const char* kind);
    ~RunFolder();
    RunFolder(const RunFolder&) = delete;
    RunFolder& operator=(const RunFolder&) = delete;
    // Empty when no folder could be made.
    const std::string& path() const { return path_; }

private:
    std::string path_;
    bool own_ = false;
};

}  // namespace app
