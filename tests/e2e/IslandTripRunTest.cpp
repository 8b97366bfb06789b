// A trip to an island and back played through the real executable with an input script: the
// marker tapped from the raft, an island chosen, the voyage, the landing, and the boat back to the
// raft with the inventory and the raft's boat kept.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <nlohmann/json.hpp>

namespace {
namespace fs = std::filesystem;
using nlohmann::json;

struct Result {
    int status = -1;
    std::string output;
};

bool Has(const Result& r, const std::string& text) { return r.output.find(text) != std::string::npos; }

class Game {
public:
    explicit Game(const std::string& name)
        : dir_(fs::temp_directory_path() / ("raft-e2e-trip-" + name + "-" + std::to_string(::getpid()))) {
        fs::remove_all(dir_);
        fs::create_directories(data());
    }
    ~Game() { fs::remove_all(dir_); }
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    fs::path data() const { return dir_ / "data"; }

    Result Run(const std::string& args, const std::string& script) const {
        const fs::path file = dir_ / "script.txt";
        std::ofstream(file) << script;
        std::string cmd = std::string(RAFT_EXECUTABLE) + " --headless --data-dir " + data().string() + " " + args +
                          " --input-script " + file.string() + " 2>&1";
        Result r;
        FILE* pipe = popen(cmd.c_str(), "r");
        if (!pipe) return r;
        std::array<char, 4096> buf{};
        while (size_t n = fread(buf.data(), 1, buf.size(), pipe)) r.output.append(buf.data(), n);
        const int raw = pclose(pipe);
        r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        return r;
    }
    json Json(const std::string& file) const {
        std::ifstream in(data() / file);
        return json::parse(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()), nullptr, false);
    }
    void WriteJson(const std::string& file, const json& j) const { std::ofstream(data() / file) << j.dump(); }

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

private:
    fs::path dir_;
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

}  // namespace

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
