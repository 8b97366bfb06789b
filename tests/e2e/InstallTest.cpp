// The installed game: `cmake --install` of this build into a temporary prefix, run from there.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/e2e/GameRuns.h"

namespace fs = std::filesystem;
using namespace e2e;

namespace {

// The game as a player starts it: no content folder from the environment.
std::string Game(const fs::path& prefix) { return "env -u RAFT_CONTENT_DIR " + (prefix / "bin" / "raft").string(); }

class InstalledGame : public ::testing::Test {
protected:
    void SetUp() override {
        Result install = RunCommand(std::string(RAFT_CMAKE_COMMAND) + " --install " + RAFT_BUILD_DIR + " --prefix " +
                             (root / "prefix").string());
        ASSERT_EQ(install.status, 0) << install.output;
    }
    TempFolder root{"install"};
};

}  // namespace

TEST_F(InstalledGame, PutsTheGameItsContentAndADesktopEntryUnderThePrefix) {
    const fs::path prefix = root / "prefix";
    EXPECT_TRUE(fs::is_regular_file(prefix / "bin" / "raft"));
    EXPECT_TRUE(fs::is_regular_file(prefix / "share" / "raft" / "content" / "data" / "items.json"));
    EXPECT_TRUE(fs::is_regular_file(prefix / "share" / "raft" / "content" / "data" / "content.json"));
    const fs::path icon = prefix / "share" / "icons" / "hicolor" / "128x128" / "apps" / "com.quillmere.raft.png";
    ASSERT_TRUE(fs::is_regular_file(icon));
    EXPECT_EQ(ReadFile(icon).substr(0, 8), "\x89PNG\r\n\x1a\n");
    std::string entry = ReadFile(prefix / "share" / "applications" / "com.quillmere.raft.desktop");
    EXPECT_NE(entry.find("[Desktop Entry]"), std::string::npos) << entry;
    EXPECT_NE(entry.find("\nExec=" + (prefix / "bin" / "raft").string() + "\n"), std::string::npos) << entry;
    EXPECT_NE(entry.find("\nIcon=com.quillmere.raft\n"), std::string::npos) << entry;
}

// The prefix is moved after installing, so the game can only find its content from its own path.
TEST_F(InstalledGame, RunsFromAMovedPrefixOnTheContentInstalledBesideIt) {
    const fs::path moved = root / "moved";
    fs::rename(root / "prefix", moved);
    const fs::path data = moved / "share" / "raft" / "content" / "data";

    Result version = RunCommand(Game(moved) + " --version");
    EXPECT_EQ(version.status, 0) << version.output;
    EXPECT_NE(version.output.find("raft 0.1.0"), std::string::npos) << version.output;
    EXPECT_NE(version.output.find("content 0.1.0 (" + data.string() + ")"), std::string::npos) << version.output;

    Result run = RunCommand(Game(moved) + " --headless --seconds 5 --data-dir " + (root / "save").string());
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("headless: 300 frames"), std::string::npos) << run.output;

    // A damaged installed catalogue stops the game: it is that copy the game reads.
    std::ofstream(data / "items.json", std::ios::trunc) << "{";
    Result broken = RunCommand(Game(moved) + " --headless --frames 1 --data-dir " + (root / "save").string());
    EXPECT_EQ(broken.status, 1) << broken.output;
    EXPECT_NE(broken.output.find("items.json"), std::string::npos) << broken.output;
}
