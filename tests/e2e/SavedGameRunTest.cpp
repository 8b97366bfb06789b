// Whole games played through the real executable with an input script: a game saved with P and
// continued, a death and the new life after it, and save files damaged between two runs.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <filesystem>
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "tests/e2e/GameRuns.h"

namespace {
namespace fs = std::filesystem;
using namespace e2e;
using nlohmann::json;

// A data folder of the test's own, the scripts it plays and the save files it reads and writes.
class SavedGame : public GameFolder {
public:
    explicit SavedGame(const std::string& name) : GameFolder("saved-" + name) {}

    json Json(const std::string& file) const { return json::parse(Text(file), nullptr, false); }
    void WriteJson(const std::string& file, const json& j) const { Write(file, j.dump()); }

    void CopyFrom(const SavedGame& other) const {
        fs::remove_all(data());
        fs::copy(other.data(), data(), fs::copy_options::recursive);
    }
};

int UnitsIn(const json& inventory) {
    int units = 0;
    for (const json& entry : inventory) units += entry.at("count").get<int>();
    return units;
}

bool HoldsBlock(const json& raft, int id, std::array<float, 3> at) {
    for (const json& block : raft.at("blocks")) {
        if (block.at("id") != id) continue;
        bool same = true;
        for (int i = 0; i < 3; ++i) same = same && std::abs(block.at("position")[i].get<float>() - at[i]) < 1e-3f;
        if (same) return true;
    }
    return false;
}

constexpr int kHook = 38, kHammer = 39, kFoundation = 21, kFireplace = 12;

// A game a few seconds in: the developer key B stocked the inventory (ten slots, the hammer and
// building parts) and P saved it, with the scene's raft of nine blocks.
const char* kStockAndSave = "1 press B\n2 press P\n";

}  // namespace

// A game played for two minutes of game time: stocked, hurt once, saved with P ten seconds before
// the end (so the save, not the end of the run, is what the files hold), then continued.
TEST(SavedGameRun, AGameSavedWithPComesBackOnContinueWithItsRaftHotbarAndTimeOfDay) {
    SavedGame game("continue");
    Result played = game.Run("--dev --new-game --seconds 120", "1 press B\n2 press Down\n110 press P\n");
    ASSERT_EQ(played.status, 0) << played.output;
    EXPECT_TRUE(Has(played, "storage: loaded 0 blocks, 1 items, quest 1, day 0, time of day 7:00 (new game)"))
        << played.output;

    json record = game.Json("PlayerStats.json");
    ASSERT_FALSE(record.is_discarded()) << game.Text("PlayerStats.json");
    EXPECT_FLOAT_EQ(record.at("health").get<float>(), 80.0f) << "one developer hit of 20";
    EXPECT_LT(record.at("foodSatiety").get<float>(), 90.0f) << "hunger over the two minutes";
    EXPECT_LT(record.at("waterSatiety").get<float>(), 90.0f);
    EXPECT_EQ(record.at("time"), json::array({8, 50})) << "a minute of game time is an hour of the day";
    EXPECT_EQ(record.at("isRespawning"), false);
    const json inventory = record.at("inventory");
    ASSERT_EQ(inventory.size(), 10u) << inventory.dump();
    EXPECT_EQ(inventory[0], json({{"id", kHook}, {"count", 1}})) << "a new game starts with the hook";
    EXPECT_EQ(inventory[1], json({{"id", kHammer}, {"count", 1}}));

    // The player had put a foundation beside the raft and a bonfire on it, and the hammer and
    // the foundations on the hotbar.
    json raft = game.Json("ObjectStorage.json");
    ASSERT_EQ(raft.at("blocks").size(), 9u) << raft.dump();
    json placed = raft["blocks"][0];
    placed["position"] = {3.0, 0.05, 0.0};
    raft["blocks"].push_back(placed);
    placed["id"] = kFireplace;
    placed["position"] = {0.0, 0.1, 0.0};
    raft["blocks"].push_back(placed);
    game.WriteJson("ObjectStorage.json", raft);
    record["hotBar"] = {kHammer, kFoundation, -1, -1, -1};
    game.WriteJson("PlayerStats.json", record);

    // The hotbar comes a second after the inventory; P at 3 s saves what was restored.
    Result continued = game.Run("--continue --seconds 5", "3 press P\n");
    ASSERT_EQ(continued.status, 0) << continued.output;
    EXPECT_TRUE(Has(continued, "storage: loaded 11 blocks, " + std::to_string(UnitsIn(inventory)) +
                                   " items, quest 1, day 0, time of day 8:50\n"))
        << continued.output;
    EXPECT_FALSE(Has(continued, "(new game)")) << continued.output;
    EXPECT_FALSE(Has(continued, "skipped")) << continued.output;

    const json again = game.Json("PlayerStats.json");
    ASSERT_FALSE(again.is_discarded());
    EXPECT_FLOAT_EQ(again.at("health").get<float>(), 80.0f);
    EXPECT_NEAR(again.at("foodSatiety").get<float>(), record.at("foodSatiety").get<float>(), 1.0f);
    EXPECT_NEAR(again.at("waterSatiety").get<float>(), record.at("waterSatiety").get<float>(), 1.0f);
    EXPECT_EQ(again.at("inventory"), inventory);
    EXPECT_EQ(again.at("hotBar"), json::array({kHammer, kFoundation, -1, -1, -1}));
    EXPECT_EQ(again.at("time"), json::array({8, 53})) << "the clock went on from the saved hour";
    const json rebuilt = game.Json("ObjectStorage.json");
    EXPECT_EQ(rebuilt.at("blocks").size(), 11u) << rebuilt.dump();
    EXPECT_TRUE(HoldsBlock(rebuilt, kFoundation, {3.0f, 0.05f, 0.0f})) << rebuilt.dump();
    EXPECT_TRUE(HoldsBlock(rebuilt, kFireplace, {0.0f, 0.1f, 0.0f})) << rebuilt.dump();
}

// Saved at 60 health, then killed by the developer key, the Respawn button clicked: the new life
// starts with the hook alone and full values, and so does a continue after leaving the game
// before any further save.
TEST(SavedGameRun, ADeathEndsInANewLifeWithTheHookAndFullValuesThatAContinueKeeps) {
    SavedGame game("death");
    Result died = game.Run("--dev --new-game --seconds 9",
                           "1 press B\n"
                           "2 press Down\n+0.2 press Down\n"
                           "3 press P\n"
                           "4 press Down\n+0.2 press Down\n+0.2 press Down\n"
                           "5 click \"Respawn\"\n");
    ASSERT_EQ(died.status, 0) << died.output;
    ASSERT_TRUE(Has(died, "The player died: asking for the respawn panel")) << died.output;
    ASSERT_TRUE(Has(died, "click \"Respawn\" at (")) << died.output;
    // The second load is the new life's, in a fresh ocean scene with the saved raft.
    const size_t life = died.output.find("storage: loaded", died.output.find("click \"Respawn\""));
    ASSERT_NE(life, std::string::npos) << died.output;
    EXPECT_EQ(died.output.compare(life, 33, "storage: loaded 9 blocks, 1 items"), 0) << died.output.substr(life);

    const json record = game.Json("PlayerStats.json");
    ASSERT_FALSE(record.is_discarded());
    EXPECT_EQ(record.at("inventory"), json::parse(R"([{"id":38,"count":1}])"));
    EXPECT_EQ(record.at("hotBar"), json::array({-1, -1, -1, -1, -1}));
    EXPECT_EQ(record.at("isRespawning"), false) << "the new life has begun";
    for (const char* value : {"health", "foodSatiety", "waterSatiety"})
        EXPECT_FLOAT_EQ(record.at(value).get<float>(), 100.0f) << value << " in " << record.dump();

    Result continued = game.Run("--continue --seconds 3", "2 press P\n");
    ASSERT_EQ(continued.status, 0) << continued.output;
    EXPECT_TRUE(Has(continued, "storage: loaded 9 blocks, 1 items")) << continued.output;
    const json kept = game.Json("PlayerStats.json");
    EXPECT_FLOAT_EQ(kept.at("health").get<float>(), 100.0f) << kept.dump();
    EXPECT_EQ(kept.at("inventory"), json::parse(R"([{"id":38,"count":1}])"));
}

// Each save file damaged in turn (the backup too, so that nothing rescues it) between a saved game
// and its continue: the game starts, plays and saves without crashing, and a damaged player
// record leaves the raft as it was saved.
TEST(SavedGameRun, DamagedSaveFilesAtSceneStartNeverStopTheGame) {
    SavedGame saved("damage-source");
    Result first = saved.Run("--dev --new-game --seconds 3", kStockAndSave);
    ASSERT_EQ(first.status, 0) << first.output;
    const std::string goodRecord = saved.Text("PlayerStats.json");
    ASSERT_NE(goodRecord.find("\"id\":39"), std::string::npos) << goodRecord;
    ASSERT_EQ(saved.Json("ObjectStorage.json").at("blocks").size(), 9u);

    using Damage = std::function<std::string(const std::string&)>;
    const Damage truncated = [](const std::string& good) { return good.substr(0, good.size() / 2); };
    const Damage notJson = [](const std::string&) { return std::string("\x7f" "ELF\x01 this is not a save {{", 24); };
    const Damage empty = [](const std::string&) { return std::string(); };
    struct Case {
        const char* file;
        const char* what;
        Damage damage;
        const char* expected;   // in the continue's log
    };
    const std::string big = "2147483647";
    const Case cases[] = {
        {"PlayerStats.json", "truncated", truncated, "storage: loaded 9 blocks"},
        {"PlayerStats.json", "not JSON", notJson, "storage: loaded 9 blocks"},
        {"PlayerStats.json", "empty", empty, "storage: loaded 9 blocks"},
        {"PlayerStats.json", "wrong types",
         [](const std::string&) {
             return std::string(R"({"quest":"one","health":"full","day":[1],"time":"noon","inventory":7,)"
                                R"("hotBar":{"a":1},"isFirstPlay":"no","isRespawning":3})");
         },
         "storage: loaded 9 blocks"},
        {"PlayerStats.json", "huge counts",
         [big](const std::string& good) {
             json j = json::parse(good);
             j["inventoryItemsCount"] = 2147483647;
             j["day"] = 2147483647;
             j["time"] = {2147483647, -2147483647};
             j["coins"] = 2147483647;
             j["health"] = 1e38;
             j["inventory"] = json::parse("[{\"id\":21,\"count\":" + big + "},{\"id\":" + big + ",\"count\":1},"
                                          "{\"id\":-1,\"count\":-5}]");
             j["hotBar"] = {2147483647, -2147483647, 21, 21, 0};
             return j.dump();
         },
         "storage: loaded 9 blocks"},
        {"ObjectStorage.json", "truncated", truncated, "storage: loaded"},
        {"ObjectStorage.json", "not JSON", notJson, "storage: loaded"},
        {"ObjectStorage.json", "wrong types",
         [](const std::string&) { return std::string(R"({"blocks":[{"id":"foundation","position":"here"},7]})"); },
         "storage: loaded"},
        {"ObjectStorage.json", "huge counts",
         [big](const std::string& good) {
             json j = json::parse(good);
             j["blocks"][0]["id"] = 2147483647;
             j["blocks"][1]["parentId"] = -2147483647;
             j["blocks"][2]["position"] = {1e38, -1e38, 3e38};
             j["blocks"][3]["rotation"] = {1e30, 0, -1e30};
             return j.dump();
         },
         "storage: loaded"},
        {"IslandsObjectStorage.json", "truncated",
         [](const std::string&) { return std::string(R"({"blocks":[{"id":21,"parentId":0,"posi)"); },
         "storage: loaded 9 blocks"},
        {"IslandsObjectStorage.json", "not JSON", notJson, "storage: loaded 9 blocks"},
        {"IslandsObjectStorage.json", "wrong types",
         [](const std::string&) { return std::string(R"({"blocks":{"id":21}})"); }, "storage: loaded 9 blocks"},
        {"IslandsObjectStorage.json", "huge counts",
         [big](const std::string&) {
             return "{\"blocks\":[{\"id\":" + big + ",\"parentId\":" + big +
                    ",\"position\":[1e38,0,0],\"rotation\":[0,0,0],"
                    "\"parentTransform\":{\"position\":[0,-1e38,0],\"rotation\":[0,0,0]}}]}";
         },
         "storage: loaded 9 blocks"},
    };
    SavedGame game("damaged");
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + ", " + c.what);
        game.CopyFrom(saved);
        const std::string bad = c.damage(game.Text(c.file));
        game.Write(c.file, bad);
        game.Write(std::string(c.file) + ".bak", bad);
        const std::string raftBefore = game.Text("ObjectStorage.json");

        Result r = game.Run("--continue --seconds 3", "2 press P\n");
        EXPECT_EQ(r.status, 0) << r.output;
        EXPECT_TRUE(Has(r, c.expected)) << r.output;
        EXPECT_TRUE(Has(r, "headless: 180 frames")) << r.output;
        EXPECT_FALSE(Has(r, "runtime error") || Has(r, "Sanitizer")) << r.output;
        if (std::string(c.file) == "PlayerStats.json") {
            const json raft = game.Json("ObjectStorage.json");
            ASSERT_FALSE(raft.is_discarded()) << game.Text("ObjectStorage.json");
            EXPECT_EQ(raft.at("blocks").size(), 9u) << "the raft survives a damaged player record";
            EXPECT_EQ(json::parse(raftBefore).at("blocks").size(), raft.at("blocks").size());
        }
    }

    // With the backup left whole, a damaged record comes back from it: the record before the
    // last save, which held the hook alone.
    game.CopyFrom(saved);
    game.Write("PlayerStats.json", goodRecord.substr(0, goodRecord.size() / 3));
    Result rescued = game.Run("--continue --seconds 1");
    EXPECT_EQ(rescued.status, 0) << rescued.output;
    EXPECT_TRUE(Has(rescued, "Read 'PlayerStats.json.bak' instead of the damaged 'PlayerStats.json'")) << rescued.output;
    EXPECT_TRUE(Has(rescued, "storage: loaded 9 blocks, 1 items, quest 1")) << rescued.output;
}
