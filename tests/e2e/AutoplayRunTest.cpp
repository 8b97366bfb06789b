// The scripted player through the real executable: a new game from the intro, played through the
// tutorial's quests by what the screen shows and by input alone, saved, quit and continued in
// between, on a few seeds. The CI version stops after quest 2; the whole chain is the long run
// the README describes.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "tests/e2e/GameRuns.h"

namespace {
namespace fs = std::filesystem;

using e2e::Result;
using e2e::RunGame;

class AutoplayRun : public testing::TestWithParam<unsigned> {};

}  // namespace

TEST_P(AutoplayRun, PlaysANewGameFromTheIntroThroughTheFirstQuestsOverTwoRunsOfTheGame) {
    const unsigned seed = GetParam();
    const fs::path dir = fs::temp_directory_path() /
                         ("raft-e2e-autoplay-" + std::to_string(seed) + "-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    const Result r = RunGame("--autoplay --headless --seed " + std::to_string(seed) +
                             " --autoplay-last 2 --autoplay-per-run 2 --data-dir " + dir.string());
    std::ifstream record(dir / "PlayerStats.json");
    const std::string stats{std::istreambuf_iterator<char>(record), std::istreambuf_iterator<char>()};
    fs::remove_all(dir);

    EXPECT_EQ(r.status, 0) << r.output;
    // One line per quest, in order, each with its time; quest 2 is played after a restart.
    size_t at = 0;
    for (const char* line : {"autoplay: quest 0 passed at ", "autoplay: quest 1 passed at ", "autoplay: quest 2 passed at "}) {
        const size_t found = r.output.find(line, at);
        ASSERT_NE(found, std::string::npos) << line << "\n" << r.output;
        at = found;
    }
    EXPECT_NE(r.output.find("autoplay: finished: 3 quests passed (0 to 2) in "), std::string::npos) << r.output;
    EXPECT_NE(r.output.find(" simulated seconds, 2 runs of the game, "), std::string::npos) << r.output;
    // The last run saved the game it left: the record is at the quest after the last one played.
    EXPECT_NE(stats.find("\"quest\":3,"), std::string::npos) << stats;
}

INSTANTIATE_TEST_SUITE_P(Seeds, AutoplayRun, testing::Values(7u, 1u, 23u, 4242u));

TEST(AutoplayRunOptions, TheDriversOwnOptionsNeedAutoplay) {
    const Result r = RunGame("--headless --autoplay-last 2");
    EXPECT_EQ(r.status, 2) << r.output;
    EXPECT_NE(r.output.find("--autoplay-last requires --autoplay"), std::string::npos) << r.output;
}
