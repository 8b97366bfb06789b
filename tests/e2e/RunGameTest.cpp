// Whole-game runs of the raft executable.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/e2e/GameRuns.h"

using namespace e2e;

// Runs the game executable with various command lines and environments, and judges it by exit
// status, printed output and the files it leaves behind. RunGame takes the arguments alone, while
// RunCommand takes a whole shell line, for the tests that must set or remove environment
// variables. Status 0 means the run went through, 2 that the command line or scene was refused,
// and 1 that the data folder, display or content stopped it. The "headless: " summary marks a run
// that played, so several tests look for its absence to show that the game stopped first.
TEST(RunGame, HeadlessMinuteEndsWithItsSummary) {
    TempFolder dir("minute");
    const std::filesystem::path data = dir / "data";
    Result r = RunGame("--headless --seconds 60 --seed 7 --data-dir " + data.string());
    EXPECT_EQ(r.status, 0) << r.output;
    // The simulation steps at 60 frames a second, so 60 seconds make 60 x 60 = 3600 frames.
    EXPECT_NE(r.output.find("headless: 3600 frames, 60.0 simulated seconds"), std::string::npos) << r.output;
    // The test never creates this folder, so its existence shows that the game did.
    EXPECT_TRUE(std::filesystem::exists(data));
}

TEST(RunGame, BadCommandLinesExitWithStatusTwoAndTheUsage) {
    struct Case {
        const char* args;
        const char* reason;   // what the one-line reason must say
    };
    // The numeric rows probe different limits: 1e300 fits a double but is too long for a run,
    // while 1e400 does not even fit a double. 18446744073709551616 is 2^64, one above the largest
    // unsigned 64-bit value, so a parser that wrapped would read it as 0.
    const Case cases[] = {
        {"--no-such-option", "no-such-option"},
        {"--seconds -1", "--seconds"},
        {"--seconds soon", "--seconds"},
        {"--frames 0", "--frames"},
        {"--seed x", "--seed"},
        {"--headless extra", "extra"},
        {"--headless --seconds 1e300", "out of range"},
        {"--headless --seconds 1e400", "out of range"},
        {"--headless --frames 99999999999999999999", "out of range"},
        {"--headless --frames 18446744073709551616", "out of range"},
        {"--headless --frames 2.5", "--frames"},
        {"--headless --data-dir ''", "--data-dir"},
        {"--headless --screenshot shot.png", "excludes"},
        {"--headless --report-fps", "excludes"},
        {"--msaa 3", "--msaa"},
        // The raft's size is a developer option: without --dev it is unknown.
        {"--raft-blocks 50", "raft-blocks"},
        {"--dev --raft-blocks 0", "--raft-blocks must be"},
        {"--dev --raft-blocks many", "--raft-blocks must be"},
        {"--dev --raft-blocks 10001", "--raft-blocks must be"},
        {"--quest 3", "quest"},
        {"--dev --quest 27", "--quest must be"},
        {"--dev --quest -1", "--quest must be"},
        {"--dev --quest three", "--quest must be"},
    };
    // The checks are EXPECTs, so one failing row does not hide the rows after it; each message
    // carries the arguments to tell which row failed.
    for (const Case& c : cases) {
        Result r = RunGame(c.args);
        EXPECT_EQ(r.status, 2) << c.args << "\n" << r.output;
        EXPECT_NE(r.output.find("raft: "), std::string::npos) << c.args;
        EXPECT_NE(r.output.find(c.reason), std::string::npos) << c.args << "\n" << r.output;
        EXPECT_NE(r.output.find("--headless"), std::string::npos) << "usage missing for " << c.args;
        // Refused before any play.
        EXPECT_EQ(r.output.find("headless: "), std::string::npos) << c.args;
    }
}

TEST(RunGame, RunLimitsWithinRangeAreReadExactlyAndPlayAtLeastAFrame) {
    TempFolder dir("limits");
    // A nanosecond is far less than one frame of 1/60 second, so the count has to round up to 1
    // instead of down to an empty run.
    Result tiny = RunGame("--headless --seconds 1e-9 --data-dir " + dir.path().string());
    EXPECT_EQ(tiny.status, 0) << tiny.output;
    // The colon and space before the number keep a count such as 11 from matching.
    EXPECT_NE(tiny.output.find("headless: 1 frames"), std::string::npos) << tiny.output;
    // A leading plus sign is accepted as part of the number.
    Result plus = RunGame("--headless --frames +3 --data-dir " + dir.path().string());
    EXPECT_NE(plus.output.find("headless: 3 frames"), std::string::npos) << plus.output;
}

TEST(RunGame, TheDeveloperRaftSizeIsTakenWithDev) {
    TempFolder dir("raft-blocks");
    Result r = RunGame("--headless --dev --raft-blocks 100 --frames 2 --data-dir " + dir.path().string());
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_NE(r.output.find("headless: 2 frames"), std::string::npos) << r.output;
}

TEST(RunGame, TheDeveloperQuestIsWrittenIntoThePlayerRecord) {
    TempFolder dir("quest");
    Result r = RunGame("--headless --dev --quest 3 --frames 2 --data-dir " + dir.path().string());
    // Fatal on failure, because the record read next is only worth checking after a run that
    // succeeded.
    ASSERT_EQ(r.status, 0) << r.output;
    const std::string text = ReadFile(dir / "PlayerStats.json");
    // The comma after the 3 keeps a quest such as 30 from matching.
    EXPECT_NE(text.find("\"quest\":3,"), std::string::npos) << text;
}

TEST(RunGame, ADataFolderThatCannotBeUsedStopsTheGameBeforePlayAndNamesIt) {
    namespace fs = std::filesystem;
    TempFolder dir("baddata");
    fs::path file = dir / "plain-file";
    // Leaves an empty regular file where the game will expect a folder.
    std::fclose(std::fopen(file.c_str(), "wb"));
    // The first path is the file itself; the second lies beneath it, where no folder can be
    // created.
    for (const fs::path& folder : {file, file / "below"}) {
        Result r = RunGame("--headless --frames 1 --data-dir " + folder.string());
        EXPECT_EQ(r.status, 1) << folder << "\n" << r.output;
        EXPECT_NE(r.output.find("'" + folder.string() + "'"), std::string::npos) << r.output;
        EXPECT_EQ(r.output.find("headless: "), std::string::npos) << "it played anyway:\n" << r.output;
    }
}

TEST(RunGame, AnUnknownSceneIsRefusedWithTheScenesThereAre) {
    TempFolder dir("scene");
    Result r = RunGame("--headless --frames 1 --scene Nowhere --data-dir " + dir.path().string());
    // A wrong scene name gets the same status as a malformed command line.
    EXPECT_EQ(r.status, 2) << r.output;
    EXPECT_NE(r.output.find("\"Nowhere\""), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("the scenes are: Ocean"), std::string::npos) << r.output;
}

TEST(RunGame, ADisplayThatDoesNotAnswerIsReportedAndAScreenshotRunStops) {
    TempFolder dir("deaddisplay");
    // With the Wayland display and any forced SDL driver removed, DISPLAY decides, and it names an
    // X server that is not expected to be running.
    std::string game = "env -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER DISPLAY=:987 " + GameCommand();
    // Without a screenshot to take, the failed window falls back to a headless run, which still
    // plays its 10 frames and succeeds.
    Result play = RunCommand(game + " --frames 10 --data-dir " + dir.path().string());
    EXPECT_EQ(play.status, 0) << play.output;
    EXPECT_NE(play.output.find("cannot open a window"), std::string::npos) << play.output;
    EXPECT_NE(play.output.find("headless: 10 frames"), std::string::npos) << play.output;

    auto shot = dir / "shot.png";
    // A screenshot needs a real window, so the same failure ends this run with no fallback and no
    // picture.
    Result screenshot = RunCommand(game + " --frames 10 --screenshot " + shot.string() + " --data-dir " + dir.path().string());
    EXPECT_EQ(screenshot.status, 1) << screenshot.output;
    EXPECT_NE(screenshot.output.find("cannot open a window"), std::string::npos) << screenshot.output;
    EXPECT_EQ(screenshot.output.find("headless: "), std::string::npos) << screenshot.output;
    EXPECT_FALSE(std::filesystem::exists(shot));
}

TEST(RunGame, AScreenshotWithoutAnyDisplayStopsWithStatusOne) {
    TempFolder dir("noshot");
    // Here no display is named at all, which is reported differently from one that is named but
    // does not answer.
    Result r = RunCommand("env -u DISPLAY -u WAYLAND_DISPLAY " + GameCommand() +
                            " --frames 10 --screenshot " + (dir / "shot.png").string() + " --data-dir " + dir.path().string());
    EXPECT_EQ(r.status, 1) << r.output;
    EXPECT_NE(r.output.find("no display"), std::string::npos) << r.output;
    EXPECT_EQ(r.output.find("headless: "), std::string::npos) << r.output;
}

TEST(RunGame, HelpAndVersionExitCleanly) {
    Result help = RunGame("--help");
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.output.find("--data-dir"), std::string::npos);
    // The help prints the variable's name literally, not its value.
    EXPECT_NE(help.output.find("$XDG_DATA_HOME/raft"), std::string::npos) << help.output;
    Result version = RunGame("--version");
    EXPECT_EQ(version.status, 0);
    EXPECT_NE(version.output.find("raft "), std::string::npos);
}

TEST(RunGame, WithoutADisplayThePlayModeSaysSoAndRunsHeadless) {
    TempFolder dir("nodisplay");
    Result r = RunCommand("env -u DISPLAY -u WAYLAND_DISPLAY " + GameCommand() + " --frames 10 --data-dir " + dir.path().string());
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_NE(r.output.find("no display found"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("headless: 10 frames"), std::string::npos) << r.output;
}

TEST(RunGame, ABrokenItemCatalogueStopsTheGameAndNamesTheEntry) {
    namespace fs = std::filesystem;
    // The source tree's content, named by the build: a compiler cache may hand out relative file names.
    fs::path source = fs::path(RAFT_SOURCE_CONTENT_DIR) / "data";
    TempFolder dir("badcatalogue");
    fs::create_directories(dir / "content");
    // Works on a copy, so the edit below never touches the source tree.
    fs::copy(source, dir / "content" / "data", fs::copy_options::recursive);
    // The spear must stay a piece of equipment: the tutorial equips it.
    fs::path items = dir / "content" / "data" / "items.json";
    std::string text = ReadFile(items);
    size_t spear = text.find("\"Spear\"");
    ASSERT_NE(spear, std::string::npos);
    // The search starts at the spear's name, so it finds the first category after it and not that
    // of an earlier item.
    size_t category = text.find("\"Equipment\"", spear);
    ASSERT_NE(category, std::string::npos);
    // 11 is the length of "Equipment" with its two quotes: 9 + 2.
    text.replace(category, 11, "\"Normal\"");
    {
        // The inner scope closes the stream, so the text is on disk before the game reads it.
        std::ofstream out(items, std::ios::binary | std::ios::trunc);
        ASSERT_TRUE(out << text);
    }
    // The assignment in front of the command points this one run at the altered copy.
    Result r = RunCommand("RAFT_CONTENT_DIR=" + (dir / "content").string() + " " + GameCommand() +
                          " --headless --frames 1 --data-dir " + (dir / "save").string());
    EXPECT_EQ(r.status, 1) << r.output;
    EXPECT_NE(r.output.find("items.json"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("Spear"), std::string::npos) << r.output;
}
