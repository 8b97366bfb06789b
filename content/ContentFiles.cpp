#include "content/ContentFiles.h"

#include <cstdlib>

namespace content {

std::filesystem::path ContentDataDir() {
    if (const char* dir = std::getenv("RAFT_CONTENT_DIR"); dir && *dir) return std::filesystem::path(dir) / "data";
    return std::filesystem::path(RAFT_CONTENT_SOURCE_DIR) / "data";
}

}  // namespace content
