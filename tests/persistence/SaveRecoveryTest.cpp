// Damaged save files: for each damaged form of each file, with and without a usable backup,
// what is read, what the caller is told, and what is left on disk. Nothing is ever deleted.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <string>

#include "engine/log/Log.h"
#include "persistence/FileManager.h"
#include "persistence/SaveJson.h"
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
