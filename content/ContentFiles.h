#pragma once
// Where the designer data (JSON) is read from: $RAFT_CONTENT_DIR/data when set, else the data
// folder of the source tree the game was built from.
#include <filesystem>

namespace content {

std::filesystem::path ContentDataDir();

}  // namespace content
