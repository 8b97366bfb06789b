// A trip to an island and back played through the real executable with an input script: the
// marker tapped from the raft, an island chosen, the voyage, the landing, and the boat back to the
// raft with the inventory and the raft's boat kept.
#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "tests/e2e/GameRuns.h"

namespace {
using namespace e2e;
using nlohmann::json;

class Game : public GameFolder {
public:
    explicit Game(const std::string& name) : GameFolder("trip-" + name) {}

    json Json(const std::string& file) const { return json::parse(Text(file), nullptr, false); }
    void WriteJson(const std::string& file, const json& j) const { Write(file, j.dump()); }

    // A game stocked by developer key B and saved, its raft of nine blocks given a boat block
    // on the back right foundation when `boat` is set.
    void Start(bool boat) const {
        Result stocked = Run("--dev --new-game --seconds 3", "1 press B\n2 press P\n");
        ASSERT_EQ(stocked.status, 0) << stocked.output;
        if (!boat) return;
        json raft = Json("ObjectStorage.json");
        ASSERT_EQ(raft.at("blocks").size(), 9u) << raft.dump();
        json block = raft["blocks"][0];
        block["id"] = kBoat;
        block["position"] = {1.5, 0.1, -1.5};
        raft["blocks"].push_back(block);
        WriteJson("ObjectStorage.json", raft);
    }

    static constexpr int kBoat = 48;
};

int Count(const json& raft, int id) {
    int n = 0;
    for (const json& block : raft.at("blocks")) n += block.at("id") == id;
    return n;
}

// The player starts on the raft looking at the island marker: a click (the pointer is the middle
// of the view) opens the choice, the fifth island's trip lasts 10 seconds and the island scene
// loads 2.7 seconds after it. Ashore, the player turns round to the return boat (180 degrees at
// the default look speed) and taps it; 2.7 seconds and a 5-second voyage later the raft is back.
const char* kTrip =
    "2 mousedown\n+0.1 mouseup\n"
    "+1 click \"Island 5\"\n"
    "20 look 2250 0\n"
    "21 mousedown\n+0.1 mouseup\n";

// The whole trip as a player makes it from a new game: developer key B stocks the inventory with
// the hammer and a boat; the hammer is equipped and the boat built on the deck ahead; the door is
// dropped to make room; the marker ahead is clicked and the fifth island chosen. Ashore, the view
// sweeps three times over the island (120 degrees either side of the way in, 7.5 degrees a
// step, at 15, 25 and 35 degrees down), the action button taking whatever pile is under the aim;
// then the player turns round to the return boat and clicks it.
std::string PlayerTrip() {
    std::string s =
        "1 press B\n2 press I\n+0.5 click 254 110\n+0.5 click \"EQUIP\"\n+0.5 click 440 110\n"
        "+0.5 click \"BUILD\"\n+0.5 press I\n+0.5 look 0 450\n+1 mousedown\n+0.1 mouseup\n+1 look 0 -450\n"
        "+0.5 press I\n+0.5 click 626 110\n+0.5 click \"DROP\"\n+0.5 press I\n"
        "+1 mousedown\n+0.1 mouseup\n+1.5 click \"Island 5\"\n"
        "31 look -1500 190\n";
    for (int pass = 0; pass < 3; ++pass) {
        const char* step = pass == 1 ? "-93.75" : "93.75";
        for (int i = 0; i < 33; ++i) {
            s += "+0.1 mousedown\n+0.05 mouseup\n";
            if (i < 32) s += std::string("+0.1 look ") + step + " 0\n";
        }
        if (pass < 2) s += "+0.1 look 0 125\n";
    }
    return s + "+0.5 look 750 -440\n+0.5 mousedown\n+0.1 mouseup\n";
}

int CountOf(const json& inventory, int id) {
    int n = 0;
    for (const json& entry : inventory)
        if (entry.at("id") == id) n += entry.at("count").get<int>();
    return n;
}

}  // namespace

TEST(IslandTripRun, ABoatBuiltWithTheHammerCarriesThePlayerToGatherStoneAndMudAndBackToTheRaft) {
    Game game("gather");
    Result trip = game.Run("--dev --new-game --seed 7 --seconds 80", PlayerTrip());
    ASSERT_EQ(trip.status, 0) << trip.output;
    EXPECT_TRUE(Has(trip, "storage: saved 10 blocks")) << "the boat joined the raft\n" << trip.output;
    EXPECT_TRUE(Has(trip, "scene \"Ocean\"")) << trip.output;
    const json record = game.Json("PlayerStats.json");
    ASSERT_FALSE(record.is_discarded());
    EXPECT_EQ(record.at("location"), -1);
    constexpr int kStone = 5, kMud = 9;
    EXPECT_GT(CountOf(record.at("inventory"), kStone), 0) << record.dump();
    EXPECT_GT(CountOf(record.at("inventory"), kMud), 0) << record.dump();
    EXPECT_EQ(Count(game.Json("ObjectStorage.json"), Game::kBoat), 1);
}

TEST(IslandTripRun, ATripToTheFifthIslandAndBackKeepsTheInventoryAndTheRaftsBoat) {
    Game game("there-and-back");
    game.Start(true);
    const json before = game.Json("PlayerStats.json");

    Result trip = game.Run("--continue --seconds 36", kTrip);
    ASSERT_EQ(trip.status, 0) << trip.output;
    EXPECT_TRUE(Has(trip, "BtnEnter")) << trip.output;
    EXPECT_FALSE(Has(trip, "Построй корабль")) << trip.output;
    // The trip's length, then the island scene's arrival at location 5.
    const size_t chosen = trip.output.find("[info] 10\n");
    ASSERT_NE(chosen, std::string::npos) << trip.output;
    EXPECT_NE(trip.output.find("\n[info] 5\n", chosen), std::string::npos) << "landed at location 5\n" << trip.output;
    EXPECT_TRUE(Has(trip, "scene \"Ocean\"")) << "back on the raft at the end\n" << trip.output;

    const json after = game.Json("PlayerStats.json");
    ASSERT_FALSE(after.is_discarded());
    EXPECT_EQ(after.at("location"), -1);
    EXPECT_EQ(after.at("inventory"), before.at("inventory"));
    const json raft = game.Json("ObjectStorage.json");
    EXPECT_EQ(raft.at("blocks").size(), 10u) << raft.dump();
    EXPECT_EQ(Count(raft, Game::kBoat), 1) << raft.dump();
}

TEST(IslandTripRun, WithoutABoatTheChoiceLeavesThePlayerOnTheRaft) {
    Game game("no-boat");
    game.Start(false);
    Result tried = game.Run("--continue --seconds 20", kTrip);
    ASSERT_EQ(tried.status, 0) << tried.output;
    EXPECT_TRUE(Has(tried, "Построй корабль")) << tried.output;
    EXPECT_FALSE(Has(tried, "[info] 10\n")) << "no trip was started\n" << tried.output;
    EXPECT_TRUE(Has(tried, "scene \"Ocean\"")) << tried.output;
    EXPECT_EQ(game.Json("PlayerStats.json").at("location"), -1);
}
