// Damaged save files: for each damaged form of each file, with and without a usable backup,
// what is read, what the caller is told, and what is left on disk. Nothing is ever deleted.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "persistence/FileManager.h"
#include "persistence/SaveJson.h"
#include "tests/persistence/FileFaults.h"
#include "tests/persistence/SaveFolder.h"

using save_testing::ReadText;
using save_testing::SaveFolder;
using save_testing::WriteText;
namespace fs = std::filesystem;

namespace {

// How a file is found on disk before the read.
enum class Form { Missing, Good, Empty, Truncated, Garbage, NotAnObject, Huge, Folder };

const char* FormName(Form form) {
    switch (form) {
    case Form::Missing: return "missing";
    case Form::Good: return "good";
    case Form::Empty: return "empty";
    case Form::Truncated: return "truncated";
    case Form::Garbage: return "garbage";
    case Form::NotAnObject: return "not an object";
    case Form::Huge: return "huge";
    case Form::Folder: return "a folder";
    }
    return "?";
}

bool Damaged(Form form) { return form != Form::Missing && form != Form::Good; }

// The three files, each read through its own operation; the record's text identifies it.
struct SaveKind {
    const char* fileName;
    std::uintmax_t limit;
    std::function<std::string(int)> goodText;   // a distinct good record per seed
    std::function<std::pair<SaveSource, std::string>()> read;   // source and the read record's text
};

std::vector<SaveKind> Kinds() {
    auto blocks = [](int seed) {
        ObjectStorage s;
        for (int i = 0; i < 3; ++i)
            s.blocks.emplace_back(seed * 10 + i, engine::Vector3{0.5f * i, 0, 1}, engine::Vector3{0, 90, 0}, seed,
                                  UnitTransform{});
        return s;
    };
    return {
        {"PlayerStats.json", FileManager::kPlayerStatsLimit,
         [](int seed) {
             PlayerStats s;
             s.quest = seed;
             s.coins = seed * 3;
             s.isFirstPlay = false;
             return SaveJson::ToJson(s);
         },
         [] {
             auto r = FileManager::ReadPlayerStats();
             return std::make_pair(r.source, SaveJson::ToJson(r.record));
         }},
        {"ObjectStorage.json", FileManager::kObjectsLimit, [blocks](int seed) { return SaveJson::ToJson(blocks(seed)); },
         [] {
             auto r = FileManager::ReadObjects();
             return std::make_pair(r.source, SaveJson::ToJson(r.record));
         }},
        {"IslandsObjectStorage.json", FileManager::kObjectsLimit,
         [blocks](int seed) {
             IslandObjectStorage s;
             s.blocks = blocks(seed).blocks;
             return SaveJson::ToJson(s);
         },
         [] {
             auto r = FileManager::ReadIslandObjects();
             return std::make_pair(r.source, SaveJson::ToJson(r.record));
         }},
    };
}

// Saves a new record of the file's kind; false when the save was refused or failed.
bool SaveDefault(const SaveKind& kind) {
    const std::string name = kind.fileName;
    if (name == "PlayerStats.json")
        return FileManager::SavePlayerStats(PlayerStats{});
    if (name == "ObjectStorage.json")
        return FileManager::SaveObjects(ObjectStorage{});
    return FileManager::SaveIslandsObjects(IslandObjectStorage{});
}

// Every entry of the folder with the bytes of files and the target of links, to show that
// nothing was moved, replaced or changed.
std::map<std::string, std::string> Snapshot(const SaveFolder& folder) {
    std::map<std::string, std::string> entries;
    for (const std::string& name : folder.Entries()) {
        const fs::path path = folder / name;
        entries[name] = fs::is_symlink(path) ? "-> " + fs::read_symlink(path).string() : ReadText(path);
    }
    return entries;
}

// The files FileManager lists as unreadable inside this folder, by name.
std::vector<std::string> UnreadableIn(const SaveFolder& folder) {
    std::vector<std::string> names;
    for (const FileManager::UnreadableFile& file : FileManager::Unreadable())
        if (file.path.parent_path() == folder.path()) {
            EXPECT_FALSE(file.reason.empty());
            names.push_back(file.path.filename().string());
        }
    std::sort(names.begin(), names.end());
    return names;
}

std::string DefaultText(const SaveKind& kind) {
    if (std::string(kind.fileName) == "PlayerStats.json")
        return SaveJson::ToJson(PlayerStats{});
    return SaveJson::ToJson(ObjectStorage{});
}

// Puts the file in the given form; returns the bytes it holds (empty for Missing, Huge, Folder).
std::string Make(const fs::path& path, Form form, const SaveKind& kind, int seed) {
    std::string text;
    switch (form) {
    case Form::Missing: return {};
    case Form::Good: text = kind.goodText(seed); break;
    case Form::Empty: text = ""; break;
    case Form::Truncated: text = kind.goodText(seed).substr(0, 20); break;
    case Form::Garbage: text = std::string("\x00\x01garbage\xff", 11); break;
    case Form::NotAnObject: text = "[1,2,3]"; break;
    case Form::Huge: {
        // A sparse file just over the limit: costs no disk space and no time to make.
        WriteText(path, "{");
        EXPECT_EQ(::truncate(path.c_str(), static_cast<off_t>(kind.limit + 1)), 0);
        return {};
    }
    case Form::Folder:
        fs::create_directory(path);
        return {};
    }
    WriteText(path, text);
    return text;
}

}  // namespace

TEST(SaveRecovery, EveryDamagedFormEndsInALoggedRecoveryAndNothingIsLost) {
    const Form mainForms[] = {Form::Missing, Form::Good, Form::Empty, Form::Truncated, Form::Garbage,
                              Form::NotAnObject, Form::Huge, Form::Folder};
    const Form backupForms[] = {Form::Missing, Form::Good, Form::Truncated, Form::Garbage};
    for (const SaveKind& kind : Kinds()) {
        for (Form mainForm : mainForms) {
            for (Form backupForm : backupForms) {
                SCOPED_TRACE(std::string(kind.fileName) + ", file " + FormName(mainForm) + ", backup " +
                             FormName(backupForm));
                SaveFolder folder;
                const fs::path path = folder / kind.fileName;
                const fs::path backup = folder / (std::string(kind.fileName) + ".bak");
                const std::string mainBytes = Make(path, mainForm, kind, 1);
                const std::string backupBytes = Make(backup, backupForm, kind, 2);

                engine::LogCapture log;
                auto [source, text] = kind.read();

                // What is read, and what the caller is told about it.
                SaveSource expected;
                std::string expectedText;
                if (mainForm == Form::Good) {
                    expected = SaveSource::File;
                    expectedText = kind.goodText(1);
                } else if (backupForm == Form::Good) {
                    expected = SaveSource::Backup;
                    expectedText = kind.goodText(2);
                } else if (mainForm == Form::Missing && backupForm == Form::Missing) {
                    expected = SaveSource::DefaultMissing;
                    expectedText = DefaultText(kind);
                } else {
                    expected = SaveSource::DefaultUnreadable;
                    expectedText = DefaultText(kind);
                }
                EXPECT_EQ(source, expected);
                EXPECT_EQ(text, expectedText);

                // What is left on disk: good files stay where they were, damaged ones are moved
                // aside under a .corrupt name with their bytes intact.
                const std::string corruptMain = std::string(kind.fileName) + ".corrupt-";
                const std::string corruptBackup = std::string(kind.fileName) + ".bak.corrupt-";
                auto asideMain = folder.Entries(corruptMain);
                auto asideBackup = folder.Entries(corruptBackup);
                if (Damaged(mainForm)) {
                    EXPECT_FALSE(fs::exists(fs::symlink_status(path)));
                    ASSERT_EQ(asideMain.size(), 1u);
                    if (!mainBytes.empty() || mainForm == Form::Empty) {
                        EXPECT_EQ(ReadText(folder / asideMain[0]), mainBytes);
                    }
                    if (mainForm == Form::Huge) {
                        EXPECT_EQ(fs::file_size(folder / asideMain[0]), kind.limit + 1);
                    }
                    EXPECT_TRUE(log.Contains(kind.fileName));
                } else {
                    EXPECT_TRUE(asideMain.empty());
                    EXPECT_EQ(fs::exists(path), mainForm == Form::Good);
                }
                // The backup is only looked at when the file itself could not be read.
                const bool backupRead = mainForm != Form::Good;
                if (Damaged(backupForm) && backupRead) {
                    EXPECT_FALSE(fs::exists(backup));
                    ASSERT_EQ(asideBackup.size(), 1u);
                    EXPECT_EQ(ReadText(folder / asideBackup[0]), backupBytes);
                } else {
                    EXPECT_TRUE(asideBackup.empty());
                    EXPECT_EQ(fs::exists(backup), backupForm != Form::Missing);
                    if (backupForm != Form::Missing) {
                        EXPECT_EQ(ReadText(backup), backupBytes);
                    }
                }
                if (expected == SaveSource::DefaultUnreadable || expected == SaveSource::Backup) {
                    EXPECT_FALSE(log.lines().empty());
                }
                if (expected == SaveSource::File || expected == SaveSource::DefaultMissing) {
                    EXPECT_TRUE(log.lines().empty());
                }
            }
        }
    }
}

TEST(SaveRecovery, AfterRecoveringFromTheBackupTheNextSaveKeepsThatBackup) {
    SaveFolder folder;
    engine::LogCapture log;
    PlayerStats first;
    first.quest = 1;
    PlayerStats second;
    second.quest = 2;
    ASSERT_TRUE(FileManager::SavePlayerStats(first));
    ASSERT_TRUE(FileManager::SavePlayerStats(second));
    WriteText(folder / "PlayerStats.json", "{\"quest\":");   // damaged after the last save
    FileManager::ForgetKept();   // as in the next run, which finds the damage
    SaveRead<PlayerStats> read = FileManager::ReadPlayerStats();
    EXPECT_EQ(read.source, SaveSource::Backup);
    EXPECT_EQ(read.record.quest, 1);

    PlayerStats third;
    third.quest = 3;
    ASSERT_TRUE(FileManager::SavePlayerStats(third));
    EXPECT_EQ(FileManager::GetPlayerStatsFromFile().quest, 3);
    EXPECT_EQ(ReadText(folder / "PlayerStats.json.bak"), SaveJson::ToJson(first));
    EXPECT_EQ(folder.Entries("PlayerStats.json.corrupt-").size(), 1u);
}

TEST(SaveRecovery, RepeatedDamageNeverReplacesAnEarlierCorruptCopy) {
    SaveFolder folder;
    engine::LogCapture log;
    for (int i = 0; i < 3; ++i) {
        WriteText(folder / "ObjectStorage.json", "broken " + std::to_string(i));
        FileManager::ForgetKept();   // each time as in a new run
        EXPECT_EQ(FileManager::ReadObjects().source, SaveSource::DefaultUnreadable);
    }
    auto aside = folder.Entries("ObjectStorage.json.corrupt-");
    ASSERT_EQ(aside.size(), 3u);
    std::vector<std::string> contents;
    for (const auto& name : aside)
        contents.push_back(ReadText(folder / name));
    std::sort(contents.begin(), contents.end());
    EXPECT_EQ(contents, (std::vector<std::string>{"broken 0", "broken 1", "broken 2"}));
}

TEST(SaveRecovery, AKeyOfTheWrongTypeIsLoggedAndTheFileStillCounts) {
    SaveFolder folder;
    WriteText(folder / "PlayerStats.json", "{\"quest\":9,\"health\":\"full\",\"coins\":12}");
    engine::LogCapture log;
    SaveRead<PlayerStats> read = FileManager::ReadPlayerStats();
    EXPECT_EQ(read.source, SaveSource::File);
    EXPECT_EQ(read.defaultedKeys, 1u);
    EXPECT_EQ(read.record.quest, 9);
    EXPECT_EQ(read.record.coins, 12);
    EXPECT_EQ(read.record.health, 100.0f);
    EXPECT_TRUE(log.Contains("\"health\""));
    EXPECT_TRUE(folder.Entries("PlayerStats.json.corrupt").empty());
}

// A file that exists but cannot be read says nothing about its contents: it is not damage.
// Nothing is moved, the backup stands in where it can be read, and no save of this run
// replaces the file or its backup with what may be a default record.
TEST(SaveRecovery, AFileThatCannotBeReadIsLeftAloneAndNeverSavedOver) {
    enum class Fault { NoFreeDescriptors, LinkToNowhere, NoPermissions };
    struct Case {
        const char* name;
        Fault fault;
        SaveSource expected;
        bool backupUnreadable;   // the fault stops the backup's read as well
    };
    const Case cases[] = {
        {"out of file descriptors", Fault::NoFreeDescriptors, SaveSource::DefaultInaccessible, true},
        {"a link to a place that is not there", Fault::LinkToNowhere, SaveSource::Backup, false},
        {"permission denied", Fault::NoPermissions, SaveSource::Backup, false},
    };
    for (const SaveKind& kind : Kinds()) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(kind.fileName) + ", " + c.name);
            if (c.fault == Fault::NoPermissions && !save_testing::NoPermissions::Effective())
                continue;   // root reads it all the same; the other faults stop root too
            SaveFolder folder;
            const std::string fileName = kind.fileName;
            const fs::path path = folder / fileName;
            const std::string backupName = fileName + ".bak";
            if (c.fault == Fault::LinkToNowhere)
                fs::create_symlink(folder / "unmounted" / fileName, path);
            else
                WriteText(path, kind.goodText(1));
            WriteText(folder / backupName, kind.goodText(2));
            const auto before = Snapshot(folder);

            engine::LogCapture log;
            std::pair<SaveSource, std::string> read;
            {
                std::optional<save_testing::NoFreeDescriptors> noDescriptors;
                std::optional<save_testing::NoPermissions> noPermissions;
                if (c.fault == Fault::NoFreeDescriptors)
                    noDescriptors.emplace();
                if (c.fault == Fault::NoPermissions)
                    noPermissions.emplace(path);
                read = kind.read();
            }
            EXPECT_EQ(read.first, c.expected);
            EXPECT_EQ(read.second, c.expected == SaveSource::Backup ? kind.goodText(2) : DefaultText(kind));
            EXPECT_EQ(Snapshot(folder), before);
            EXPECT_TRUE(folder.Entries(fileName + ".corrupt").empty());
            EXPECT_TRUE(log.Contains("'" + fileName + "' could not be read"));
            std::vector<std::string> unreadable = {fileName};
            if (c.backupUnreadable)
                unreadable.push_back(backupName);
            std::sort(unreadable.begin(), unreadable.end());
            EXPECT_EQ(UnreadableIn(folder), unreadable);

            // Once the fault has passed the file reads again, but this run still does not save
            // over it: the game may be playing on the record that stood in for it.
            if (c.fault == Fault::NoFreeDescriptors) {
                EXPECT_EQ(kind.read(), std::make_pair(SaveSource::File, kind.goodText(1)));
            }
            EXPECT_FALSE(SaveDefault(kind));
            EXPECT_TRUE(log.Contains("Not saving '" + fileName + "'"));
            EXPECT_EQ(Snapshot(folder), before);
        }
    }
}

// Whatever makes the backup unreadable also protects the file it belongs to, since a save would
// replace the backup with the current file.
TEST(SaveRecovery, AnUnreadableBackupIsNotReplacedByTheNextSave) {
    SaveFolder folder;
    WriteText(folder / "ObjectStorage.json", "{\"blocks\":");   // damaged
    fs::create_symlink(folder / "unmounted" / "ObjectStorage.json.bak", folder / "ObjectStorage.json.bak");
    engine::LogCapture log;
    EXPECT_EQ(FileManager::ReadObjects().source, SaveSource::DefaultInaccessible);
    EXPECT_EQ(folder.Entries("ObjectStorage.json.corrupt-").size(), 1u);   // the damaged one, only
    EXPECT_FALSE(FileManager::SaveObjects(ObjectStorage{}));
    EXPECT_FALSE(FileManager::SaveObjects(ObjectStorage{}));   // a second save would link it over the backup
    EXPECT_TRUE(fs::is_symlink(folder / "ObjectStorage.json.bak"));
    EXPECT_FALSE(fs::exists(fs::symlink_status(folder / "ObjectStorage.json")));
    EXPECT_EQ(UnreadableIn(folder), std::vector<std::string>{"ObjectStorage.json.bak"});
}

// A new game deletes the player record on purpose, so its files need no more protecting.
TEST(SaveRecovery, ANewGameLiftsTheRefusalForThePlayerRecord) {
    SaveFolder folder;
    fs::create_symlink(folder / "unmounted" / "PlayerStats.json", folder / "PlayerStats.json");
    engine::LogCapture log;
    EXPECT_EQ(FileManager::ReadPlayerStats().source, SaveSource::DefaultInaccessible);
    EXPECT_EQ(FileManager::ReadPlayerStats().source, SaveSource::DefaultInaccessible);
    EXPECT_EQ(log.Count("'PlayerStats.json' could not be read"), 1u);   // said once, not at every read
    EXPECT_FALSE(FileManager::SavePlayerStats(PlayerStats{}));
    ASSERT_TRUE(FileManager::Clear());
    EXPECT_TRUE(UnreadableIn(folder).empty());
    EXPECT_TRUE(FileManager::SavePlayerStats(PlayerStats{}));
    EXPECT_EQ(FileManager::ReadPlayerStats().source, SaveSource::File);
}

// In the object files everything sits under "blocks": when it holds the wrong type, nothing of
// the file is usable, so it is damage like any other, and the backup is read instead.
TEST(SaveRecovery, AnObjectFileWhoseBlocksHoldTheWrongTypeIsDamaged) {
    const char* damaged[] = {"{\"blocks\":{\"a\":1}}", "{\"blocks\":5}", "{\"blocks\":\"all\"}",
                             "{\"blocks\":true,\"other\":[]}"};
    for (const SaveKind& kind : Kinds()) {
        const std::string fileName = kind.fileName;
        if (fileName == "PlayerStats.json")
            continue;
        for (const char* text : damaged) {
            SCOPED_TRACE(fileName + " holding " + text);
            SaveFolder folder;
            WriteText(folder / fileName, text);
            WriteText(folder / (fileName + ".bak"), kind.goodText(2));
            engine::LogCapture log;
            EXPECT_EQ(kind.read(), std::make_pair(SaveSource::Backup, kind.goodText(2)));
            auto aside = folder.Entries(fileName + ".corrupt-");
            ASSERT_EQ(aside.size(), 1u);
            EXPECT_EQ(ReadText(folder / aside[0]), text);
            EXPECT_TRUE(log.Contains("\"blocks\""));

            // The next save writes a new file and leaves the good backup as it was.
            ASSERT_TRUE(SaveDefault(kind));
            EXPECT_EQ(ReadText(folder / (fileName + ".bak")), kind.goodText(2));
        }
    }
}
