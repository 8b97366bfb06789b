// Every test program finds its data folder as the game does: $RAFT_DATA_DIR (set by ctest for each
// test folder), else the game's folder under the data home. The front end names these at start;
// tests have no front end, so this does it before main.
#include "engine/io/DataFolder.h"

namespace {
const bool kNamed = [] {
    engine::SetDataFolderIdentity("RAFT_DATA_DIR", "raft");
    return true;
}();
}  // namespace
