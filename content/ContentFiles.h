#pragma once
// Where the designer data (JSON) is read from, in order: $RAFT_CONTENT_DIR/data when set; else
// the content installed beside the executable (<prefix>/share/raft/content/data for a game in
// <prefix>/bin), when it is there; else the data folder of the source tree the game was built
// from. An installed game therefore needs no source tree, and a game run from its build folder
// reads the designer's working copy.
#include <filesystem>
#include <string>
#include <string_view>

namespace content {

std::filesystem::path ContentDataDir();

// The version of the designer data in ContentDataDir(), from the "version" of its content.json;
// "unknown" when that file is missing, does not parse or has no version text.
std::string ContentVersion();
// The same from the text of a content.json.
std::string ContentVersionOf(std::string_view manifestText);

}  // namespace content
