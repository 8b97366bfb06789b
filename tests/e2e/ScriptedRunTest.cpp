// Whole-game runs played by an input script, and the direct starts of a new or continued game.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/e2e/GameRuns.h"

namespace fs = std::filesystem;
using namespace e2e;

TEST(ScriptedRun, AKeyOpensTheCraftingPanelWhoseTitleIsThenOnScreenToClick) {
    GameFolder run("script-crafting");
    const std::string script = run.Script(
        "# open the crafting panel and click its title\n"
        "1 press C\n"
        "+1 click \"CRAFTING\"\n");
    Result r = run.Run("--seconds 3 --input-script " + script);
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_TRUE(Has(r, "Input script line 2 at 1.00 s: press C")) << r.output;
    // The match stops at the bracket, so the test does not depend on where the layout puts the
    // title.
    EXPECT_TRUE(Has(r, "Input script line 3 at 2.00 s: click \"CRAFTING\" at (")) << r.output;
    // The whole limit is played: 3 s at 60 frames a second is 180.
    EXPECT_TRUE(Has(r, "headless: 180 frames")) << r.output;

    // Without the key the panel stays shut: the click finds no such text, names the line and what
    // the screen shows, and the run ends there with status 2, the frame at 2 s not played.
    const std::string without = run.Script("2 click \"CRAFTING\"\n");
    Result shut = run.Run("--seconds 3 --input-script " + without);
    EXPECT_EQ(shut.status, 2) << shut.output;
    EXPECT_TRUE(Has(shut, "raft: --input-script " + without + " line 1: no text \"CRAFTING\" is on screen to click "
                          "(on screen: ")) << shut.output;
    EXPECT_TRUE(Has(shut, "\"CRAFT [C]\"")) << shut.output;
    // Frames 0 to 119 have run when the click falls due at 2 s, and the failure comes before frame
    // 120 is stepped.
    EXPECT_TRUE(Has(shut, "headless: 120 frames")) << shut.output;
}

TEST(ScriptedRun, QuitEndsTheRunBeforeItsLimit) {
    GameFolder run("script-quit");
    Result r = run.Run("--seconds 60 --input-script " + run.Script("0.5 press I\n1 quit\n"));
    EXPECT_EQ(r.status, 0) << r.output;
    // The frame that reaches 1 s still plays, so frames 0 to 60 make 61. The 60 s limit alone
    // would have given 3600.
    EXPECT_TRUE(Has(r, "headless: 61 frames")) << r.output;
}

TEST(ScriptedRun, ABadScriptIsRefusedBeforePlayWithItsLineAndStatusTwo) {
    GameFolder run("script-bad");
    struct Case {
        std::string script;
        std::string reason;
    };
    // One case for each way a line can be refused: an unknown command, an absolute time that runs
    // backwards (0.5 after 1), and a quote left open.
    const Case cases[] = {
        {"1 press C\n2 dance\n", "line 2: there is no command \"dance\""},
        {"1 press C\n0.5 press I\n", "line 2: the time 0.5 is before the line before it"},
        {"1 click \"CRAFT\n", "line 1: a quoted text is not closed"},
    };
    for (const Case& c : cases) {
        const std::string file = run.Script(c.script);
        Result r = run.Run("--frames 10 --input-script " + file);
        EXPECT_EQ(r.status, 2) << c.script << r.output;
        // A script refused while it is read has a colon between the file and the line; a line that
        // fails during play follows the file after a space, as in the crafting test.
        EXPECT_TRUE(Has(r, "raft: --input-script " + file + ": " + c.reason)) << r.output;
        // The frame count is printed by runs that play, so its absence shows that the refusal came
        // before the first frame.
        EXPECT_FALSE(Has(r, "headless: ")) << "it played anyway:\n" << r.output;
    }
    // Nothing writes this file in the run's folder, so the name is well formed but there is
    // nothing to read.
    Result missing = run.Run("--frames 10 --input-script " + (run.dir() / "none.txt").string());
    EXPECT_EQ(missing.status, 2) << missing.output;
    EXPECT_TRUE(Has(missing, "none.txt: cannot read the file")) << missing.output;
    // The pair of quotes passes an empty value, which must be reported as a missing file name and
    // not as an unreadable file.
    Result empty = run.Run("--frames 10 --input-script ''");
    EXPECT_EQ(empty.status, 2) << empty.output;
    EXPECT_TRUE(Has(empty, "--input-script needs a file")) << empty.output;
}

TEST(ScriptedRun, ANewGameStartsFromAFreshRecordAndContinueKeepsTheSavedOne) {
    GameFolder run("script-start");
    // A game in progress: the developer option writes its quest into the record.
    ASSERT_EQ(run.Run("--dev --quest 5 --frames 2").status, 0);
    // The comma closes the number, so a quest such as 50 cannot match.
    ASSERT_NE(run.Text("PlayerStats.json").find("\"quest\":5,"), std::string::npos);

    // The three runs share one folder and their order matters: continuing has to come while quest
    // 5 is still in the record, because the new game then replaces it.
    Result continued = run.Run("--continue --frames 2");
    EXPECT_EQ(continued.status, 0) << continued.output;
    EXPECT_TRUE(Has(continued, "scene \"Ocean\"")) << continued.output;
    EXPECT_NE(run.Text("PlayerStats.json").find("\"quest\":5,"), std::string::npos);

    Result fresh = run.Run("--new-game --frames 2");
    EXPECT_EQ(fresh.status, 0) << fresh.output;
    EXPECT_TRUE(Has(fresh, "scene \"Ocean\"")) << fresh.output;
    EXPECT_EQ(run.Text("PlayerStats.json").find("\"quest\":5,"), std::string::npos) << run.Text("PlayerStats.json");
    // The backup goes too, so the old game cannot come back from it.
    EXPECT_FALSE(fs::exists(run.dir() / "data" / "PlayerStats.json.bak") &&
                 run.Text("PlayerStats.json.bak").find("\"quest\":5,") != std::string::npos);
}

TEST(ScriptedRun, TheDirectStartsExcludeEachOtherAndAScene) {
    GameFolder run("script-exclusive");
    // Each pair of the three start options is tried once. The frame limit keeps the run short
    // should a pair be accepted.
    for (const char* args : {"--new-game --continue", "--new-game --scene Ocean", "--continue --scene Ocean"}) {
        Result r = run.Run(std::string("--frames 1 ") + args);
        EXPECT_EQ(r.status, 2) << args << "\n" << r.output;
        EXPECT_TRUE(Has(r, "excludes")) << r.output;
    }
}
