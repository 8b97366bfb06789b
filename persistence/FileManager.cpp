#include "persistence/FileManager.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <map>
#include <optional>
#include <system_error>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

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

// Save files (or backups) that existed but could not be read in this run. Their contents are
// unknown, not damaged, so they stay where they are and no save of this run replaces them: the
// game may be running on a default or older record that must not become the live file.
std::vector<FileManager::UnreadableFile>& UnreadableFiles() {
    static std::vector<FileManager::UnreadableFile> files;
    return files;
}

const FileManager::UnreadableFile* FindUnreadable(const fs::path& path) {
    for (const FileManager::UnreadableFile& file : UnreadableFiles())
        if (file.path == path)
            return &file;
    return nullptr;
}

// Returns false when the file was already listed for the same reason (then it was logged).
bool NoteUnreadable(const fs::path& path, const std::string& reason) {
    auto& files = UnreadableFiles();
    auto found = std::find_if(files.begin(), files.end(), [&](const auto& f) { return f.path == path; });
    if (found == files.end()) {
        files.push_back({path, reason});
        return true;
    }
    if (found->reason == reason)
        return false;
    found->reason = reason;
    return true;
}

// What the player is yet to be told of the save files found damaged, oldest first.
std::vector<std::string>& DamagedNotes() {
    static std::vector<std::string> notes;
    return notes;
}

// Saves of this run that did not reach the disk, and the last one's reason.
struct SaveFailures {
    size_t count = 0;
    std::string last;
};

SaveFailures& Failures() {
    static SaveFailures failures;
    return failures;
}

// Logs `line` and keeps `brief` (the file and the cause, short enough for a line on screen).
bool SaveFailed(const std::string& line, std::string brief) {
    Log::Error(line);
    ++Failures().count;
    Failures().last = std::move(brief);
    return false;
}

// The system's own words at the end of a write error ("...: No space left on device").
std::string Cause(const std::string& error) {
    const size_t colon = error.rfind(": ");
    return colon == std::string::npos ? error : error.substr(colon + 2);
}

// The records of this run, by file name, for one data folder. A file's entry holds the record
// type it was last read or saved as; a read of another type goes to the disk.
using KeptRead = std::variant<SaveRead<PlayerStats>, SaveRead<ObjectStorage>, SaveRead<IslandObjectStorage>>;

struct KeptRecords {
    fs::path folder;
    std::map<std::string, KeptRead, std::less<>> files;
};

// The kept records, emptied first when the data folder is not the one they were kept for.
KeptRecords& Kept() {
    static KeptRecords kept;
    fs::path folder = engine::PersistentDataPath();
    if (folder != kept.folder) {
        kept.files.clear();
        kept.folder = std::move(folder);
    }
    return kept;
}

void Forget(std::string_view fileName) {
    KeptRecords& kept = Kept();
    if (auto found = kept.files.find(fileName); found != kept.files.end())
        kept.files.erase(found);
}

template <class T>
std::uintmax_t LimitOf() {
    if constexpr (std::is_same_v<T, PlayerStats>)
        return FileManager::kPlayerStatsLimit;
    else
        return FileManager::kObjectsLimit;
}

size_t ListLength(const PlayerStats& record) { return record.inventory.size(); }
template <class T>
size_t ListLength(const T& objects) {
    return objects.blocks.size();
}

// Whether a read of `text` gives back `record` exactly: nothing was changed on the way out and
// nothing in it is past what a read accepts.
template <class T>
bool ReadsBackAsIs(const T& record, const std::string& text, const SaveProblems& problems) {
    return problems.empty() && text.size() <= LimitOf<T>() && ListLength(record) <= SaveJson::kMaxListEntries;
}

fs::path BackupOf(const fs::path& path) {
    fs::path backup = path;
    backup += ".bak";
    return backup;
}

template <class T>
bool Save(const T& record, std::string_view fileName) {
    if (!PlainFileName(fileName)) {
        Log::Error("Refusing to save to '" + std::string(fileName) + "': not a plain file name");
        return false;
    }
    const fs::path path = FileManager::PathOf(fileName);
    // A save also replaces the backup with the current file, so either one being unreadable
    // stops it.
    for (const fs::path& kept : {path, BackupOf(path)}) {
        if (const FileManager::UnreadableFile* unreadable = FindUnreadable(kept)) {
            return SaveFailed("Not saving '" + std::string(fileName) + "': '" + kept.filename().string() +
                                  "' could not be read in this run (" + unreadable->reason + "), so it is kept as it is",
                              kept.filename().string() + " could not be read, so it is not saved over");
        }
    }
    SaveProblems problems;
    std::string text = SaveJson::ToJson(record, &problems);
    LogProblems(fileName, problems);
    std::string error;
    if (!engine::WriteFileAtomic(path, text, engine::WriteBackup::KeepPrevious, &error)) {
        return SaveFailed("Could not save '" + std::string(fileName) + "' (" + error + "); the previous file is kept",
                          std::string(fileName) + ": " + Cause(error));
    }
    if (ReadsBackAsIs(record, text, problems))
        Kept().files.insert_or_assign(std::string(fileName), KeptRead(SaveRead<T>{record, SaveSource::File, 0}));
    else
        Forget(fileName);
    return true;
}

enum class Attempt { Read, Missing, Damaged, Unreadable };

Attempt Unreadable(const fs::path& path, const std::string& reason) {
    if (NoteUnreadable(path, reason))
        Log::Error("Save file '" + path.filename().string() + "' could not be read (" + reason +
                   "); it is left as it is and will not be saved over in this run");
    return Attempt::Unreadable;
}

// One file: read as a record, missing, unreadable (left alone), or damaged (then moved aside,
// never deleted). Only what was read and found not to be a record of ours is damage; a file the
// system would not let us read may be perfectly good.
template <class T>
Attempt TryRead(const fs::path& path, std::uintmax_t limit, T& record, size_t& defaulted, fs::path& aside) {
    const std::string name = path.filename().string();
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0) {
        if (errno == ENOENT || errno == ENOTDIR)
            return Attempt::Missing;
        return Unreadable(path, "cannot examine '" + path.string() + "': " + std::strerror(errno));
    }
    std::string error;
    engine::ReadFailure failure = engine::ReadFailure::None;
    std::optional<std::string> text = engine::ReadFile(path, &error, limit, &failure);
    if (failure == engine::ReadFailure::Unreadable)
        return Unreadable(path, error);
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
    aside = engine::MoveAside(path, "corrupt", &movedError);
    if (aside.empty())
        Log::Error("Save file '" + name + "' cannot be read (" + error + ") and could not be moved aside (" +
                   movedError + ")");
    else
        Log::Error("Save file '" + name + "' cannot be read (" + error + "); moved it aside as '" +
                   aside.filename().string() + "'");
    return Attempt::Damaged;
}

const char* Describe(Attempt attempt) {
    switch (attempt) {
    case Attempt::Missing: return "the missing '";
    case Attempt::Unreadable: return "the unreadable '";
    default: return "the damaged '";
    }
}

// Reads the file (or its backup) from the disk. metUnreadable says whether either one could not
// be read, so that the caller knows the answer may change once the fault has passed.
template <class T>
SaveRead<T> LoadFromDisk(std::string_view fileName, std::uintmax_t limit, bool& metUnreadable) {
    SaveRead<T> result;
    const fs::path path = FileManager::PathOf(fileName);
    fs::path mainAside, backupAside;
    const Attempt main = TryRead(path, limit, result.record, result.defaultedKeys, mainAside);
    metUnreadable = main == Attempt::Unreadable;
    if (main == Attempt::Read) {
        result.source = SaveSource::File;
        return result;
    }
    const fs::path backup = BackupOf(path);
    result.record = T{};
    result.defaultedKeys = 0;
    const Attempt second = TryRead(backup, limit, result.record, result.defaultedKeys, backupAside);
    metUnreadable = metUnreadable || second == Attempt::Unreadable;
    if (second == Attempt::Read) {
        result.source = SaveSource::Backup;
        if (main == Attempt::Damaged)
            DamagedNotes().push_back(std::string(fileName) + " was damaged; its backup, from the save before, was read");
        Log::Warning("Read '" + backup.filename().string() + "' instead of " + Describe(main) + std::string(fileName) +
                     "'");
        return result;
    }
    result.record = T{};
    result.defaultedKeys = 0;
    if (main == Attempt::Missing && second == Attempt::Missing) {
        result.source = SaveSource::DefaultMissing;
        return result;
    }
    if (main == Attempt::Unreadable || second == Attempt::Unreadable) {
        result.source = SaveSource::DefaultInaccessible;
        Log::Error("No copy of '" + std::string(fileName) + "' could be read; using a new record for now");
        return result;
    }
    result.source = SaveSource::DefaultUnreadable;
    Log::Error("No readable copy of '" + std::string(fileName) + "' is left; using a new record");
    const fs::path& kept = mainAside.empty() ? backupAside : mainAside;
    DamagedNotes().push_back(std::string(fileName) + " was damaged and no good copy is left" +
                             (kept.empty() ? std::string() : "; it is kept as " + kept.filename().string()));
    return result;
}

// A copy of the kept record, loaded from the disk first when there is none.
template <class T>
SaveRead<T> Load(std::string_view fileName) {
    KeptRecords& kept = Kept();
    if (auto found = kept.files.find(fileName); found != kept.files.end())
        if (const SaveRead<T>* read = std::get_if<SaveRead<T>>(&found->second))
            return *read;
    bool metUnreadable = false;
    SaveRead<T> result = LoadFromDisk<T>(fileName, LimitOf<T>(), metUnreadable);
    if (metUnreadable)
        Forget(fileName);
    else
        kept.files.insert_or_assign(std::string(fileName), KeptRead(result));
    return result;
}

bool RemoveIfPresent(const fs::path& path) {
    std::error_code ec;
    fs::remove(path, ec);
    if (!ec) {
        // The player chose to drop this file, so there is nothing left to protect.
        std::erase_if(UnreadableFiles(), [&](const auto& f) { return f.path == path; });
        return true;
    }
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

SaveRead<PlayerStats> FileManager::ReadPlayerStats() { return Load<PlayerStats>(PlayerStatsFile); }

bool FileManager::SaveObjects(const ObjectStorage& stats) { return SaveToJsonFile(stats, ObjectStorageFile); }

ObjectStorage FileManager::GetObjectsFromFile() { return ReadObjects().record; }

SaveRead<ObjectStorage> FileManager::ReadObjects() { return Load<ObjectStorage>(ObjectStorageFile); }

bool FileManager::SaveIslandsObjects(const IslandObjectStorage& stats) {
    return SaveToJsonFile(stats, IslandsObjectStorageFile);
}

IslandObjectStorage FileManager::GetIslandObjectsFromFile() { return ReadIslandObjects().record; }

SaveRead<IslandObjectStorage> FileManager::ReadIslandObjects() {
    return Load<IslandObjectStorage>(IslandsObjectStorageFile);
}

std::vector<FileManager::UnreadableFile> FileManager::Unreadable() { return UnreadableFiles(); }

std::vector<std::string> FileManager::TakeDamaged() { return std::exchange(DamagedNotes(), {}); }

size_t FileManager::FailedSaves() { return Failures().count; }

std::string FileManager::LastSaveFailure() { return Failures().last; }

bool FileManager::Clear() {
    fs::path path = PathOf(PlayerStatsFile);
    fs::path backup = BackupOf(path);
    bool removed = RemoveIfPresent(path);
    removed = RemoveIfPresent(backup) && removed;
    // With both gone a read would find no file, so the new game's record is known without one;
    // otherwise the next read finds out what is left.
    if (removed)
        Kept().files.insert_or_assign(std::string(PlayerStatsFile), KeptRead(SaveRead<PlayerStats>{}));
    else
        Forget(PlayerStatsFile);
    return removed;
}

void FileManager::ForgetKept() { Kept().files.clear(); }
