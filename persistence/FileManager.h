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
// A read never stops the game: a file whose contents are not a record (empty, truncated,
// garbage, not an object, a main key of the wrong type such as an object for "blocks", larger
// than the size limit, not a regular file) is damaged: it is logged, moved aside as
// "<name>.corrupt-<UTC time>" (never deleted), and its backup is read instead; failing that, the
// default record is used. A key of the wrong type elsewhere keeps its default (logged) while the
// rest of the file is read.
//
// A file that exists but cannot be examined, opened or read (permission denied, out of file
// descriptors, an I/O error, a link to a place that is not there) is not damage: its contents
// are unknown. It is logged (once per file and reason) and left where it is, the backup is read
// instead as above, and no save of this run writes that file (a save would replace it, and the
// backup with it, by a record that may be a default one). Unreadable() lists such files with the
// reason, for the window to show; a new game (Clear) lifts the refusal for the files it deletes.
//
// Every read says where its record came from (SaveSource), so that callers can tell a first
// play (no file) from a damaged or unreadable one.
//
// The record of this run is kept in memory; the files are its copy on disk. The first read of a
// file loads its record and keeps it with its SaveSource and count of defaulted keys; every later
// read returns a fresh copy of the kept record and does not touch the disk. So each read is still
// a new object its caller may change at will, and "read, change, save" still starts from the
// latest saved record, while no frame and no pickup waits on the disk.
//  - Later reads report the first read's source. A default that came back because the file was
//    damaged stays DefaultUnreadable: the damaged file has been moved aside, and a second look at
//    the disk would find nothing and take the record for a first play.
//  - A save that succeeds makes the saved record the kept one, as a read of the new file would
//    give it (source File). When the file does not hold the record exactly (a float that is not
//    finite went out as its default, or the text is past what a read accepts) the kept record is
//    dropped instead and the next read takes it from the disk.
//  - A save that fails or is refused leaves the kept record as it was. The kept record is what is
//    on disk as far as this run knows, never a record a restart would not find; the caller
//    learns of the failure from the return value and may try again.
//  - A read that met a file it could not read keeps nothing: that file's contents are unknown,
//    not missing, so every read looks again until one gets an answer (saves stay refused).
//  - Clear() makes the kept player record a new default one (DefaultMissing); when a file could
//    not be removed it drops the kept player record, so the next read sees what is left.
//  - Records are kept for the current data folder only: when the folder changes, the next read
//    or save drops them all.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "persistence/SaveRecords.h"

// Where a read record came from.
enum class SaveSource {
    File,                // the file itself
    Backup,              // "<name>.bak", because the file was missing or damaged
    DefaultMissing,      // a new default record: neither file nor backup exists
    DefaultUnreadable,   // a new default record: the file or its backup existed but was damaged
    DefaultInaccessible, // a new default record: the file or its backup exists but could not be
                         // read (see FileManager::Unreadable()); saves of it are refused this run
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
    // write fails, `fileName` is not a plain file name, or the file or its backup could not be
    // read in this run (see Unreadable()). Only a save that succeeds changes the kept record.
    static bool SaveToJsonFile(const PlayerStats& obj, std::string_view fileName);
    static bool SaveToJsonFile(const ObjectStorage& obj, std::string_view fileName);
    static bool SaveToJsonFile(const IslandObjectStorage& obj, std::string_view fileName);

    // Logs "stats" followed by the coin count, then saves "PlayerStats.json"; false when it failed.
    static bool SavePlayerStats(const PlayerStats& stats);
    // The player record: read and recovered as described above the first time, a copy of the
    // kept record after that; a new default record when there is none.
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

    // Drops every kept record, so that the next read of each file goes to the disk. For tests and
    // tools that write save files behind FileManager's back, and for a data folder that is
    // replaced by another at the same path; a change of the data folder's path needs no call.
    static void ForgetKept();

    // The path of a save file in the data folder.
    static std::filesystem::path PathOf(std::string_view fileName);

    // A save file or backup that could not be read in this run; reason is one line, such as
    // "cannot open '/home/ana/.local/share/raft/PlayerStats.json': Permission denied".
    struct UnreadableFile {
        std::filesystem::path path;
        std::string reason;
    };
    // Every save file and backup found unreadable in this run, oldest first. While a file or its
    // backup is listed, saves to that file return false and leave both untouched.
    static std::vector<UnreadableFile> Unreadable();

    // The save files found damaged (and moved aside) since the last call, oldest first, each as
    // one line for the screen: whether the backup stood in or no good copy was left, and where
    // the damaged file is kept ("ObjectStorage.json was damaged and no good copy is left; it is
    // kept as ObjectStorage.json.corrupt-20261224T155825Z"). Each is handed out once, so that the
    // screen tells it once, in the first scene that can.
    static std::vector<std::string> TakeDamaged();

    // Saves that failed or were refused in this run (a full or read-only disk, an unreadable
    // file), and the last one's file and cause, short enough for the screen ("ObjectStorage.json:
    // No space left on device"); the log has the whole story. The window watches the count, so
    // that a player whose progress was not written is told so on screen and not only in the log.
    static size_t FailedSaves();
    static std::string LastSaveFailure();
};
