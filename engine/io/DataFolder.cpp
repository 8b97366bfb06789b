#include "engine/io/DataFolder.h"

#include "engine/log/Log.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <mutex>
#include <string>
#include <system_error>
#include <vector>

namespace engine {
namespace {

namespace fs = std::filesystem;

struct DataFolderState {
    std::mutex mutex;
    fs::path override;
    std::string variable;          // the environment variable naming the folder; empty: none
    std::string name = "game";     // the folder's name under the data home
    fs::path lastPrepared;  // the folder most recently created (or found wanting); not retried
};

DataFolderState& State() {
    static DataFolderState state;
    return state;
}

const char* NonEmptyEnv(const char* name) {
    const char* value = std::getenv(name);
    return value && *value ? value : nullptr;
}

fs::path HomeFolder() {
    if (const char* home = NonEmptyEnv("HOME"))
        return home;
    // Services started without a login environment still have an entry in the user database.
    long suggested = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(suggested > 0 ? static_cast<std::size_t>(suggested) : 16384);
    passwd entry{};
    passwd* found = nullptr;
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found &&
        found->pw_dir && *found->pw_dir)
        return found->pw_dir;
    return {};
}

// Without any home folder the data goes to the working folder; homeless is set so the caller can
// say so once.
fs::path Resolve(const DataFolderState& state, bool& homeless) {
    homeless = false;
    if (!state.override.empty())
        return state.override;
    if (const char* dir = state.variable.empty() ? nullptr : NonEmptyEnv(state.variable.c_str()))
        return dir;
    // The XDG rules say a relative value is invalid and must be ignored.
    if (const char* xdg = NonEmptyEnv("XDG_DATA_HOME"); xdg && fs::path(xdg).is_absolute())
        return fs::path(xdg) / state.name;
    fs::path home = HomeFolder();
    if (home.empty()) {
        homeless = true;
        return fs::path(state.name + "-data");
    }
    return home / ".local" / "share" / state.name;
}

// Creates folder if needed; the reason it is unusable, or empty when it is a folder.
std::string Create(const fs::path& folder) {
    std::error_code failed;
    if (fs::exists(fs::symlink_status(folder, failed)) && !fs::is_directory(folder, failed))
        return "The data folder '" + folder.string() + "' is not a folder";
    fs::create_directories(folder, failed);
    if (failed)
        return "Cannot create the data folder '" + folder.string() + "': " + failed.message();
    return {};
}

// Resolves the folder and, the first time it is seen, creates it; the reason it is unusable
// goes to problem (empty when it is fine or was seen before).
fs::path Prepare(std::string& problem) {
    DataFolderState& state = State();
    std::lock_guard lock(state.mutex);
    bool homeless = false;
    fs::path folder = Resolve(state, homeless);
    problem.clear();
    if (folder == state.lastPrepared)
        return folder;
    state.lastPrepared = folder;
    if (homeless)
        Log::Warning("No home folder is known; keeping data in ./" + folder.string());
    problem = Create(folder);
    return folder;
}

}  // namespace

fs::path PersistentDataPath() {
    std::string problem;
    fs::path folder = Prepare(problem);
    if (!problem.empty())
        Log::Error(problem);
    return folder;
}

bool PrepareDataFolder(std::string& problem) {
    fs::path folder = Prepare(problem);
    // Asked again after an earlier look (which does not retry), the folder is checked afresh.
    if (problem.empty())
        problem = Create(folder);
    return problem.empty();
}

void SetDataFolderIdentity(std::string variable, std::string name) {
    DataFolderState& state = State();
    std::lock_guard lock(state.mutex);
    state.variable = std::move(variable);
    state.name = name.empty() ? std::string("game") : std::move(name);
}

void SetDataFolderOverride(const fs::path& folder) {
    DataFolderState& state = State();
    std::lock_guard lock(state.mutex);
    state.override = folder;
    // Setting a folder again (a test fixture reusing a name) creates it again if it was removed.
    state.lastPrepared.clear();
}

}  // namespace engine
