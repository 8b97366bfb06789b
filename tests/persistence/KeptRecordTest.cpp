// The records FileManager keeps in memory: later reads come from memory as fresh copies, saves
// update them, and what the first read found (a damaged file, say) is still known afterwards.
// The tests change the files behind FileManager's back to show which reads reach the disk.
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "engine/io/DataFolder.h"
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

// One of the three save files, reached through its own operations; a record is compared by its
// text so that one table covers all three.
struct Kind {
    const char* fileName;
    std::function<bool(int)> save;   // saves a distinct record per seed
    std::function<std::string(int)> text;   // the text of that record
    std::function<std::pair<SaveSource, std::string>()> read;
};

ObjectStorage Blocks(int seed) {
    ObjectStorage s;
    for (int i = 0; i < 2; ++i)
        s.blocks.emplace_back(seed * 10 + i, engine::Vector3{0.5f * i, 0, 1}, engine::Vector3{0, 90, 0}, seed,
                              UnitTransform{});
    return s;
}

IslandObjectStorage IslandBlocks(int seed) {
    IslandObjectStorage s;
    s.blocks = Blocks(seed).blocks;
    return s;
}

PlayerStats Stats(int seed) {
    PlayerStats s;
    s.quest = seed;
    s.coins = seed * 3;
    s.isFirstPlay = false;
    s.inventory = {{1, seed}};
    return s;
}

template <class T>
std::pair<SaveSource, std::string> Described(const SaveRead<T>& read) {
    return {read.source, SaveJson::ToJson(read.record)};
}

std::vector<Kind> Kinds() {
    return {
        {"PlayerStats.json", [](int seed) { return FileManager::SavePlayerStats(Stats(seed)); },
         [](int seed) { return SaveJson::ToJson(Stats(seed)); },
         [] { return Described(FileManager::ReadPlayerStats()); }},
        {"ObjectStorage.json", [](int seed) { return FileManager::SaveObjects(Blocks(seed)); },
         [](int seed) { return SaveJson::ToJson(Blocks(seed)); }, [] { return Described(FileManager::ReadObjects()); }},
        {"IslandsObjectStorage.json", [](int seed) { return FileManager::SaveIslandsObjects(IslandBlocks(seed)); },
         [](int seed) { return SaveJson::ToJson(IslandBlocks(seed)); },
         [] { return Described(FileManager::ReadIslandObjects()); }},
    };
}

std::string DefaultText(const Kind& kind) {
    if (std::string(kind.fileName) == "PlayerStats.json")
        return SaveJson::ToJson(PlayerStats{});
    return SaveJson::ToJson(ObjectStorage{});
}

}  // namespace

// However the file changes after the first read, later reads give the kept record and leave the
// file alone; only forgetting the kept records sends a read to the disk again.
TEST(KeptRecord, ReadsAfterTheFirstDoNotTouchTheDisk) {
    for (const Kind& kind : Kinds()) {
        SCOPED_TRACE(kind.fileName);
        SaveFolder folder;
        const fs::path path = folder / kind.fileName;
        WriteText(path, kind.text(1));
        engine::LogCapture log;
        const auto first = kind.read();
        ASSERT_EQ(first, std::make_pair(SaveSource::File, kind.text(1)));

        WriteText(path, "garbage");
        EXPECT_EQ(kind.read(), first);
        EXPECT_EQ(ReadText(path), "garbage");   // not found damaged: nothing looked at it
        fs::remove(path);
        EXPECT_EQ(kind.read(), first);
        EXPECT_TRUE(log.lines().empty());

        FileManager::ForgetKept();
        EXPECT_EQ(kind.read(), std::make_pair(SaveSource::DefaultMissing, DefaultText(kind)));
    }
}

// A damaged file is moved aside by the first read. Were the disk asked again it would find no
// file and report a first play; the kept record still says what happened.
TEST(KeptRecord, ADamagedFirstReadStaysReportedAsDamaged) {
    for (const Kind& kind : Kinds()) {
        SCOPED_TRACE(kind.fileName);
        SaveFolder folder;
        WriteText(folder / kind.fileName, "{\"broken");
        engine::LogCapture log;
        const auto expected = std::make_pair(SaveSource::DefaultUnreadable, DefaultText(kind));
        EXPECT_EQ(kind.read(), expected);
        EXPECT_EQ(kind.read(), expected);
        EXPECT_EQ(kind.read(), expected);
        EXPECT_EQ(log.Count("cannot be read"), 1u);
        EXPECT_EQ(folder.Entries(std::string(kind.fileName) + ".corrupt-").size(), 1u);
    }
}

// A save makes the saved record the kept one, whatever the first read found.
TEST(KeptRecord, ASaveUpdatesTheKeptRecord) {
    enum class Before { Missing, Good, Damaged };
    const Before befores[] = {Before::Missing, Before::Good, Before::Damaged};
    for (const Kind& kind : Kinds()) {
        for (Before before : befores) {
            SCOPED_TRACE(std::string(kind.fileName) + " " + std::to_string(static_cast<int>(before)));
            SaveFolder folder;
            const fs::path path = folder / kind.fileName;
            if (before == Before::Good)
                WriteText(path, kind.text(1));
            if (before == Before::Damaged)
                WriteText(path, "[]");
            engine::LogCapture log;
            kind.read();
            ASSERT_TRUE(kind.save(2));
            EXPECT_EQ(ReadText(path), kind.text(2));
            fs::remove(path);   // the kept record answers now, not the file
            EXPECT_EQ(kind.read(), std::make_pair(SaveSource::File, kind.text(2)));
            ASSERT_TRUE(kind.save(3));
            EXPECT_EQ(kind.read(), std::make_pair(SaveSource::File, kind.text(3)));
        }
    }
}

// Each read is the caller's own object: changing it changes neither the kept record nor the next
// reader's copy, and neither does changing a record after saving it.
TEST(KeptRecord, EveryReadIsAnIndependentCopy) {
    SaveFolder folder;
    ASSERT_TRUE(FileManager::SavePlayerStats(Stats(4)));
    PlayerStats mine = FileManager::GetPlayerStatsFromFile();
    mine.quest = 99;
    mine.inventory.push_back({7, 7});
    mine.hotBar[0] = 7;
    EXPECT_EQ(FileManager::GetPlayerStatsFromFile(), Stats(4));

    PlayerStats saved = Stats(5);
    ASSERT_TRUE(FileManager::SavePlayerStats(saved));
    saved.inventory.clear();
    saved.coins = -1;
    EXPECT_EQ(FileManager::GetPlayerStatsFromFile(), Stats(5));

    ObjectStorage raft = FileManager::GetObjectsFromFile();
    raft.blocks = Blocks(1).blocks;
    EXPECT_TRUE(FileManager::GetObjectsFromFile().blocks.empty());

    // Two parts that each read, change and save their own field both keep what they changed.
    PlayerStats notes = FileManager::GetPlayerStatsFromFile();
    notes.note += 1;
    ASSERT_TRUE(FileManager::SavePlayerStats(notes));
    PlayerStats slots = FileManager::GetPlayerStatsFromFile();
    slots.inventoryItemsCount = 25;
    ASSERT_TRUE(FileManager::SavePlayerStats(slots));
    PlayerStats both = FileManager::GetPlayerStatsFromFile();
    EXPECT_EQ(both.note, 1);
    EXPECT_EQ(both.inventoryItemsCount, 25);
}

// A save that does not reach the disk leaves the kept record as the disk has it, so the game goes
// on reading what a restart would find, and a damaged first read is still reported as one.
TEST(KeptRecord, AFailedSaveLeavesTheKeptRecordAsTheDiskHasIt) {
    SaveFolder folder;
    WriteText(folder / "PlayerStats.json", "{\"quest\":");
    engine::LogCapture log;
    ASSERT_EQ(FileManager::ReadPlayerStats().source, SaveSource::DefaultUnreadable);
    PlayerStats big = Stats(3);
    big.inventory.assign(200, InventoryItem(1, 1));
    {
        save_testing::FileSizeLimit full(64);
        EXPECT_FALSE(FileManager::SavePlayerStats(big));
    }
    SaveRead<PlayerStats> read = FileManager::ReadPlayerStats();
    EXPECT_EQ(read.source, SaveSource::DefaultUnreadable);
    EXPECT_EQ(read.record, PlayerStats{});
    FileManager::ForgetKept();
    EXPECT_EQ(FileManager::ReadPlayerStats().record, read.record);   // the same as the disk says
}

// A float that is not finite goes out as its default, so the kept record must hold the default
// too: the game may not read back a value that the next run would not see.
TEST(KeptRecord, AfterSavingANonFiniteValueReadsGiveWhatTheFileHolds) {
    SaveFolder folder;
    engine::LogCapture log;
    PlayerStats stats = Stats(2);
    stats.health = std::numeric_limits<float>::quiet_NaN();
    stats.foodSatiety = std::numeric_limits<float>::infinity();
    ASSERT_TRUE(FileManager::SavePlayerStats(stats));
    SaveRead<PlayerStats> read = FileManager::ReadPlayerStats();
    EXPECT_EQ(read.source, SaveSource::File);
    EXPECT_EQ(read.record.health, 100.0f);
    EXPECT_EQ(read.record.foodSatiety, 100.0f);
    EXPECT_EQ(read.record.quest, 2);
    FileManager::ForgetKept();
    EXPECT_EQ(FileManager::ReadPlayerStats().record, read.record);
}

// A new game starts from the default record without a look at the disk, and the raft's kept
// records stay, as their files do.
TEST(KeptRecord, ANewGameKeepsADefaultPlayerRecordAndTheObjectRecords) {
    SaveFolder folder;
    ASSERT_TRUE(FileManager::SavePlayerStats(Stats(6)));
    ASSERT_TRUE(FileManager::SaveObjects(Blocks(6)));
    ASSERT_TRUE(FileManager::Clear());
    WriteText(folder / "PlayerStats.json", "{\"quest\":5}");   // nothing reads it this run
    fs::remove(folder / "ObjectStorage.json");
    SaveRead<PlayerStats> read = FileManager::ReadPlayerStats();
    EXPECT_EQ(read.source, SaveSource::DefaultMissing);
    EXPECT_EQ(read.record, PlayerStats{});
    EXPECT_EQ(FileManager::GetObjectsFromFile(), Blocks(6));
}

// When a file cannot be removed the new game's record is not known without a look: the next read
// goes to the disk and reports what is left instead of the old game.
TEST(KeptRecord, ANewGameThatCouldNotDeleteEverythingReadsWhatIsLeft) {
    SaveFolder folder;
    ASSERT_TRUE(FileManager::SavePlayerStats(Stats(6)));
    fs::create_directories(folder / "PlayerStats.json.bak" / "in the way");
    engine::LogCapture log;
    EXPECT_FALSE(FileManager::Clear());
    SaveRead<PlayerStats> read = FileManager::ReadPlayerStats();
    EXPECT_EQ(read.source, SaveSource::DefaultUnreadable);   // the backup is a folder
    EXPECT_EQ(read.record, PlayerStats{});
}

// The kept records belong to one data folder; another folder's reads find its own files.
TEST(KeptRecord, AnotherDataFolderHasRecordsOfItsOwn) {
    SaveFolder folder;
    ASSERT_TRUE(FileManager::SavePlayerStats(Stats(1)));
    const fs::path other = folder / "other";
    fs::create_directories(other);
    WriteText(other / "PlayerStats.json", SaveJson::ToJson(Stats(2)));
    engine::SetDataFolderOverride(other);
    EXPECT_EQ(FileManager::GetPlayerStatsFromFile(), Stats(2));
    ASSERT_TRUE(FileManager::SavePlayerStats(Stats(3)));
    engine::SetDataFolderOverride(folder.path());
    EXPECT_EQ(FileManager::GetPlayerStatsFromFile(), Stats(1));
    EXPECT_EQ(ReadText(other / "PlayerStats.json"), SaveJson::ToJson(Stats(3)));
}
