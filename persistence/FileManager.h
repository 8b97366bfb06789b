#pragma once
// The three save files in the persistent data folder, and the operations that write and read
// them ("PlayerStats.json", "ObjectStorage.json", "IslandsObjectStorage.json"; format in
// SaveJson.h). Everything here runs on the game thread.
//
// A save never destroys the last good copy: the text goes to a temporary file in the same
// folder, is flushed to disk and renamed over the old file, which is first kept as one backup
// generation "<name>.bak". A failed save leaves the old file in place, says why in the log and
// returns false.
//
// A read never stops the game: a file that cannot be read as a record (empty, truncated,
// garbage, not an object, larger than the size limit, not a regular file) is logged, moved aside
// as "<name>.corrupt-<UTC time>" (never deleted), and its backup is read instead; failing that,
// the default record is used. A key of the wrong type keeps its default (logged) while the rest
// of the file is read. Every read says where its record came from (SaveSource), so that callers
// can tell a first play (no file) from a damaged one.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "persistence/SaveRecords.h"

// Where a read record came from.
enum class SaveSource {
    File,                // the file itself
    Backup,              // "<name>.bak", because the file was missing or damaged
    DefaultMissing,      // a new default record: neither file nor backup exists
    DefaultUnreadable,   // a new default record: the file or its backup existed but was damaged
};

// A read record and how it was obtained.
template <class T>
struct SaveRead {
    T record;
    SaveSource source = SaveSource::DefaultMissing;
    size_t defaultedKeys = 0;   // keys of the wrong type that kept their defaults
};

class FileManager : public engine::Component {
public:
    static constexpr std::string_view PlayerStatsFile = "PlayerStats.json";
    static constexpr std::string_view ObjectStorageFile = "ObjectStorage.json";
    static constexpr std::string_view IslandsObjectStorageFile = "IslandsObjectStorage.json";
    // Larger files are not read (they cannot be a save of ours and would only exhaust memory).
    static constexpr std::uintmax_t kPlayerStatsLimit = 16u * 1024u * 1024u;
    static constexpr std::uintmax_t kObjectsLimit = 256u * 1024u * 1024u;

    // Writes the full path of "PlayerStats.json" to the log.
    void Start() override;

    // The persistent data folder followed by "/".
    static std::string GetFolderPath();

    // Writes the record's JSON text to the data folder under `fileName`, atomically and keeping
    // the previous file as "<fileName>.bak". Returns false (logged, old file untouched) when the
    // write fails or `fileName` is not a plain file name.
    static bool SaveToJsonFile(const PlayerStats& obj, std::string_view fileName);
    static bool SaveToJsonFile(const ObjectStorage& obj, std::string_view fileName);
    static bool SaveToJsonFile(const IslandObjectStorage& obj, std::string_view fileName);

    // Logs "stats" followed by the coin count, then saves "PlayerStats.json"; false when it failed.
    static bool SavePlayerStats(const PlayerStats& stats);
    // The player record, recovered as described above; a new default record when there is none.
    static PlayerStats GetPlayerStatsFromFile();
    static SaveRead<PlayerStats> ReadPlayerStats();

    // The same for the raft's objects ("ObjectStorage.json").
    static bool SaveObjects(const ObjectStorage& stats);
    static ObjectStorage GetObjectsFromFile();
    static SaveRead<ObjectStorage> ReadObjects();

    // The same for the objects built on islands ("IslandsObjectStorage.json").
    static bool SaveIslandsObjects(const IslandObjectStorage& stats);
    static IslandObjectStorage GetIslandObjectsFromFile();
    static SaveRead<IslandObjectStorage> ReadIslandObjects();

    // A new game: deletes "PlayerStats.json" and its backup (so the old game cannot come back
    // from it); the two object files stay. Returns false (logged) when a file could not be removed.
    static bool Clear();

    // The path of a save file in the data folder.
    static std::filesystem::path PathOf(std::string_view fileName);
};
