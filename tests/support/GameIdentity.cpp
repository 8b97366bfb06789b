// Every test program finds its data folder as the game does: $RAFT_DATA_DIR (set by ctest for each
// test folder), else the game's folder under the data home. The front end names these at start;
// tests have no front end, so this does it before main.
//
// ctest runs the tests of one program in parallel processes, and many of them write the player
// record: each process gets a folder of its own under the one ctest names, removed at exit, so
// that no test reads a record another is halfway through writing. A test program started by hand,
// without that variable, works in a folder under the system's temporary folder, never in the
// player's own saves.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include "engine/io/DataFolder.h"

namespace {
std::filesystem::path& OwnFolder() {
    static std::filesystem::path folder;
    return folder;
}

const bool kNamed = [] {
    engine::SetDataFolderIdentity("RAFT_DATA_DIR", "raft");
    const char* shared = std::getenv("RAFT_DATA_DIR");
    std::error_code ignored;
    const std::filesystem::path base = shared && *shared ? std::filesystem::path(shared)
                                                         : std::filesystem::temp_directory_path(ignored) / "raft-tests";
    OwnFolder() = base / ("run-" + std::to_string(::getpid()));
    setenv("RAFT_DATA_DIR", OwnFolder().c_str(), 1);
    std::atexit([] {
        std::error_code ignored;
        std::filesystem::remove_all(OwnFolder(), ignored);
    });
    return true;
}();
}  // namespace
