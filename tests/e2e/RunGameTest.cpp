// Whole-game runs of the raft executable.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace {
struct Result {
    int status = -1;
    std::string output;
};

// Runs a command line made of our own paths and fixed words, capturing stdout and stderr.
Result RunCommand(const std::string& command) {
    Result r;
    std::string cmd = command + " 2>&1";
    FILE* pipe = popen(cmd.c_str(), "r");
    if (!pipe) return r;
    std::array<char, 4096> buf{};
    while (size_t n = fread(buf.data(), 1, buf.size(), pipe)) r.output.append(buf.data(), n);
    int raw = pclose(pipe);
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return r;
}

// Runs the game with arguments (no shell metacharacters in them but quotes), capturing its output.
Result RunGameWith(const std::string& args) { return RunCommand(std::string(RAFT_EXECUTABLE) + " " + args); }

std::filesystem::path TempDir(const std::string& name) {
    auto dir = std::filesystem::temp_directory_path() / ("raft-e2e-" + name + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    return dir;
}
}  // namespace

TEST(RunGame, HeadlessMinuteEndsWithItsSummary) {
    auto dir = TempDir("minute");
    Result r = RunGameWith("--headless --seconds 60 --seed 7 --data-dir " + dir.string());
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_NE(r.output.find("headless: 3600 frames, 60.0 simulated seconds"), std::string::npos) << r.output;
    EXPECT_TRUE(std::filesystem::exists(dir));
    std::filesystem::remove_all(dir);
}

TEST(RunGame, BadCommandLinesExitWithStatusTwoAndTheUsage) {
    struct Case {
        const char* args;
        const char* reason;   // what the one-line reason must say
    };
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
    for (const Case& c : cases) {
        Result r = RunGameWith(c.args);
        EXPECT_EQ(r.status, 2) << c.args << "\n" << r.output;
        EXPECT_NE(r.output.find("raft: "), std::string::npos) << c.args;
        EXPECT_NE(r.output.find(c.reason), std::string::npos) << c.args << "\n" << r.output;
        EXPECT_NE(r.output.find("--headless"), std::string::npos) << "usage missing for " << c.args;
        // Refused before any play.
        EXPECT_EQ(r.output.find("headless: "), std::string::npos) << c.args;
    }
}

TEST(RunGame, RunLimitsWithinRangeAreReadExactlyAndPlayAtLeastAFrame) {
    auto dir = TempDir("limits");
    Result tiny = RunGameWith("--headless --seconds 1e-9 --data-dir " + dir.string());
    EXPECT_EQ(tiny.status, 0) << tiny.output;
    EXPECT_NE(tiny.output.find("headless: 1 frames"), std::string::npos) << tiny.output;
    Result plus = RunGameWith("--headless --frames +3 --data-dir " + dir.string());
    EXPECT_NE(plus.output.find("headless: 3 frames"), std::string::npos) << plus.output;
    std::filesystem::remove_all(dir);
}

TEST(RunGame, TheDeveloperRaftSizeIsTakenWithDev) {
    auto dir = TempDir("raft-blocks");
    Result r = RunGameWith("--headless --dev --raft-blocks 100 --frames 2 --data-dir " + dir.string());
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_NE(r.output.find("headless: 2 frames"), std::string::npos) << r.output;
    std::filesystem::remove_all(dir);
}

TEST(RunGame, TheDeveloperQuestIsWrittenIntoThePlayerRecord) {
    auto dir = TempDir("quest");
    Result r = RunGameWith("--headless --dev --quest 3 --frames 2 --data-dir " + dir.string());
    ASSERT_EQ(r.status, 0) << r.output;
    std::ifstream in(dir / "PlayerStats.json");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("\"quest\":3,"), std::string::npos) << text;
    std::filesystem::remove_all(dir);
}

TEST(RunGame, ADataFolderThatCannotBeUsedStopsTheGameBeforePlayAndNamesIt) {
    namespace fs = std::filesystem;
    auto dir = TempDir("baddata");
    fs::create_directories(dir);
    fs::path file = dir / "plain-file";
    std::fclose(std::fopen(file.c_str(), "wb"));
    for (const fs::path& folder : {file, file / "below"}) {
        Result r = RunGameWith("--headless --frames 1 --data-dir " + folder.string());
        EXPECT_EQ(r.status, 1) << folder << "\n" << r.output;
        EXPECT_NE(r.output.find("'" + folder.string() + "'"), std::string::npos) << r.output;
        EXPECT_EQ(r.output.find("headless: "), std::string::npos) << "it played anyway:\n" << r.output;
    }
    fs::remove_all(dir);
}

TEST(RunGame, AnUnknownSceneIsRefusedWithTheScenesThereAre) {
    auto dir = TempDir("scene");
    Result r = RunGameWith("--headless --frames 1 --scene Nowhere --data-dir " + dir.string());
    EXPECT_EQ(r.status, 2) << r.output;
    EXPECT_NE(r.output.find("\"Nowhere\""), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("the scenes are: Ocean"), std::string::npos) << r.output;
    std::filesystem::remove_all(dir);
}

TEST(RunGame, ADisplayThatDoesNotAnswerIsReportedAndAScreenshotRunStops) {
    auto dir = TempDir("deaddisplay");
    std::string game = "env -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER DISPLAY=:987 " + std::string(RAFT_EXECUTABLE);
    Result play = RunCommand(game + " --frames 10 --data-dir " + dir.string());
    EXPECT_EQ(play.status, 0) << play.output;
    EXPECT_NE(play.output.find("cannot open a window"), std::string::npos) << play.output;
    EXPECT_NE(play.output.find("headless: 10 frames"), std::string::npos) << play.output;

    auto shot = dir / "shot.png";
    Result screenshot = RunCommand(game + " --frames 10 --screenshot " + shot.string() + " --data-dir " + dir.string());
    EXPECT_EQ(screenshot.status, 1) << screenshot.output;
    EXPECT_NE(screenshot.output.find("cannot open a window"), std::string::npos) << screenshot.output;
    EXPECT_EQ(screenshot.output.find("headless: "), std::string::npos) << screenshot.output;
    EXPECT_FALSE(std::filesystem::exists(shot));
    std::filesystem::remove_all(dir);
}

TEST(RunGame, AScreenshotWithoutAnyDisplayStopsWithStatusOne) {
    auto dir = TempDir("noshot");
    Result r = RunCommand("env -u DISPLAY -u WAYLAND_DISPLAY " + std::string(RAFT_EXECUTABLE) +
                            " --frames 10 --screenshot " + (dir / "shot.png").string() + " --data-dir " + dir.string());
    EXPECT_EQ(r.status, 1) << r.output;
    EXPECT_NE(r.output.find("no display"), std::string::npos) << r.output;
    EXPECT_EQ(r.output.find("headless: "), std::string::npos) << r.output;
    std::filesystem::remove_all(dir);
}

TEST(RunGame, HelpAndVersionExitCleanly) {
    Result help = RunGameWith("--help");
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.output.find("--data-dir"), std::string::npos);
    EXPECT_NE(help.output.find("$XDG_DATA_HOME/raft"), std::string::npos) << help.output;
    Result version = RunGameWith("--version");
    EXPECT_EQ(version.status, 0);
    EXPECT_NE(version.output.find("raft "), std::string::npos);
}

TEST(RunGame, WithoutADisplayThePlayModeSaysSoAndRunsHeadless) {
    auto dir = TempDir("nodisplay");
    Result r;
    std::string cmd = "env -u DISPLAY -u WAYLAND_DISPLAY " + std::string(RAFT_EXECUTABLE) + " --frames 10 --data-dir " +
                      dir.string() + " 2>&1";
    FILE* pipe = popen(cmd.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::array<char, 4096> buf{};
    while (size_t n = fread(buf.data(), 1, buf.size(), pipe)) r.output.append(buf.data(), n);
    int raw = pclose(pipe);
    EXPECT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 0) << r.output;
    EXPECT_NE(r.output.find("no display found"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("headless: 10 frames"), std::string::npos) << r.output;
    std::filesystem::remove_all(dir);
}

TEST(RunGame, ABrokenItemCatalogueStopsTheGameAndNamesTheEntry) {
    namespace fs = std::filesystem;
    // The source tree's content, named by the build: a compiler cache may hand out relative file names.
    fs::path source = fs::path(RAFT_SOURCE_CONTENT_DIR) / "data";
    fs::path dir = TempDir("badcatalogue");
    fs::create_directories(dir / "content");
    fs::copy(source, dir / "content" / "data", fs::copy_options::recursive);
    // The spear must stay a piece of equipment: the tutorial equips it.
    fs::path items = dir / "content" / "data" / "items.json";
    std::string text;
    {
        FILE* f = std::fopen(items.c_str(), "rb");
        ASSERT_NE(f, nullptr);
        std::array<char, 4096> buf{};
        while (size_t n = std::fread(buf.data(), 1, buf.size(), f)) text.append(buf.data(), n);
        std::fclose(f);
    }
    size_t spear = text.find("\"Spear\"");
    ASSERT_NE(spear, std::string::npos);
    size_t category = text.find("\"Equipment\"", spear);
    ASSERT_NE(category, std::string::npos);
    text.replace(category, 11, "\"Normal\"");
    {
        FILE* f = std::fopen(items.c_str(), "wb");
        ASSERT_NE(f, nullptr);
        std::fwrite(text.data(), 1, text.size(), f);
        std::fclose(f);
    }
    std::string cmd = "RAFT_CONTENT_DIR=" + (dir / "content").string() + " " + std::string(RAFT_EXECUTABLE) +
                      " --headless --frames 1 --data-dir " + (dir / "save").string() + " 2>&1";
    FILE* pipe = popen(cmd.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string output;
    std::array<char, 4096> buf{};
    while (size_t n = fread(buf.data(), 1, buf.size(), pipe)) output.append(buf.data(), n);
    int raw = pclose(pipe);
    EXPECT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 1) << output;
    EXPECT_NE(output.find("items.json"), std::string::npos) << output;
    EXPECT_NE(output.find("Spear"), std::string::npos) << output;
    fs::remove_all(dir);
}
