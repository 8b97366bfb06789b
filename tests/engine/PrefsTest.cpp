/*
 * Tests the preference store against real files in temporary folders. Values go in through the
 * static setters, reach prefs.json on a save, and are read again once the in-memory store has been
 * dropped. Store and data folder override are shared by the whole process, so the fixture gives
 * each test a new folder and resets both afterwards. The store loads on first access, which lets a
 * test put a file in place by hand before it reads anything. Later tests turn to damaged and
 * unreadable files, failed saves, a reader running beside the writer and leftover temporary files.
 */
#include "engine/io/DataFolder.h"
#include "engine/io/Files.h"
#include "engine/log/Log.h"
#include "engine/prefs/PlayerPrefs.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>
#include <thread>
#include <variant>
#include <vector>

#include "tests/persistence/FileFaults.h"

namespace fs = std::filesystem;
using namespace engine;

namespace {

// Only makes up a name and creates nothing. The process id keeps test runs in parallel processes
// apart and the counter keeps calls within one process apart: process 4242 gets names ending in
// 4242-0-data, then 4242-1-other. The counter is a plain int, so call this from one thread.
fs::path UniqueTempFolder(const char* tag) {
    static int counter = 0;
    return fs::temp_directory_path() /
           ("raft-prefs-" + std::to_string(::getpid()) + "-" + std::to_string(counter++) + "-" + tag);
}

// Replaces whatever the file held. Binary mode keeps the bytes as given, so contents can be
// compared exactly, and the stream closes on return, so the text is there for the next reader.
void WriteText(const fs::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
}

// A file that cannot be opened gives an empty string, just like an empty file.
std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream buffer;
    buffer << in.rdbuf();
    return buffer.str();
}

// Directory order is unspecified, so the names are sorted to let callers compare whole lists. A
// folder that does not exist makes the iterator throw.
std::vector<std::string> FileNames(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Each test gets its own data folder and a store that has read nothing yet.
class PrefsTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = UniqueTempFolder("data");
        fs::create_directories(folder_);
        UseFolder(folder_);
    }
    void TearDown() override {
        PlayerPrefs::ResetForTests();
        SetDataFolderOverride({});
        // The overloads taking an error code do not throw, so a folder that a test has already
        // moved or removed does not break the clean-up.
        std::error_code ignored;
        for (const fs::path& f : extraFolders_)
            fs::remove_all(f, ignored);
        fs::remove_all(folder_, ignored);
    }

    // Points at the folder and then drops the store, so the next access loads from the new place.
    // Whatever file the test wants read must be written before that access.
    static void UseFolder(const fs::path& folder) {
        SetDataFolderOverride(folder);
        PlayerPrefs::ResetForTests();
    }
    // Forgets the in-memory store so the next read comes from the file.
    static void Reload() { PlayerPrefs::ResetForTests(); }
    // The file in the test's main folder. Tests that switch to an extra folder build their own
    // path.
    fs::path file() const { return folder_ / "prefs.json"; }
    // Creates the folder and notes it for removal in TearDown. The note is just a path, so a test
    // may rename or delete the folder meanwhile.
    fs::path ExtraFolder(const char* tag) {
        fs::path f = UniqueTempFolder(tag);
        fs::create_directories(f);
        extraFolders_.push_back(f);
        return f;
    }

    fs::path folder_;
    std::vector<fs::path> extraFolders_;
};

using Stored = std::variant<int, float, std::string>;

// Picks the setter from the type the variant holds; what is neither int nor float must be the
// string.
void Store(const std::string& key, const Stored& value) {
    if (auto* i = std::get_if<int>(&value))
        PlayerPrefs::SetInt(key, *i);
    else if (auto* f = std::get_if<float>(&value))
        PlayerPrefs::SetFloat(key, *f);
    else
        PlayerPrefs::SetString(key, std::get<std::string>(value));
}

// Reads the key as the type of expected, with a default that no case uses.
Stored Read(const std::string& key, const Stored& expected) {
    // Only the type of expected matters here, not its value. The result comes back as a variant
    // too, so comparing the two checks type and value together.
    if (std::holds_alternative<int>(expected))
        return PlayerPrefs::GetInt(key, -12345);
    if (std::holds_alternative<float>(expected))
        return PlayerPrefs::GetFloat(key, -12345.0f);
    return PlayerPrefs::GetString(key, "<default>");
}

}  // namespace

TEST_F(PrefsTest, EachTypeReadsBackExactlyInMemoryAndAfterReloadingTheFile) {
    // Picked for the edges: both ends of int, floats very small, very large and without an exact
    // binary form, a whole number that must stay a float, an empty string, and text and keys that
    // need escaping in JSON.
    const std::vector<std::pair<std::string, Stored>> cases = {
        {"zero", 0},
        {"runs", 42},
        {"lowest", std::numeric_limits<int>::min()},
        {"highest", std::numeric_limits<int>::max()},
        {"volume", 0.1f},
        {"tiny", -1.0e-30f},
        {"huge", 3.0e38f},
        {"whole", 3.0f},
        {"empty", std::string()},
        {"name", std::string("Ünïcødé ✓")},
        {"awkward", std::string("quote \" backslash \\ newline \n tab \t")},
        {"a key with spaces and \"quotes\"", std::string("fine")},
    };
    // Stores everything before reading anything, so an entry that overwrote another would show.
    for (const auto& [key, value] : cases)
        Store(key, value);
    for (const auto& [key, value] : cases)
        EXPECT_EQ(Read(key, value), value) << key;

    ASSERT_TRUE(PlayerPrefs::Save());
    // From here on values can come only from the file, so the second pass tests writing and
    // parsing rather than memory.
    Reload();
    for (const auto& [key, value] : cases)
        EXPECT_EQ(Read(key, value), value) << key << " after reload";
}

TEST_F(PrefsTest, ReadingAKeyAsAnotherTypeGivesTheDefault) {
    PlayerPrefs::SetInt("count", 3);
    PlayerPrefs::SetFloat("speed", 1.5f);
    PlayerPrefs::SetString("name", "7");
    struct Case {
        const char* key;
        int asInt;
        float asFloat;
        std::string asString;
    };
    // No conversion takes place, not even where one would be easy: the int 3 is not given as 3.0,
    // nor the string "7" as 7.
    const Case cases[] = {
        {"count", 3, -1.0f, "<d>"},
        {"speed", -1, 1.5f, "<d>"},
        {"name", -1, -1.0f, "7"},
        {"absent", -1, -1.0f, "<d>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(PlayerPrefs::GetInt(c.key, -1), c.asInt);
        EXPECT_EQ(PlayerPrefs::GetFloat(c.key, -1.0f), c.asFloat);
        EXPECT_EQ(PlayerPrefs::GetString(c.key, "<d>"), c.asString);
    }
    // Without a default argument a missing key reads as zero or as an empty string.
    EXPECT_EQ(PlayerPrefs::GetInt("absent"), 0);
    EXPECT_EQ(PlayerPrefs::GetFloat("absent"), 0.0f);
    EXPECT_EQ(PlayerPrefs::GetString("absent"), "");

    // Setting a key with another type replaces it.
    PlayerPrefs::SetString("count", "three");
    // The int 3 is gone, not kept beside the string, so the default comes back.
    EXPECT_EQ(PlayerPrefs::GetInt("count", -1), -1);
    EXPECT_EQ(PlayerPrefs::GetString("count"), "three");
}

TEST_F(PrefsTest, HasKeyAndDeletionsAreKeptOnDisk) {
    PlayerPrefs::SetInt("a", 1);
    PlayerPrefs::SetFloat("b", 2.0f);
    PlayerPrefs::SetString("c", "3");
    EXPECT_TRUE(PlayerPrefs::HasKey("a"));
    EXPECT_TRUE(PlayerPrefs::HasKey("b"));
    EXPECT_FALSE(PlayerPrefs::HasKey("d"));

    PlayerPrefs::DeleteKey("a");
    PlayerPrefs::DeleteKey("d");  // absent: nothing happens
    EXPECT_FALSE(PlayerPrefs::HasKey("a"));
    ASSERT_TRUE(PlayerPrefs::Save());
    Reload();
    EXPECT_FALSE(PlayerPrefs::HasKey("a"));
    EXPECT_TRUE(PlayerPrefs::HasKey("b"));
    EXPECT_TRUE(PlayerPrefs::HasKey("c"));

    PlayerPrefs::DeleteAll();
    EXPECT_FALSE(PlayerPrefs::HasKey("b"));
    // Deleting has to count as a change. If it did not, this save would write nothing and "b"
    // would return from the file saved above.
    ASSERT_TRUE(PlayerPrefs::Save());
    Reload();
    EXPECT_FALSE(PlayerPrefs::HasKey("b"));
    EXPECT_FALSE(PlayerPrefs::HasKey("c"));
}

TEST_F(PrefsTest, ReadsTheDocumentedFileFormat) {
    // Written before the store is first used, so it is what gets loaded. The entry "rounded" has a
    // whole number as its value, which must still be accepted for a float.
    WriteText(file(), R"({"runs": {"t": "int", "v": 3},
                          "volume": {"t": "float", "v": 0.25},
                          "rounded": {"t": "float", "v": 2},
                          "name": {"t": "string", "v": "Ana"}})");
    EXPECT_EQ(PlayerPrefs::GetInt("runs"), 3);
    EXPECT_EQ(PlayerPrefs::GetFloat("volume"), 0.25f);
    EXPECT_EQ(PlayerPrefs::GetFloat("rounded"), 2.0f);
    EXPECT_EQ(PlayerPrefs::GetString("name"), "Ana");

    PlayerPrefs::SetFloat("volume", 0.1f);
    ASSERT_TRUE(PlayerPrefs::Save());
    // The searched text has a space after each colon, so the spacing of the saved JSON is checked
    // along with its content.
    std::string saved = ReadText(file());
    EXPECT_NE(saved.find(R"("t": "float")"), std::string::npos) << saved;
    EXPECT_NE(saved.find(R"("v": 0.1)"), std::string::npos) << saved;  // floats stay short
}

TEST_F(PrefsTest, SaveWritesOnlyWhenSomethingChanged) {
    PlayerPrefs::SetInt("runs", 1);
    ASSERT_TRUE(PlayerPrefs::Save());
    // Serves as a marker: the store has already loaded and does not look at the file again, and
    // any write would wipe this text out.
    WriteText(file(), "written by someone else");

    EXPECT_TRUE(PlayerPrefs::Save());  // nothing changed
    PlayerPrefs::SetInt("runs", 1);    // the same value is no change
    EXPECT_TRUE(PlayerPrefs::Flush());
    EXPECT_EQ(ReadText(file()), "written by someone else");

    // A real change does write, replacing the foreign text with a file that loads again.
    PlayerPrefs::SetInt("runs", 2);
    EXPECT_TRUE(PlayerPrefs::Save());
    Reload();
    EXPECT_EQ(PlayerPrefs::GetInt("runs"), 2);
}

TEST_F(PrefsTest, ADamagedFileIsMovedAsideAndDefaultsAreUsed) {
    struct Case {
        const char* name;
        std::string contents;
    };
    const Case cases[] = {
        {"garbage", "\x01\x02 this is not JSON \xff"},
        {"truncated JSON", R"({"runs": {"t": "int", "v": 3}, "name": {"t": "str)"},
        {"empty", ""},
        {"an array instead of an object", R"([{"t": "int", "v": 3}])"},
        {"a bare string", R"("runs")"},
        // Floats are read as floats, so a number beyond their range cannot be read at all.
        {"a number too large for a float", R"({"runs": {"t": "int", "v": 3}, "far": {"t": "float", "v": 1e300}})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::path data = ExtraFolder("damaged");
        // Selected before the file is written, which works because nothing is read until the
        // GetInt below.
        UseFolder(data);
        WriteText(data / "prefs.json", c.contents);

        LogCapture log;
        // This first access loads the file, finds the damage and moves it aside. Some cases hold a
        // readable "runs" of 3, yet the answer is the default 7: a damaged file is rejected as a
        // whole.
        EXPECT_EQ(PlayerPrefs::GetInt("runs", 7), 7);
        EXPECT_FALSE(PlayerPrefs::HasKey("name"));

        std::vector<std::string> names = FileNames(data);
        // Just the moved file is there; a new prefs.json does not appear until something is saved.
        ASSERT_EQ(names.size(), 1u);
        // rfind with position 0 matches only at the start, so this checks the prefix and leaves
        // the rest of the name open.
        EXPECT_EQ(names[0].rfind("prefs.json.corrupt-", 0), 0u) << names[0];
        EXPECT_EQ(ReadText(data / names[0]), c.contents);  // kept as it was
        std::vector<LogLine> lines = log.lines();
        // One warning for the file, although the store has been asked twice by now.
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0].level, LogLevel::Warning);
        EXPECT_NE(lines[0].text.find("damaged"), std::string::npos) << lines[0].text;

        // The store works on: the next save writes a good file and keeps the damaged one.
        PlayerPrefs::SetInt("runs", 8);
        ASSERT_TRUE(PlayerPrefs::Save());
        Reload();
        EXPECT_EQ(PlayerPrefs::GetInt("runs"), 8);
        // The new prefs.json and the damaged file beside it.
        EXPECT_EQ(FileNames(data).size(), 2u);
    }
}

TEST_F(PrefsTest, EntriesOfTheWrongShapeAreSkippedOneLogLineEach) {
    // Nine entries, two of them good. The file as a whole is valid JSON, so the bad ones are
    // dropped singly and the good ones still load. 10000000000 is out of range because an int ends
    // at 2147483647.
    WriteText(file(), R"({"good int": {"t": "int", "v": 5},
                          "good string": {"t": "string", "v": "yes"},
                          "bare number": 5,
                          "no value": {"t": "int"},
                          "int as text": {"t": "int", "v": "5"},
                          "int as fraction": {"t": "int", "v": 5.5},
                          "int out of range": {"t": "int", "v": 10000000000},
                          "string as number": {"t": "string", "v": 5},
                          "unknown type": {"t": "bool", "v": true}})");
    LogCapture log;
    EXPECT_EQ(PlayerPrefs::GetInt("good int"), 5);
    EXPECT_EQ(PlayerPrefs::GetString("good string"), "yes");
    for (const char* bad : {"bare number", "no value", "int as text", "int as fraction", "int out of range",
                            "string as number", "unknown type"}) {
        EXPECT_FALSE(PlayerPrefs::HasKey(bad)) << bad;
        // The log has to name the key in quotes, and only once, so that a user can tell which
        // entry was dropped.
        EXPECT_EQ(log.Count(std::string("\"") + bad + "\""), 1u) << bad;
    }
    // Seven bad entries, seven lines: the good ones add nothing to the log.
    EXPECT_EQ(log.lines().size(), 7u);
    EXPECT_EQ(FileNames(folder_), std::vector<std::string>{"prefs.json"});  // not moved aside
}

TEST_F(PrefsTest, NonFiniteFloatsAreRefused) {
    PlayerPrefs::SetFloat("speed", 1.0f);
    for (float bad : {std::nanf(""), std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity()}) {
        // A new capture for each value, so the count below starts from zero every time.
        LogCapture log;
        PlayerPrefs::SetFloat("speed", bad);
        PlayerPrefs::SetFloat("fresh", bad);
        // A refused value leaves the earlier one in place, and for a new key it creates no entry.
        EXPECT_EQ(PlayerPrefs::GetFloat("speed"), 1.0f);
        EXPECT_FALSE(PlayerPrefs::HasKey("fresh"));
        EXPECT_EQ(log.Count("speed"), 1u);
    }
}

TEST_F(PrefsTest, AReaderSeesEitherTheOldOrTheNewFileNeverAMix) {
    // Large values make a non-atomic write visible as a file holding part of a value.
    const std::size_t size = 200000;
    // Saved before the reader starts, so the file exists from its first read on and a missing file
    // is always a failure.
    PlayerPrefs::SetString("x", std::string(size, 'p'));
    ASSERT_TRUE(PlayerPrefs::Save());

    std::atomic<bool> done{false};
    std::atomic<int> mixed{0};
    std::atomic<int> reads{0};
    std::thread reader([&] {
        while (!done.load()) {
            std::optional<std::string> text = ReadFile(file());
            if (!text) {
                ++mixed;  // the file must exist at every moment
                continue;
            }
            // Neither the key "x" nor the words of the file format contain p or q, so these counts
            // come from the value alone.
            auto p = std::count(text->begin(), text->end(), 'p');
            auto q = std::count(text->begin(), text->end(), 'q');
            // A good read has all 200000 of one letter and none of the other. A file cut off at
            // 120000 q, or one with both letters, counts as mixed.
            if (!((p == static_cast<long>(size) && q == 0) || (q == static_cast<long>(size) && p == 0)))
                ++mixed;
            ++reads;
        }
    });
    for (int i = 0; i < 40; ++i) {
        // Starts with q because p is already stored. Each round must differ from the last, or the
        // save would find no change and write nothing.
        PlayerPrefs::SetString("x", std::string(size, i % 2 == 0 ? 'q' : 'p'));
        ASSERT_TRUE(PlayerPrefs::Save());
    }
    // Has to come before the join, since the reader loops until it sees this flag.
    done = true;
    reader.join();
    EXPECT_EQ(mixed.load(), 0) << "of " << reads.load() << " reads";
}

TEST_F(PrefsTest, AFailedSaveIsReportedAndTheChangesWaitForTheNextSave) {
    PlayerPrefs::SetInt("runs", 1);
    ASSERT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::SetInt("runs", 2);

    // The data folder turns into a regular file, so no temporary file can be made beside prefs.json.
    fs::path moved = ExtraFolder("moved");
    // Only the unique name and its place in the clean-up list are wanted, so the folder just made
    // gives way to the renamed one.
    fs::remove(moved);
    fs::rename(folder_, moved);
    WriteText(folder_, "not a folder");
    // The counter belongs to the process and may already be above zero, so the test compares
    // against its value here.
    const size_t failed = PlayerPrefs::FailedSaves();
    {
        LogCapture log;
        EXPECT_FALSE(PlayerPrefs::Save());
        EXPECT_TRUE(log.Contains("cannot save the preferences"));
    }
    EXPECT_EQ(PlayerPrefs::FailedSaves(), failed + 1);   // for the window to tell
    // A failed save does not roll back memory: the new value is still the one in use.
    EXPECT_EQ(PlayerPrefs::GetInt("runs"), 2);
    EXPECT_NE(ReadText(moved / "prefs.json").find(R"("v": 1)"), std::string::npos);  // the old file

    fs::remove(folder_);
    fs::rename(moved, folder_);
    // No setter is called in between, so this writes only if the failed save left the change
    // marked as unsaved.
    ASSERT_TRUE(PlayerPrefs::Save());
    // A successful save neither raises the count nor sets it back.
    EXPECT_EQ(PlayerPrefs::FailedSaves(), failed + 1);
    Reload();
    EXPECT_EQ(PlayerPrefs::GetInt("runs"), 2);
}

TEST_F(PrefsTest, FollowsTheDataFolderWhenItChanges) {
    PlayerPrefs::SetString("where", "first");
    ASSERT_TRUE(PlayerPrefs::Save());

    fs::path other = ExtraFolder("other");
    // Changes the override without resetting the store, which has to notice the new folder by
    // itself.
    SetDataFolderOverride(other);
    EXPECT_FALSE(PlayerPrefs::HasKey("where"));
    PlayerPrefs::SetString("where", "second");  // unsaved when the folder changes back

    SetDataFolderOverride(folder_);
    // Shows that the store went back to the first file and did not carry "second" over.
    EXPECT_EQ(PlayerPrefs::GetString("where"), "first");
    // Nobody called Save for this value; switching folders must write pending changes to the
    // folder they belong to.
    EXPECT_NE(ReadText(other / "prefs.json").find("second"), std::string::npos);
}

// A preference file the system will not let us read may be perfectly good: it stays as it is,
// the store runs on defaults and no save replaces it while this folder is in use.
TEST_F(PrefsTest, AFileThatCannotBeReadIsKeptAndNotSavedOver) {
    enum class Fault { NoFreeDescriptors, LinkToNowhere };
    for (Fault fault : {Fault::NoFreeDescriptors, Fault::LinkToNowhere}) {
        SCOPED_TRACE(fault == Fault::NoFreeDescriptors ? "out of file descriptors" : "a link to nowhere");
        fs::path data = ExtraFolder("unreadable");
        if (fault == Fault::LinkToNowhere) {
            // The target's folder does not exist, so opening the file fails although the link
            // itself is there. That must not be taken for a missing file.
            fs::create_symlink(data / "unmounted" / "prefs.json", data / "prefs.json");
        } else {
            WriteText(data / "prefs.json", R"({"runs": {"t": "int", "v": 3}})");
        }
        UseFolder(data);
        // Noted before the store's first access, so any file it adds, renames or removes later
        // shows up in the comparison.
        const std::vector<std::string> namesBefore = FileNames(data);
        const std::string before = fault == Fault::LinkToNowhere ? std::string() : ReadText(data / "prefs.json");

        LogCapture log;
        {
            // An optional, so descriptors run out for one of the two faults only. The inner block
            // ends the shortage right after the first access, before the test needs files of its
            // own.
            std::optional<save_testing::NoFreeDescriptors> exhausted;
            if (fault == Fault::NoFreeDescriptors)
                exhausted.emplace();
            // The default and not the 3 in the file, since the load has failed.
            EXPECT_EQ(PlayerPrefs::GetInt("runs", 7), 7);
        }
        EXPECT_FALSE(PlayerPrefs::Unreadable().empty());
        ASSERT_EQ(log.lines().size(), 1u);
        // An error, where a damaged file gives just a warning.
        EXPECT_EQ(log.lines()[0].level, LogLevel::Error);
        EXPECT_NE(log.lines()[0].text.find("could not be read"), std::string::npos) << log.lines()[0].text;

        PlayerPrefs::SetInt("runs", 8);
        // Descriptors are free again by now, yet the save is still refused: the failed load
        // counts, not whether a write could succeed.
        EXPECT_FALSE(PlayerPrefs::Save());
        EXPECT_TRUE(log.Contains("not saving over the unreadable preference file"));
        // The same names as before: the file was not moved aside and no temporary was left.
        EXPECT_EQ(FileNames(data), namesBefore);
        if (fault == Fault::LinkToNowhere) {
            // Putting a new file in its place would have turned the link into a regular file.
            EXPECT_TRUE(fs::is_symlink(data / "prefs.json"));
        } else {
            EXPECT_EQ(ReadText(data / "prefs.json"), before);
            Reload();   // a later run reads it as it was
            // Still 3, so neither the default 7 nor the refused 8 has reached the disk.
            EXPECT_EQ(PlayerPrefs::GetInt("runs"), 3);
            EXPECT_TRUE(PlayerPrefs::Unreadable().empty());
        }
    }
}

TEST_F(PrefsTest, ASaveRemovesTheTemporariesThatKilledSavesLeft) {
    // The child leaves at once through _exit, which skips exit handlers and does not flush buffers
    // copied from the parent. Once waited for, its id stands for a process that has ended.
    pid_t child = ::fork();
    if (child == 0)
        ::_exit(0);
    ::waitpid(child, nullptr, 0);   // a pid that surely runs no more
    // The name carries the id of the process that was saving, followed by a number. With that
    // process gone, the file counts as a leftover.
    const std::string stale = "prefs.json.tmp." + std::to_string(child) + ".0";
    WriteText(folder_ / stale, std::string(1000, 'x'));
    // The save needs a change to write, as it does nothing otherwise.
    PlayerPrefs::SetInt("runs", 1);
    ASSERT_TRUE(PlayerPrefs::Save());
    EXPECT_EQ(FileNames(folder_), std::vector<std::string>{"prefs.json"});
}
