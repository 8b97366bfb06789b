#include "persistence/FileManager.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <optional>
#include <set>
#include <system_error>

#include "engine/io/DataFolder.h"
#include "engine/io/Files.h"
#include "engine/log/Log.h"
#include "persistence/SaveJson.h"

namespace fs = std::filesystem;
namespace Log = engine::Log;

namespace {

// Save names come from the game's code, never from outside; anything but a plain name in the
// data folder is a programming error and is refused rather than written somewhere else.
bool PlainFileName(std::string_view name) {
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string_view::npos &&
           name.find('\0') == std::string_view::npos;
}

void LogProblems(std::string_view fileName, const SaveProblems& problems) {
    for (const std::string& line : problems.lines)
        Log::Warning("'" + std::string(fileName) + "': " + line);
    if (problems.count > problems.lines.size())
        Log::Warning("'" + std::string(fileName) + "': " + std::to_string(problems.count - problems.lines.size()) +
                     " more such problems");
}

template <class T>
bool Save(const T& record, std::string_view fileName) {
    if (!PlainFileName(fileName)) {
        Log::Error("Refusing to save to '" + std::string(fileName) + "': not a plain file name");
        return false;
    }
    SaveProblems problems;
    std::string text = SaveJson::ToJson(record, &problems);
    LogProblems(fileName, problems);
    std::string error;
    const fs::path path = FileManager::PathOf(fileName);
    // A save killed mid-write leaves its temporary file behind; the next process tidies up once.
    static std::set<fs::path> tidied;
    if (tidied.insert(path).second) engine::RemoveStaleTemporaries(path);
    if (!engine::WriteFileAtomic(path, text, engine::WriteBackup::KeepPrevious, &error)) {
        Log::Error("Could not save '" + std::string(fileName) + "' (" + error + "); the previous file is kept");
        return false;
    }
    return true;
}

enum class Attempt { Read, Missing, Damaged };

// One file: read as a record, missing, or damaged (then moved aside, never deleted).
template <class T>
Attempt TryRead(const fs::path& path, std::uintmax_t limit, T& record, size_t& defaulted) {
    const std::string name = path.filename().string();
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0) {
        if (errno == ENOENT || errno == ENOTDIR)
            return Attempt::Missing;
        Log::Error("Cannot examine save file '" + name + "': " + std::strerror(errno));
        return Attempt::Damaged;
    }
    std::string error;
    std::optional<std::string> text = engine::ReadFile(path, &error, limit);
    if (text) {
        SaveProblems problems;
        if (SaveJson::FromJson(*text, record, problems, &error)) {
            LogProblems(name, problems);
            defaulted = problems.count;
            return Attempt::Read;
        }
        if (text->empty())
            error = "the file is empty";
    }
    std::string movedError;
    fs::path aside = engine::MoveAside(path, "corrupt", &movedError);
    if (aside.empty())
        Log::Error("Save file '" + name + "' cannot be read (" + error + ") and could not be moved aside (" +
                   movedError + ")");
    else
        Log::Error("Save file '" + name + "' cannot be read (" + error + "); moved it aside as '" +
                   aside.filename().string() + "'");
    return Attempt::Damaged;
}

template <class T>
SaveRead<T> Load(std::string_view fileName, std::uintmax_t limit) {
    SaveRead<T> result;
    const fs::path path = FileManager::PathOf(fileName);
    const Attempt main = TryRead(path, limit, result.record, result.defaultedKeys);
    if (main == Attempt::Read) {
        result.source = SaveSource::File;
        return result;
    }
    fs::path backup = path;
    backup += ".bak";
    result.record = T{};
    result.defaultedKeys = 0;
    const Attempt second = TryRead(backup, limit, result.record, result.defaultedKeys);
    if (second == Attempt::Read) {
        result.source = SaveSource::Backup;
        Log::Warning("Read '" + backup.filename().string() + "' instead of " +
                     (main == Attempt::Missing ? "the missing '" : "the damaged '") + std::string(fileName) + "'");
        return result;
    }
    result.record = T{};
    result.defaultedKeys = 0;
    if (main == Attempt::Missing && second == Attempt::Missing) {
        result.source = SaveSource::DefaultMissing;
        return result;
    }
    result.source = SaveSource::DefaultUnreadable;
    Log::Error("No readable copy of '" + std::string(fileName) + "' is left; using a new record");
    return result;
}

bool RemoveIfPresent(const fs::path& path) {
    std::error_code ec;
    fs::remove(path, ec);
    if (!ec)
        return true;
    Log::Error("Could not delete '" + path.filename().string() + "': " + ec.message());
    return false;
}

}  // namespace

void FileManager::Start() { Log::Info(PathOf(PlayerStatsFile).string()); }

std::string FileManager::GetFolderPath() { return engine::PersistentDataPath().string() + "/"; }

fs::path FileManager::PathOf(std::string_view fileName) { return engine::PersistentDataPath() / fs::path(fileName); }

bool FileManager::SaveToJsonFile(const PlayerStats& obj, std::string_view fileName) { return Save(obj, fileName); }
bool FileManager::SaveToJsonFile(const ObjectStorage& obj, std::string_view fileName) { return Save(obj, fileName); }
bool FileManager::SaveToJsonFile(const IslandObjectStorage& obj, std::string_view fileName) {
    return Save(obj, fileName);
}

bool FileManager::SavePlayerStats(const PlayerStats& stats) {
    Log::Info("stats" + std::to_string(stats.coins));
    return SaveToJsonFile(stats, PlayerStatsFile);
}

PlayerStats FileManager::GetPlayerStatsFromFile() { return ReadPlayerStats().record; }

SaveRead<PlayerStats> FileManager::ReadPlayerStats() { return Load<PlayerStats>(PlayerStatsFile, kPlayerStatsLimit); }

bool FileManager::SaveObjects(const ObjectStorage& stats) { return SaveToJsonFile(stats, ObjectStorageFile); }

ObjectStorage FileManager::GetObjectsFromFile() { return ReadObjects().record; }

SaveRead<ObjectStorage> FileManager::ReadObjects() { return Load<ObjectStorage>(ObjectStorageFile, kObjectsLimit); }

bool FileManager::SaveIslandsObjects(const IslandObjectStorage& stats) {
    return SaveToJsonFile(stats, IslandsObjectStorageFile);
}

IslandObjectStorage FileManager::GetIslandObjectsFromFile() { return ReadIslandObjects().record; }

SaveRead<IslandObjectStorage> FileManager::ReadIslandObjects() {
    return Load<IslandObjectStorage>(IslandsObjectStorageFile, kObjectsLimit);
}

bool FileManager::Clear() {
    fs::path path = PathOf(PlayerStatsFile);
    fs::path backup = path;
    backup += ".bak";
    bool removed = RemoveIfPresent(path);
    return RemoveIfPresent(backup) && removed;
}
