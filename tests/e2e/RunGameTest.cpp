// Whole-game runs of the raft executable.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>

namespace {
struct Result {
    int status = -1;
    std::string output;
};

// Runs the game with arguments (no shell metacharacters in them), capturing stdout and stderr.
Result RunGameWith(const std::string& args) {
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
    const char* cases[] = {"--no-such-option", "--seconds -1", "--seconds soon", "--frames 0", "--seed x", "--headless extra"};
    for (const char* args : cases) {
        Result r = RunGameWith(args);
        EXPECT_EQ(r.status, 2) << args << "\n" << r.output;
        EXPECT_NE(r.output.find("raft: "), std::string::npos) << args;
        EXPECT_NE(r.output.find("--headless"), std::string::npos) << "usage missing for " << args;
    }
}

TEST(RunGame, HelpAndVersionExitCleanly) {
    Result help = RunGameWith("--help");
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.output.find("--data-dir"), std::string::npos);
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
    fs::path source = fs::path(__FILE__).parent_path().parent_path().parent_path() / "content" / "data";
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
