// Whole-game runs played by an input script, and the direct starts of a new or continued game.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {
namespace fs = std::filesystem;

struct Result {
    int status = -1;
    std::string output;
};

// Runs the game with arguments made of our own paths and fixed words, capturing its output.
Result RunGame(const std::string& args) {
    Result r;
    std::string cmd = std::string(RAFT_EXECUTABLE) + " " + args + " 2>&1";
    FILE* pipe = popen(cmd.c_str(), "r");
    if (!pipe) return r;
    std::array<char, 4096> buf{};
    while (size_t n = fread(buf.data(), 1, buf.size(), pipe)) r.output.append(buf.data(), n);
    int raw = pclose(pipe);
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return r;
}

// A data folder and a script file of this test's own.
struct ScriptedGame {
    explicit ScriptedGame(const std::string& name)
        : dir(fs::temp_directory_path() / ("raft-e2e-script-" + name + "-" + std::to_string(::getpid()))) {
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    ~ScriptedGame() { fs::remove_all(dir); }
    std::string Script(const std::string& text) const {
        fs::path file = dir / "script.txt";
        std::ofstream(file) << text;
        return file.string();
    }
    std::string Args(const std::string& more) const { return "--headless --data-dir " + (dir / "data").string() + " " + more; }
    std::string Read(const std::string& file) const {
        std::ifstream in(dir / "data" / file);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    fs::path dir;
};

bool Has(const Result& r, const std::string& text) { return r.output.find(text) != std::string::npos; }

}  // namespace

TEST(ScriptedRun, AKeyOpensTheCraftingPanelWhoseTitleIsThenOnScreenToClick) {
    ScriptedGame run("crafting");
    const std::string script = run.Script(
        "# open the crafting panel and click its title\n"
        "1 press C\n"
        "+1 click \"CRAFTING\"\n");
    Result r = RunGame(run.Args("--seconds 3 --input-script " + script));
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_TRUE(Has(r, "Input script line 2 at 1.00 s: press C")) << r.output;
    EXPECT_TRUE(Has(r, "Input script line 3 at 2.00 s: click \"CRAFTING\" at (")) << r.output;
    EXPECT_TRUE(Has(r, "headless: 180 frames")) << r.output;

    // Without the key the panel stays shut: the click finds no such text, names the line and what
    // the screen shows, and the run ends there with status 2, the frame at 2 s not played.
    const std::string without = run.Script("2 click \"CRAFTING\"\n");
    Result shut = RunGame(run.Args("--seconds 3 --input-script " + without));
    EXPECT_EQ(shut.status, 2) << shut.output;
    EXPECT_TRUE(Has(shut, "raft: --input-script " + without + " line 1: no text \"CRAFTING\" is on screen to click "
                          "(on screen: ")) << shut.output;
    EXPECT_TRUE(Has(shut, "\"CRAFT [C]\"")) << shut.output;
    EXPECT_TRUE(Has(shut, "headless: 120 frames")) << shut.output;
}

TEST(ScriptedRun, QuitEndsTheRunBeforeItsLimit) {
    ScriptedGame run("quit");
    Result r = RunGame(run.Args("--seconds 60 --input-script " + run.Script("0.5 press I\n1 quit\n")));
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_TRUE(Has(r, "headless: 61 frames")) << r.output;
}

TEST(ScriptedRun, ABadScriptIsRefusedBeforePlayWithItsLineAndStatusTwo) {
    ScriptedGame run("bad");
    struct Case {
        std::string script;
        std::string reason;
    };
    const Case cases[] = {
        {"1 press C\n2 dance\n", "line 2: there is no command \"dance\""},
        {"1 press C\n0.5 press I\n", "line 2: the time 0.5 is before the line before it"},
        {"1 click \"CRAFT\n", "line 1: a quoted text is not closed"},
    };
    for (const Case& c : cases) {
        const std::string file = run.Script(c.script);
        Result r = RunGame(run.Args("--frames 10 --input-script " + file));
        EXPECT_EQ(r.status, 2) << c.script << r.output;
        EXPECT_TRUE(Has(r, "raft: --input-script " + file + ": " + c.reason)) << r.output;
        EXPECT_FALSE(Has(r, "headless: ")) << "it played anyway:\n" << r.output;
    }
    Result missing = RunGame(run.Args("--frames 10 --input-script " + (run.dir / "none.txt").string()));
    EXPECT_EQ(missing.status, 2) << missing.output;
    EXPECT_TRUE(Has(missing, "none.txt: cannot read the file")) << missing.output;
    Result empty = RunGame(run.Args("--frames 10 --input-script ''"));
    EXPECT_EQ(empty.status, 2) << empty.output;
    EXPECT_TRUE(Has(empty, "--input-script needs a file")) << empty.output;
}

TEST(ScriptedRun, ANewGameStartsFromAFreshRecordAndContinueKeepsTheSavedOne) {
    ScriptedGame run("start");
    // A game in progress: the developer option writes its quest into the record.
    ASSERT_EQ(RunGame(run.Args("--dev --quest 5 --frames 2")).status, 0);
    ASSERT_NE(run.Read("PlayerStats.json").find("\"quest\":5,"), std::string::npos);

    Result continued = RunGame(run.Args("--continue --frames 2"));
    EXPECT_EQ(continued.status, 0) << continued.output;
    EXPECT_TRUE(Has(continued, "scene \"Ocean\"")) << continued.output;
    EXPECT_NE(run.Read("PlayerStats.json").find("\"quest\":5,"), std::string::npos);

    Result fresh = RunGame(run.Args("--new-game --frames 2"));
    EXPECT_EQ(fresh.status, 0) << fresh.output;
    EXPECT_TRUE(Has(fresh, "scene \"Ocean\"")) << fresh.output;
    EXPECT_EQ(run.Read("PlayerStats.json").find("\"quest\":5,"), std::string::npos) << run.Read("PlayerStats.json");
    // The backup goes too, so the old game cannot come back from it.
    EXPECT_FALSE(fs::exists(run.dir / "data" / "PlayerStats.json.bak") &&
                 run.Read("PlayerStats.json.bak").find("\"quest\":5,") != std::string::npos);
}

TEST(ScriptedRun, TheDirectStartsExcludeEachOtherAndAScene) {
    ScriptedGame run("exclusive");
    for (const char* args : {"--new-game --continue", "--new-game --scene Ocean", "--continue --scene Ocean"}) {
        Result r = RunGame(run.Args(std::string("--frames 1 ") + args));
        EXPECT_EQ(r.status, 2) << args << "\n" << r.output;
        EXPECT_TRUE(Has(r, "excludes")) << r.output;
    }
}
