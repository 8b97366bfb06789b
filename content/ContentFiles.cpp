/*
 * Locates the designer data and reads its version. ContentVersion opens the manifest in the folder
 * that ContentDataDir picks and leaves the checking to ContentVersionOf, which needs only the
 * text.
 */
#include "content/ContentFiles.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <system_error>

#include <nlohmann/json.hpp>

namespace content {

namespace {

// The installed content, found from the running executable's own path: the prefix is wherever
// the game was installed or copied to, so it cannot be compiled in.
std::filesystem::path InstalledDataDir() {
    std::error_code error;
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
    // An empty path tells ContentDataDir to go on to the source tree.
    if (error || exe.empty()) return {};
    return exe.parent_path() / RAFT_CONTENT_FROM_EXECUTABLE / "data";
}

}  // namespace

std::filesystem::path ContentDataDir() {
    // A variable that is set but empty counts as unset; otherwise its folder is used without
    // checking that it exists.
    if (const char* dir = std::getenv("RAFT_CONTENT_DIR"); dir && *dir) return std::filesystem::path(dir) / "data";
    std::filesystem::path installed = InstalledDataDir();
    std::error_code error;
    if (!installed.empty() && std::filesystem::is_directory(installed, error)) return installed.lexically_normal();
    return std::filesystem::path(RAFT_CONTENT_SOURCE_DIR) / "data";
}

std::string ContentVersion() {
    std::ifstream in(ContentDataDir() / "content.json", std::ios::binary);
    if (!in) return "unknown";
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return ContentVersionOf(text);
}

std::string ContentVersionOf(std::string_view manifestText) {
    // The false turns exceptions off: bad text yields a discarded value, which the is_object test
    // rejects.
    nlohmann::json manifest = nlohmann::json::parse(manifestText, nullptr, false);
    if (!manifest.is_object()) return "unknown";
    auto it = manifest.find("version");
    // The type is tested before get, which would throw on a version written as a number.
    if (it == manifest.end() || !it->is_string() || it->get<std::string>().empty()) return "unknown";
    return it->get<std::string>();
}

}  // namespace content
