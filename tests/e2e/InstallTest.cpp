// The installed game: `cmake --install` of this build into a temporary prefix, run from there.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

namespace {

struct Result {
    int status = -1;
    std::string output;
};

// Runs a command line made of our own paths and fixed words, capturing stdout and stderr.
Result RunCommand(const std::string& command) {
    Result r;
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (!pipe) return r;
    std::array<char, 4096> buf{};
    while (size_t n = fread(buf.data(), 1, buf.size(), pipe)) r.output.append(buf.data(), n);
    int raw = pclose(pipe);
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return r;
}

std::string ReadText(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The game as a player starts it: no content folder from the environment.
std::string Game(const fs::path& prefix) { return "env -u RAFT_CONTENT_DIR " + (prefix / "bin" / "raft").string(); }

class InstalledGame : public ::testing::Test {
protected:
    void SetUp() override {
        root = fs::temp_directory_path() / ("raft-install-" + std::to_string(::getpid()));
        fs::remove_all(root);
        fs::create_directories(root);
        Result install = RunCommand(std::string(RAFT_CMAKE_COMMAND) + " --install " + RAFT_BUILD_DIR + " --prefix " +
                             (root / "prefix").string());
        ASSERT_EQ(install.status, 0) << install.output;
    }
    void TearDown() override { fs::remove_all(root); }
    fs::path root;
};

}  // namespace

TEST_F(InstalledGame, PutsTheGameItsContentAndADesktopEntryUnderThePrefix) {
    const fs::path prefix = root / "prefix";
    EXPECT_TRUE(fs::is_regular_file(prefix / "bin" / "raft"));
    EXPECT_TRUE(fs::is_regular_file(prefix / "share" / "raft" / "content" / "data" / "items.json"));
    EXPECT_TRUE(fs::is_regular_file(prefix / "share" / "raft" / "content" / "data" / "content.json"));
    const fs::path icon = prefix / "share" / "icons" / "hicolor" / "128x128" / "apps" / "com.quillmere.raft.png";
    ASSERT_TRUE(fs::is_regular_file(icon));
    EXPECT_EQ(ReadText(icon).substr(0, 8), "\x89PNG\r\n\x1a\n");
    std::string entry = ReadText(prefix / "share" / "applications" / "com.quillmere.raft.desktop");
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
