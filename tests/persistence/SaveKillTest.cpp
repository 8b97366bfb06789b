// A save interrupted at any moment (the process killed mid-write) leaves either the old or the
// new complete record: a child process saves in a loop and is killed at a random point, a few
// hundred times, and every load afterwards must find a whole record no older than the last save
// the child finished. The temporary files the killed saves leave are removed by the next process
// that saves, so they never pile up.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "engine/log/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "persistence/FileManager.h"
#include "tests/persistence/SaveFolder.h"

using save_testing::SaveFolder;

namespace {

// Every field is derived from one generation number, so a load can tell a whole record from a
// mix of two.
PlayerStats Generation(int g) {
    PlayerStats stats;
    stats.quest = g;
    stats.note = g % 7;
    stats.coins = g * 3;
    stats.day = g + 1;
    stats.health = static_cast<float>(g % 100) + 0.5f;
    stats.isFirstPlay = false;
    stats.inventory = {{g % 11, g}, {1, 2}};
    stats.hotBar = {g % 5, -1, -1, -1, g % 3};
    return stats;
}

// Saves generation g of the player record and of the preferences, as the game does.
bool SaveBoth(int g) {
    if (!FileManager::SavePlayerStats(Generation(g)))
        return false;
    engine::PlayerPrefs::SetInt("generation", g);
    return engine::PlayerPrefs::Save();
}

// Saves generations first, first + 1, ... until killed; it writes kReady to `report` before the
// first save and the generation after each finished save.
constexpr int kReady = -1;
[[noreturn]] void SaveForever(int first, int report) {
    engine::SetLogQuiet(true);
    const int ready = kReady;
    if (::write(report, &ready, sizeof ready) != static_cast<ssize_t>(sizeof ready))
        _exit(4);
    for (int g = first;; ++g) {
        if (!SaveBoth(g))
            _exit(3);
        if (::write(report, &g, sizeof g) != static_cast<ssize_t>(sizeof g))
            _exit(4);
    }
}

// The temporary files in the folder ("<name>.tmp.<pid>.<n>", "<name>.bak.tmp.<pid>.<n>").
std::vector<std::string> Temporaries(const SaveFolder& folder) {
    std::vector<std::string> names;
    for (const std::string& name : folder.Entries())
        if (name.find(".tmp.") != std::string::npos)
            names.push_back(name);
    return names;
}

// The last generation the child reported as saved, or `none` when it reported nothing.
int LastReported(int fd, int none) {
    int last = none;
    int value = 0;
    while (::read(fd, &value, sizeof value) == static_cast<ssize_t>(sizeof value))
        if (value != kReady)
            last = value;
    return last;
}

// Blocks until the child has written `count` reports (its ready mark counts as one); false when it
// ended first.
bool AwaitReports(int fd, int count) {
    int value = 0;
    for (int i = 0; i < count; ++i)
        if (::read(fd, &value, sizeof value) != static_cast<ssize_t>(sizeof value))
            return false;
    return true;
}

// Waits for a killed child, giving up (and failing) after ten seconds.
bool Reap(pid_t child) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    for (;;) {
        int status = 0;
        pid_t done = ::waitpid(child, &status, WNOHANG);
        if (done == child)
            return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
        if (done < 0 || std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
}

}  // namespace

TEST(SaveKill, EveryLoadAfterAKilledSaveFindsTheOldOrTheNewRecord) {
    SaveFolder folder;
    engine::LogCapture log;
    ASSERT_TRUE(FileManager::SavePlayerStats(Generation(0)));
    std::mt19937 random(20240611);
    std::uniform_int_distribution<int> delayMicros(0, 4000);

    int saved = 0;   // the newest generation known to be completely saved
    constexpr int kRounds = 300;
    int roundsWithSaves = 0;
    for (int round = 0; round < kRounds; ++round) {
        int pipeFds[2];
        ASSERT_EQ(::pipe2(pipeFds, O_CLOEXEC), 0);
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(pipeFds[0]);
            SaveForever(saved + 1, pipeFds[1]);
        }
        ::close(pipeFds[1]);
        // The kill lands at a random moment after the child is ready, so a slow start on a busy
        // machine does not turn every round into a kill before any save. Every tenth round lets
        // one save finish first, so saves surely land however busy the machine is.
        ASSERT_TRUE(AwaitReports(pipeFds[0], round % 10 == 0 ? 2 : 1)) << "round " << round;
        const int seenFirst = round % 10 == 0 ? saved + 1 : saved;
        std::this_thread::sleep_for(std::chrono::microseconds(delayMicros(random)));
        ::kill(child, SIGKILL);
        ASSERT_TRUE(Reap(child)) << "round " << round;
        const int reported = LastReported(pipeFds[0], seenFirst);
        ::close(pipeFds[0]);
        if (reported > saved)
            ++roundsWithSaves;

        FileManager::ForgetKept();   // the children saved behind this process's back
        SaveRead<PlayerStats> read = FileManager::ReadPlayerStats();
        ASSERT_EQ(read.source, SaveSource::File) << "round " << round;
        ASSERT_EQ(read.defaultedKeys, 0u) << "round " << round;
        const int g = read.record.quest;
        // The save after the last reported one may have completed just before the kill.
        ASSERT_GE(g, reported) << "round " << round;
        ASSERT_LE(g, reported + 1) << "round " << round;
        ASSERT_EQ(read.record, Generation(g)) << "round " << round;
        saved = g;
        // Each child tidies what the ones before it left, so at most the last child's
        // temporaries remain: one each for the record, its backup and the preferences.
        ASSERT_LE(Temporaries(folder).size(), 3u) << "round " << round;
    }
    // The next process that saves leaves no temporary at all.
    pid_t last = ::fork();
    ASSERT_GE(last, 0);
    if (last == 0) {
        engine::SetLogQuiet(true);
        _exit(SaveBoth(saved + 1) ? 0 : 3);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(last, &status, 0), last);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(Temporaries(folder), std::vector<std::string>{});
    FileManager::ForgetKept();
    EXPECT_EQ(FileManager::ReadPlayerStats().record, Generation(saved + 1));
    EXPECT_EQ(engine::PlayerPrefs::GetInt("generation", -1), saved + 1);
    engine::PlayerPrefs::ResetForTests();
    // Nothing was ever found damaged, and the kills did land while saves were happening.
    EXPECT_FALSE(log.Contains("cannot be read"));
    EXPECT_TRUE(folder.Entries("PlayerStats.json.corrupt").empty());
    EXPECT_TRUE(folder.Entries("prefs.json.corrupt").empty());
    EXPECT_GT(roundsWithSaves, 0);
    EXPECT_GT(saved, 0);
}
