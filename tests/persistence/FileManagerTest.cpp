// FileManager against a real data folder: defaults, saving, backups, a new game, failed writes.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/io/Files.h"
#include "engine/log/Log.h"
#include "persistence/FileManager.h"
#include "persistence/SaveJson.h"
#include "tests/persistence/FileFaults.h"
#include "tests/persistence/SaveFolder.h"
#include "tests/support/SceneFixture.h"

using save_testing::FileSizeLimit;
using save_testing::ReadText;
using save_testing::SaveFolder;
using save_testing::WriteText;

namespace {

// Coins and the second inventory count follow the quest number, so records built for different
// quests never compare equal and a test can tell which save it read. Quest 4 gives 40 coins and
// the items {1, 3} and {4, 4}.
PlayerStats SomeStats(int quest) {
    PlayerStats stats;
    stats.quest = quest;
    stats.coins = quest * 10;
    stats.health = 55.5f;
    stats.isFirstPlay = false;
    stats.inventory = {{1, 3}, {4, quest}};
    return stats;
}

}  // namespace

TEST(FileManager, WithoutFilesEveryReadGivesANewDefaultRecord) {
    SaveFolder folder;
    engine::LogCapture log;
    SaveRead<PlayerStats> read = FileManager::ReadPlayerStats();
    // The source tells a file that does not exist from one that is damaged or cannot be opened,
    // although a default record is returned in each of these cases.
    EXPECT_EQ(read.source, SaveSource::DefaultMissing);
    const PlayerStats& stats = read.record;
    EXPECT_EQ(stats.quest, 0);
    EXPECT_EQ(stats.day, 1);
    EXPECT_EQ(stats.time, (std::array<int, 2>{7, 0}));
    EXPECT_EQ(stats.hotBar, (std::array<int, 5>{-1, -1, -1, -1, -1}));
    EXPECT_EQ(stats.location, -1);
    EXPECT_TRUE(stats.isFirstPlay);
    EXPECT_TRUE(stats.isRespawning);
    // The plain getter gives the same default record without the source, so its callers cannot
    // tell a new game from a failed read.
    EXPECT_EQ(FileManager::GetPlayerStatsFromFile(), PlayerStats{});
    EXPECT_EQ(FileManager::ReadObjects().source, SaveSource::DefaultMissing);
    EXPECT_TRUE(FileManager::GetObjectsFromFile().blocks.empty());
    EXPECT_EQ(FileManager::ReadIslandObjects().source, SaveSource::DefaultMissing);
    // A missing file is not a problem worth a line, and nothing is written.
    EXPECT_TRUE(log.lines().empty());
    EXPECT_TRUE(folder.Entries().empty());
}

TEST(FileManager, SavingWritesTheTextAndLogsTheCoins) {
    SaveFolder folder;
    engine::LogCapture log;
    PlayerStats stats = SomeStats(4);
    ASSERT_TRUE(FileManager::SavePlayerStats(stats));
    // The line is "stats" followed directly by the coins, here 4 x 10 = 40.
    EXPECT_TRUE(log.Contains("stats40"));
    // The file holds exactly the serializer's text, so comparing strings is enough; the read below
    // checks the way back.
    EXPECT_EQ(ReadText(folder / "PlayerStats.json"), SaveJson::ToJson(stats));
    SaveRead<PlayerStats> read = FileManager::ReadPlayerStats();
    EXPECT_EQ(read.source, SaveSource::File);
    EXPECT_EQ(read.record, stats);

    ObjectStorage raft;
    raft.blocks.emplace_back(2, engine::Vector3{1, 2, 3}, engine::Vector3{0, 90, 0}, 1, UnitTransform{});
    IslandObjectStorage island;
    island.blocks.emplace_back(5, engine::Vector3{0, 0, 0}, engine::Vector3{0, 0, 0}, 0, UnitTransform{});
    ASSERT_TRUE(FileManager::SaveObjects(raft));
    ASSERT_TRUE(FileManager::SaveIslandsObjects(island));
    EXPECT_EQ(FileManager::GetObjectsFromFile(), raft);
    EXPECT_EQ(FileManager::GetIslandObjectsFromFile(), island);
    // Each file was saved once, so there are no backups yet, and no temporary file may be left
    // over.
    EXPECT_EQ(folder.Entries(), (std::vector<std::string>{"IslandsObjectStorage.json", "ObjectStorage.json",
                                                          "PlayerStats.json"}));
}

TEST(FileManager, EachSaveKeepsThePreviousFileAsTheBackup) {
    SaveFolder folder;
    ASSERT_TRUE(FileManager::SavePlayerStats(SomeStats(1)));
    // The first save has no earlier file to keep.
    EXPECT_FALSE(std::filesystem::exists(folder / "PlayerStats.json.bak"));
    ASSERT_TRUE(FileManager::SavePlayerStats(SomeStats(2)));
    ASSERT_TRUE(FileManager::SavePlayerStats(SomeStats(3)));
    EXPECT_EQ(ReadText(folder / "PlayerStats.json"), SaveJson::ToJson(SomeStats(3)));
    // Only one generation is kept: after saves 1, 2 and 3 the file holds 3, the backup holds 2,
    // and 1 is gone.
    EXPECT_EQ(ReadText(folder / "PlayerStats.json.bak"), SaveJson::ToJson(SomeStats(2)));
    EXPECT_EQ(folder.Entries(), (std::vector<std::string>{"PlayerStats.json", "PlayerStats.json.bak"}));
}

TEST(FileManager, ClearDeletesOnlyThePlayerRecordAndItsBackup) {
    SaveFolder folder;
    ASSERT_TRUE(FileManager::SavePlayerStats(SomeStats(1)));
    // The second save is what creates the backup that Clear has to remove as well.
    ASSERT_TRUE(FileManager::SavePlayerStats(SomeStats(2)));
    ASSERT_TRUE(FileManager::SaveObjects(ObjectStorage{}));
    ASSERT_TRUE(FileManager::SaveIslandsObjects(IslandObjectStorage{}));
    EXPECT_TRUE(FileManager::Clear());
    EXPECT_EQ(folder.Entries(), (std::vector<std::string>{"IslandsObjectStorage.json", "ObjectStorage.json"}));
    // A new game starts from the default record, not from the old game's backup.
    EXPECT_EQ(FileManager::ReadPlayerStats().source, SaveSource::DefaultMissing);
    // Clearing when nothing is left to delete still counts as success.
    EXPECT_TRUE(FileManager::Clear());
}

TEST(FileManager, SavesGoOnlyToPlainNamesInTheDataFolder) {
    SaveFolder folder;
    engine::LogCapture log;
    // The names cover an empty one, the folder itself, its parent, a path that climbs out and a
    // path into a subfolder.
    for (const char* name : {"", ".", "..", "../PlayerStats.json", "a/b.json"})
        EXPECT_FALSE(FileManager::SaveToJsonFile(PlayerStats{}, name)) << name;
    EXPECT_TRUE(log.Contains("not a plain file name"));
    EXPECT_TRUE(folder.Entries().empty());
    // A plain name is accepted even if it is not one of the three standard save files.
    EXPECT_TRUE(FileManager::SaveToJsonFile(PlayerStats{}, "Other.json"));
    EXPECT_EQ(folder.Entries(), (std::vector<std::string>{"Other.json"}));
}

TEST(FileManager, AFailedWriteKeepsTheOldFileAndSaysSo) {
    SaveFolder folder;
    // Two saves are needed so that both a file and a backup exist; the failed write must leave the
    // pair as it was.
    ASSERT_TRUE(FileManager::SavePlayerStats(SomeStats(1)));
    ASSERT_TRUE(FileManager::SavePlayerStats(SomeStats(2)));
    const std::string before = ReadText(folder / "PlayerStats.json");
    const std::string backupBefore = ReadText(folder / "PlayerStats.json.bak");
    engine::LogCapture log;
    PlayerStats big = SomeStats(3);
    // Two hundred items make the text far longer than the 64 bytes allowed below.
    big.inventory.assign(200, InventoryItem(1, 1));
    {
        FileSizeLimit full(64);   // as on a full disk: the new text does not fit
        EXPECT_FALSE(FileManager::SavePlayerStats(big));
    }
    EXPECT_TRUE(log.Contains("Could not save 'PlayerStats.json'"));
    EXPECT_EQ(ReadText(folder / "PlayerStats.json"), before);
    // The backup is compared too: had it been replaced before the new text was completely written,
    // the save from quest 1 would be lost for a write that failed.
    EXPECT_EQ(ReadText(folder / "PlayerStats.json.bak"), backupBefore);
    // The half-written text must not stay behind under a temporary name.
    EXPECT_EQ(folder.Entries(), (std::vector<std::string>{"PlayerStats.json", "PlayerStats.json.bak"}));
    EXPECT_EQ(FileManager::GetPlayerStatsFromFile(), SomeStats(2));
}

TEST(FileManager, ASaveOverSomethingThatIsNoFileFails) {
    SaveFolder folder;
    // A directory of the same name cannot be replaced by a file, which makes the save fail even
    // for root.
    std::filesystem::create_directory(folder / "ObjectStorage.json");
    engine::LogCapture log;
    EXPECT_FALSE(FileManager::SaveObjects(ObjectStorage{}));
    EXPECT_TRUE(log.Contains("Could not save 'ObjectStorage.json'"));
    EXPECT_TRUE(std::filesystem::is_directory(folder / "ObjectStorage.json"));
}

// The window tells the player of every save that did not reach the disk: a write that failed
// and a save refused over a file this run could not read count alike; a good save does not.
TEST(FileManager, EverySaveThatDoesNotReachTheDiskIsCountedWithItsReason) {
    SaveFolder folder;
    // The counter belongs to the class and not to this folder, so earlier tests in the same
    // process may have raised it; only differences are checked.
    const size_t before = FileManager::FailedSaves();
    EXPECT_TRUE(FileManager::SavePlayerStats(SomeStats(1)));
    EXPECT_EQ(FileManager::FailedSaves(), before);

    std::filesystem::create_directory(folder / "ObjectStorage.json");
    EXPECT_FALSE(FileManager::SaveObjects(ObjectStorage{}));
    EXPECT_EQ(FileManager::FailedSaves(), before + 1);
    // The reason is the file name followed by the system's own error text.
    EXPECT_EQ(FileManager::LastSaveFailure(), "ObjectStorage.json: Is a directory");

    // Drops the record kept in memory, so that the next read has to open the file and runs into
    // the descriptor shortage.
    FileManager::ForgetKept();
    {
        save_testing::NoFreeDescriptors none;
        EXPECT_EQ(FileManager::ReadPlayerStats().source, SaveSource::DefaultInaccessible);
    }
    // Descriptors are available again, so writing would work. The save is refused because the last
    // read failed: it would replace a good record with one built from defaults.
    EXPECT_FALSE(FileManager::SavePlayerStats(SomeStats(2)));
    EXPECT_EQ(FileManager::FailedSaves(), before + 2);
    EXPECT_EQ(FileManager::LastSaveFailure(), "PlayerStats.json could not be read, so it is not saved over");
    // The record from quest 1 is still on disk, untouched by the refused save.
    EXPECT_EQ(ReadText(folder / "PlayerStats.json"), SaveJson::ToJson(SomeStats(1)));
}

// The screen is told of each damaged file, once: whether the backup stood in, or where the
// damaged file went when no good copy was left. A file that was read is not news.
TEST(FileManager, EachDamagedFileIsNotedForTheScreen) {
    SaveFolder folder;
    (void)FileManager::TakeDamaged();
    // Three cases side by side: a good file, a truncated one with a good backup, and garbage with
    // no backup at all.
    WriteText(folder / "IslandsObjectStorage.json", SaveJson::ToJson(IslandObjectStorage{}));
    WriteText(folder / "ObjectStorage.json", "{\"blocks\":[{\"id\":");
    WriteText(folder / "ObjectStorage.json.bak", SaveJson::ToJson(ObjectStorage{}));
    WriteText(folder / "PlayerStats.json", "\x01garbage");
    EXPECT_EQ(FileManager::ReadIslandObjects().source, SaveSource::File);
    EXPECT_EQ(FileManager::ReadObjects().source, SaveSource::Backup);
    EXPECT_EQ(FileManager::ReadPlayerStats().source, SaveSource::DefaultUnreadable);
    const std::vector<std::string> notes = FileManager::TakeDamaged();
    // The intact island file adds no note, and the other two appear in the order in which they
    // were read.
    ASSERT_EQ(notes.size(), 2u);
    EXPECT_EQ(notes[0], "ObjectStorage.json was damaged; its backup, from the save before, was read");
    const std::string& lost = notes[1];
    // Searching backwards from position 0 can only match at the start, so this is a prefix test;
    // the end of the name differs from run to run.
    EXPECT_EQ(lost.rfind("PlayerStats.json was damaged and no good copy is left; it is kept as PlayerStats.json.corrupt-", 0),
              0u)
        << lost;
    // The kept file's name is the last word of the note, so everything after the final space is
    // looked up in the folder.
    EXPECT_TRUE(std::filesystem::exists(folder / lost.substr(lost.rfind(' ') + 1))) << lost;
    // Each is handed out once; later reads of the kept records find nothing new.
    EXPECT_EQ(FileManager::ReadObjects().source, SaveSource::Backup);
    // The second read still reports Backup as its source, yet adds no note.
    EXPECT_TRUE(FileManager::TakeDamaged().empty());
}

TEST(FileManager, TheComponentLogsWhereThePlayerRecordLives) {
    SaveFolder folder;
    testing_support::SceneFixture scene;
    engine::LogCapture log;
    scene.Create("Saves")->AddComponent<FileManager>();
    // The path is logged once the component has gone through a frame, not when it is added.
    scene.StepFrames(1);
    EXPECT_TRUE(log.Contains((folder / "PlayerStats.json").string()));
    EXPECT_EQ(FileManager::GetFolderPath(), folder.path().string() + "/");
}

TEST(FileManagerTidy, TemporariesOfDeadWritersGoAndLiveOnesStay) {
    namespace fs = std::filesystem;
    // The process id in the name keeps test runs going on at the same time out of each other's
    // folders.
    fs::path dir = fs::temp_directory_path() / ("raft-tidy-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    pid_t child = ::fork();
    // The child leaves by _exit, which skips exit handlers and the flushing of buffers copied from
    // the parent, so no test output appears twice.
    if (child == 0) ::_exit(0);
    ::waitpid(child, nullptr, 0);   // a pid that surely runs no more
    fs::path target = dir / "PlayerStats.json";
    auto touch = [](const fs::path& p) { std::FILE* f = std::fopen(p.c_str(), "w"); if (f) std::fclose(f); };
    // Temporary names consist of the target's name, ".tmp.", the writer's process id and a number;
    // the id decides whether the writer is still alive.
    fs::path dead = dir / ("PlayerStats.json.tmp." + std::to_string(child) + ".3");
    // Keeping the backup stages it under a temporary name of its own.
    fs::path deadBackup = dir / ("PlayerStats.json.bak.tmp." + std::to_string(child) + ".4");
    fs::path mine = dir / ("PlayerStats.json.tmp." + std::to_string(::getpid()) + ".0");
    fs::path mineBackup = dir / ("PlayerStats.json.bak.tmp." + std::to_string(::getpid()) + ".1");
    // The last two must survive for other reasons: one does not end in a process id, so its writer
    // is unknown, and the other has a dead writer but belongs to a different target.
    fs::path other = dir / "PlayerStats.json.tmp.notapid";
    fs::path otherFile = dir / ("Other.json.tmp." + std::to_string(child) + ".5");
    for (const fs::path& p : {dead, deadBackup, mine, mineBackup, other, otherFile})
        touch(p);
    // The result counts the removed files: the dead writer's temporary for the record and the one
    // for its backup.
    EXPECT_EQ(engine::RemoveStaleTemporaries(target), 2);
    EXPECT_FALSE(fs::exists(dead));
    EXPECT_FALSE(fs::exists(deadBackup));
    for (const fs::path& p : {mine, mineBackup, other, otherFile})
        EXPECT_TRUE(fs::exists(p)) << p;
    fs::remove_all(dir);
}
