/*
 * Exercises atomic file writes with an optional backup, size-limited reads, moving a damaged file
 * aside and the choice of the data folder, all on the real file system. The file tests seed a
 * TempFolder with WriteText and then compare ReadText or a whole Snapshot, so a stray temporary
 * shows up as an extra entry. The data folder tests change process-wide state: ScopedEnv puts the
 * variables back by itself, while the override and the identity have to be reset by a call at the
 * end.
 */
#include "engine/io/DataFolder.h"
#include "engine/io/Files.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <sstream>
#include <string>

#include "tests/persistence/FileFaults.h"

namespace fs = std::filesystem;
using namespace engine;

namespace {

// A fresh folder per test, removed afterwards.
class TempFolder {
public:
    // The process id keeps parallel test runs apart, and the counter keeps folders of one process
    // apart, since a test that loops over cases builds several under the same test name. The test
    // info is null outside a running test, so create this only inside a test body.
    TempFolder() {
        static int counter = 0;
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        path_ = fs::temp_directory_path() /
                ("raft-files-" + std::to_string(::getpid()) + "-" + std::to_string(counter++) + "-" + test->name());
        fs::remove_all(path_);
        fs::create_directories(path_);
    }
    ~TempFolder() {
        // The overload with an error code reports instead of throwing; an exception leaving a
        // destructor would end the process.
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

void WriteText(const fs::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
}

// A missing file also reads as "", so an empty result alone does not prove that the file is there;
// Snapshot does.
std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream buffer;
    buffer << in.rdbuf();
    return buffer.str();
}

// Every entry under root with the contents of files, to show that nothing changed at all.
std::map<std::string, std::string> Snapshot(const fs::path& root) {
    // Keys are relative to root, so they can be compared with literals, and the map sorts them,
    // because directory iteration has no fixed order.
    std::map<std::string, std::string> entries;
    for (const auto& entry : fs::recursive_directory_iterator(root))
        entries[fs::relative(entry.path(), root).string()] =
            entry.is_regular_file() ? ReadText(entry.path()) : std::string("<folder>");
    return entries;
}

// Splits "<prefix><YYYYMMDDTHHMMSSZ>[-N]" into the time and the "-N" part; nullopt when the name
// has another form.
std::optional<std::pair<std::string, std::string>> SplitAsideName(const std::string& name,
                                                                  const std::string& prefix) {
    if (name.rfind(prefix, 0) != 0)
        return std::nullopt;
    std::string rest = name.substr(prefix.size());
    // A 'd' stands for any digit, while T and Z must match as they are. The length test below
    // keeps rest[i] in range.
    const std::string pattern = "ddddddddTddddddZ";
    if (rest.size() < pattern.size())
        return std::nullopt;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        bool ok = pattern[i] == 'd' ? std::isdigit(static_cast<unsigned char>(rest[i])) != 0 : rest[i] == pattern[i];
        if (!ok)
            return std::nullopt;
    }
    std::string number = rest.substr(pattern.size());
    // An empty number and "-12" pass; "-" is too short, "12" lacks the dash and "-1x" fails at the
    // x.
    if (!number.empty() && (number.size() < 2 || number[0] != '-' ||
                            number.find_first_not_of("0123456789", 1) != std::string::npos))
        return std::nullopt;
    return std::make_pair(rest.substr(0, pattern.size()), number);
}

}  // namespace

TEST(WriteFileAtomic, CreatesAndReplacesAFileLeavingNoTemporaryBehind) {
    TempFolder folder;
    fs::path target = folder.path() / "save.json";

    ASSERT_TRUE(WriteFileAtomic(target, "first"));
    EXPECT_EQ(ReadText(target), "first");
    // The contents grow from 5 to 300000 bytes and then shrink to none, so bytes left over from a
    // longer earlier version would show.
    ASSERT_TRUE(WriteFileAtomic(target, std::string(300000, 'x')));
    EXPECT_EQ(ReadText(target), std::string(300000, 'x'));
    ASSERT_TRUE(WriteFileAtomic(target, ""));
    EXPECT_EQ(ReadText(target), "");

    EXPECT_EQ(Snapshot(folder.path()), (std::map<std::string, std::string>{{"save.json", ""}}));
}

TEST(WriteFileAtomic, AFailedWriteReportsWhyAndChangesNothing) {
    struct Case {
        const char* name;
        std::function<fs::path(const fs::path& root)> prepare;  // returns the target to write
        WriteBackup backup;
    };
    const Case cases[] = {
        {"the folder is missing", [](const fs::path& root) { return root / "missing" / "save.json"; },
         WriteBackup::None},
        // Tests may run as root, where permissions do not stop a write; a file as the parent does.
        {"the parent is a regular file",
         [](const fs::path& root) {
             WriteText(root / "plain", "keep me");
             return root / "plain" / "save.json";
         },
         WriteBackup::None},
        {"the target is a folder",
         [](const fs::path& root) {
             fs::create_directories(root / "target" / "inner");
             return root / "target";
         },
         WriteBackup::None},
        {"the backup name is taken by a folder",
         [](const fs::path& root) {
             // The old save must survive as well: replacing the target before the backup is known
             // to work would leave "new" here.
             WriteText(root / "save.json", "old");
             fs::create_directories(root / "save.json.bak" / "inner");
             return root / "save.json";
         },
         WriteBackup::KeepPrevious},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        fs::path target = c.prepare(folder.path());
        // Taken after prepare, so the obstacle itself belongs to the expected state and only
        // changes made by the write count.
        auto before = Snapshot(folder.path());

        std::string error;
        EXPECT_FALSE(WriteFileAtomic(target, "new", &error, c.backup));
        EXPECT_FALSE(error.empty());
        EXPECT_EQ(Snapshot(folder.path()), before);
    }
}

TEST(WriteFileAtomic, KeepsThePreviousFileAsOneBackupGeneration) {
    TempFolder folder;
    fs::path target = folder.path() / "world.sav";
    fs::path backup = folder.path() / "world.sav.bak";

    ASSERT_TRUE(WriteFileAtomic(target, "one", WriteBackup::KeepPrevious));
    EXPECT_FALSE(fs::exists(backup));  // there was nothing to keep

    ASSERT_TRUE(WriteFileAtomic(target, "two", WriteBackup::KeepPrevious));
    EXPECT_EQ(ReadText(target), "two");
    EXPECT_EQ(ReadText(backup), "one");

    ASSERT_TRUE(WriteFileAtomic(target, "three", WriteBackup::KeepPrevious));
    EXPECT_EQ(ReadText(target), "three");
    EXPECT_EQ(ReadText(backup), "two");

    // A write without the option leaves the backup alone.
    ASSERT_TRUE(WriteFileAtomic(target, "four"));
    EXPECT_EQ(ReadText(backup), "two");
    EXPECT_EQ(Snapshot(folder.path()).size(), 2u);
}

TEST(ReadFile, ReadsWholeFilesAndRefusesWhatItCannotOrShouldNot) {
    TempFolder folder;
    WriteText(folder.path() / "ten", "0123456789");
    fs::create_directories(folder.path() / "folder");

    struct Case {
        const char* file;
        // The largest size accepted, in bytes: the file "ten" holds 10, so 10 passes and 9 fails.
        std::uintmax_t limit;
        std::optional<std::string> expected;
        ReadFailure failure;
        bool noFreeDescriptors = false;
    };
    // What was found (too large, not a file) is told apart from what the system would not do
    // (open or read it), which says nothing about the contents.
    const Case cases[] = {
        {"ten", kReadFileDefaultLimit, "0123456789", ReadFailure::None},
        {"ten", 10, "0123456789", ReadFailure::None},  // the limit itself is allowed
        {"ten", 9, std::nullopt, ReadFailure::TooLarge},
        {"missing", kReadFileDefaultLimit, std::nullopt, ReadFailure::Unreadable},
        {"folder", kReadFileDefaultLimit, std::nullopt, ReadFailure::NotARegularFile},
        {"ten", kReadFileDefaultLimit, std::nullopt, ReadFailure::Unreadable, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " with limit " + std::to_string(c.limit) +
                     (c.noFreeDescriptors ? " and no free descriptors" : ""));
        std::string error;
        // Starts at a value other than None, so the rows expecting None prove that a successful
        // read sets it too.
        ReadFailure failure = ReadFailure::TooLarge;
        std::optional<std::string> got;
        {
            // The optional lets a single row create the object, and the block ends its life before
            // the checks run.
            std::optional<save_testing::NoFreeDescriptors> exhausted;
            if (c.noFreeDescriptors)
                exhausted.emplace();
            got = ReadFile(folder.path() / c.file, &error, c.limit, &failure);
        }
        EXPECT_EQ(got, c.expected);
        EXPECT_EQ(failure, c.failure);
        EXPECT_EQ(error.empty(), c.expected.has_value()) << error;
    }
}

// A pid that surely runs no more: a child that has exited and been reaped.
pid_t DeadPid() {
    // The child leaves through _exit, which skips the exit handlers and stream flushing inherited
    // from the test process. Reaping it matters because an exited child keeps its pid as a zombie
    // until waited for, and would still look present to a check by pid.
    pid_t child = ::fork();
    if (child == 0)
        ::_exit(0);
    ::waitpid(child, nullptr, 0);
    return child;
}

TEST(WriteFileAtomic, AFileHardLinkedToItsBackupIsReplacedLeavingNoTemporary) {
    TempFolder folder;
    fs::path target = folder.path() / "save.json";
    // Both names are about to share one inode. POSIX rename does nothing and reports success when
    // source and destination are links to the same file, so a backup made through a linked
    // temporary could leave that temporary behind.
    WriteText(target, "one");
    fs::create_hard_link(target, folder.path() / "save.json.bak");

    // Writing in place would change both names at once; the backup can keep "one" only if target
    // becomes a new file.
    ASSERT_TRUE(WriteFileAtomic(target, "two", WriteBackup::KeepPrevious));
    EXPECT_EQ(Snapshot(folder.path()),
              (std::map<std::string, std::string>{{"save.json", "two"}, {"save.json.bak", "one"}}));
}

TEST(WriteFileAtomic, TheFirstWriteToAPathRemovesWhatDeadWritersLeftBesideIt) {
    TempFolder folder;
    const std::string dead = std::to_string(DeadPid());
    // The parent process serves as a writer that is still running and is not this process.
    const std::string live = std::to_string(::getppid());
    for (const std::string& name : {"save.json.tmp." + dead + ".0", "save.json.bak.tmp." + dead + ".1",
                                    "save.json.tmp." + live + ".2", "other.json.tmp." + dead + ".3"})
        WriteText(folder.path() / name, "left behind");

    // The fresh folder makes this the first write to the path. No save.json existed, so
    // KeepPrevious adds no backup, and both leftovers of the dead pid, including the ".bak" one,
    // must be gone.
    ASSERT_TRUE(WriteFileAtomic(folder.path() / "save.json", "new", WriteBackup::KeepPrevious));
    EXPECT_EQ(Snapshot(folder.path()), (std::map<std::string, std::string>{
                                           {"save.json", "new"},
                                           {"save.json.tmp." + live + ".2", "left behind"},   // its writer may still run
                                           {"other.json.tmp." + dead + ".3", "left behind"},  // another file's
                                       }));
}

TEST(MoveAside, RenamesWithSuffixAndUtcTimeAndNeverOverwrites) {
    TempFolder folder;
    fs::path damaged = folder.path() / "prefs.json";

    WriteText(damaged, "first");
    fs::path first = MoveAside(damaged, "corrupt");
    WriteText(damaged, "second");
    fs::path second = MoveAside(damaged, "corrupt");

    EXPECT_FALSE(fs::exists(damaged));
    // With T for the time, two moves in one second give "prefs.json.corrupt-T" and
    // "prefs.json.corrupt-T-1". If the clock ticks in between, the times differ and the check on
    // the numbers below does not apply.
    auto a = SplitAsideName(first.filename().string(), "prefs.json.corrupt-");
    auto b = SplitAsideName(second.filename().string(), "prefs.json.corrupt-");
    ASSERT_TRUE(a) << first;
    ASSERT_TRUE(b) << second;
    EXPECT_EQ(first.parent_path(), folder.path());
    EXPECT_EQ(ReadText(first), "first");
    EXPECT_EQ(ReadText(second), "second");
    // Within the same second the second file takes the next free number.
    if (a->first == b->first) {
        EXPECT_EQ(a->second, "");
        EXPECT_EQ(b->second, "-1");
    }

    std::string error;
    EXPECT_EQ(MoveAside(folder.path() / "missing", "corrupt", &error), fs::path());
    EXPECT_FALSE(error.empty());
    WriteText(damaged, "third");
    // A slash in the suffix would turn the new name into a path elsewhere, so the call fails and
    // the file stays put.
    EXPECT_EQ(MoveAside(damaged, "../escape"), fs::path());
    EXPECT_EQ(ReadText(damaged), "third");
}

namespace {

// Sets or unsets an environment variable for one scope and puts the old value back.
class ScopedEnv {
public:
    // A null value unsets the variable while "" sets it to an empty string, and the data folder
    // table relies on the difference. The old value is copied because a later setenv can
    // invalidate the pointer from getenv.
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name))
            old_ = old;
        if (value)
            ::setenv(name, value, 1);
        else
            ::unsetenv(name);
    }
    ~ScopedEnv() {
        if (old_)
            ::setenv(name_, old_->c_str(), 1);
        else
            ::unsetenv(name_);
    }

private:
    const char* name_;
    std::optional<std::string> old_;
};

}  // namespace

TEST(DataFolder, PrefersTheOverrideThenRaftDataDirThenXdgDataHomeThenHome) {
    TempFolder folder;
    const std::string root = folder.path().string();
    struct Case {
        const char* name;
        const char* dataDirFlag;
        const char* raftDataDir;
        const char* xdgDataHome;
        std::string expected;
    };
    // The rows hold c_str() pointers into these strings, so they have to outlive the table and
    // stay unmodified.
    const std::string overrideDir = root + "/override";
    const std::string raftDir = root + "/raft-dir";
    const std::string xdgDir = root + "/xdg";
    const Case cases[] = {
        {"override wins", overrideDir.c_str(), raftDir.c_str(), xdgDir.c_str(), overrideDir},
        {"RAFT_DATA_DIR next", nullptr, raftDir.c_str(), xdgDir.c_str(), raftDir},
        {"an empty RAFT_DATA_DIR is ignored", nullptr, "", xdgDir.c_str(), xdgDir + "/raft"},
        {"XDG_DATA_HOME next", nullptr, nullptr, xdgDir.c_str(), xdgDir + "/raft"},
        {"a relative XDG_DATA_HOME is ignored", nullptr, nullptr, "relative/xdg", root + "/.local/share/raft"},
        {"HOME last", nullptr, nullptr, nullptr, root + "/.local/share/raft"},
    };
    // HOME points into the temporary folder for the whole loop, so the rows that fall back to it
    // create nothing in the real home.
    ScopedEnv home("HOME", root.c_str());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScopedEnv raft("RAFT_DATA_DIR", c.raftDataDir);
        ScopedEnv xdg("XDG_DATA_HOME", c.xdgDataHome);
        SetDataFolderOverride(c.dataDirFlag ? fs::path(c.dataDirFlag) : fs::path());

        EXPECT_EQ(PersistentDataPath(), fs::path(c.expected));
        EXPECT_TRUE(fs::is_directory(c.expected));  // created on first use
    }
    // The override is not scoped like the variables, so it is cleared here for the tests that
    // follow.
    SetDataFolderOverride({});
}

TEST(DataFolder, TakesItsVariableAndNameFromTheFrontEnd) {
    TempFolder folder;
    const std::string root = folder.path().string();
    const std::string otherDir = root + "/other-dir";
    ScopedEnv home("HOME", root.c_str());
    ScopedEnv xdg("XDG_DATA_HOME", nullptr);
    // Set to a folder that must not be chosen once the identity names another variable.
    ScopedEnv raft("RAFT_DATA_DIR", (root + "/raft-dir").c_str());
    ScopedEnv other("OTHER_DATA_DIR", otherDir.c_str());
    SetDataFolderOverride({});

    SetDataFolderIdentity("OTHER_DATA_DIR", "other");
    EXPECT_EQ(PersistentDataPath(), fs::path(otherDir));
    // Without a variable the folder goes under the data home by its name, whatever else is set.
    SetDataFolderIdentity("", "other");
    EXPECT_EQ(PersistentDataPath(), fs::path(root + "/.local/share/other"));

    // The identity is process-wide and the test above expects these values, so they are put back
    // for whatever order the tests run in.
    SetDataFolderIdentity("RAFT_DATA_DIR", "raft");
}
