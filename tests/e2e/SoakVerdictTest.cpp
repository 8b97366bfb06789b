/*
 * Checks the soak run's bookkeeping without playing the game: samples are built by hand, written
 * as log lines and read back, or handed to Judge as a series. Judge gets the samples in time order
 * with the warm-up length, and its verdict carries a pass flag and a list of problems that
 * VerdictLine turns into one line of text. Most series start from the same counts and heap size,
 * so a case differs from a steady run only in the values it names.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/soak/Counters.h"
#include "app/soak/Verdict.h"

using app::soak::Judge;
using app::soak::kHeapGrowthLimit;
using app::soak::Sample;

namespace {

// In seconds of each run's own clock, not of the whole soak: a visit 100 s into run 2 is still
// warming up, although its overall clock reads 10100.
constexpr double kWarmup = 600;

// A visit to the main menu by run `process` at `processClock`, with every count at `count`.
Sample Visit(int process, double processClock, long long count = 100, long long heap = 20 << 20, int trips = 1) {
    Sample s;
    // Runs are set 10000 s apart so that the overall clock keeps rising from run to run: 700 s
    // into run 2 becomes 10700.
    s.clock = processClock + (process - 1) * 10000.0;
    s.processClock = processClock;
    s.process = process;
    s.at = "menu";
    s.trips = trips;
    s.counts.fill(count);
    s.heapBytes = heap;
    s.rssKiB = 50000;
    return s;
}

}  // namespace

TEST(SoakSamples, ALineReadsBackAsItWasWrittenAndOtherLinesAreRefused) {
    Sample s = Visit(3, 1234.5, 7, 123456789, 2);
    // One count differs from the rest, so a reader that mixes up the order of the fields is
    // caught.
    s.counts[4] = 42;
    Sample read;
    ASSERT_TRUE(app::soak::Parse(app::soak::Format(s), read)) << app::soak::Format(s);
    EXPECT_EQ(read.counts, s.counts);
    EXPECT_EQ(read.heapBytes, s.heapBytes);
    EXPECT_EQ(read.rssKiB, s.rssKiB);
    EXPECT_EQ(read.process, 3);
    EXPECT_EQ(read.trips, 2);
    EXPECT_EQ(read.at, "menu");
    EXPECT_DOUBLE_EQ(read.processClock, 1234.5);

    const std::string line = app::soak::Format(s);
    for (const std::string& other : {std::string("soak: verdict pass"), std::string("[info] stats0"),
                                     line.substr(0, line.size() - 12), line + " extra=1", line + " objects=x"}) {
        Sample untouched;
        // A marker value: a refused line must leave the caller's sample as it was, even when its
        // first fields could be read.
        untouched.process = 99;
        EXPECT_FALSE(app::soak::Parse(other, untouched)) << other;
        EXPECT_EQ(untouched.process, 99) << other;
    }
}

TEST(SoakVerdict, JudgesMenuVisitsAfterEachRunsWarmUpAgainstTheirBaselines) {
    struct Case {
        const char* what;
        std::vector<Sample> samples;
        bool pass;
        const char* problem;   // a part of the first problem, when it fails
    };
    // Counts this far from 100 would fail the series if samples taken in play were judged.
    Sample playing = Visit(1, 900, 5000);
    playing.at = "play";
    const long long base = 20 << 20;
    // The first judged visit sets the baseline. A count may not move at all (101 against 100
    // fails), while the heap fails only from the limit upwards, one byte less still passing. In
    // the case without a trip, taking the 90 as baseline would make the later 100 look like
    // growth.
    const Case cases[] = {
        {"steady counts and heap", {Visit(1, 700), Visit(1, 800), Visit(1, 900)}, true, ""},
        {"visits during the warm-up are not judged", {Visit(1, 100, 50), Visit(1, 700), Visit(1, 800)}, true, ""},
        {"play samples are not judged", {Visit(1, 700), playing, Visit(1, 900)}, true, ""},
        {"a run is judged only once it has made a trip",
         {Visit(1, 700, 90, base, 0), Visit(1, 800), Visit(1, 900)}, true, ""},
        {"a count that grows", {Visit(1, 700), Visit(1, 800), Visit(1, 900, 101)}, false, "objects 100"},
        {"heap growth just under the limit", {Visit(1, 700), Visit(1, 900, 100, base + kHeapGrowthLimit - 1)}, true, ""},
        {"heap growth of a mebibyte", {Visit(1, 700), Visit(1, 900, 100, base + kHeapGrowthLimit)}, false, "heap"},
        {"a later run warms up again before it is judged",
         {Visit(1, 700), Visit(2, 100, 60, base - 5000), Visit(2, 700), Visit(2, 800)}, true, ""},
        {"a later run that settles elsewhere than the first", {Visit(1, 700), Visit(2, 700, 104)}, false, "run 2"},
        {"a later run's heap against the first run's", {Visit(1, 700), Visit(2, 700, 100, base + (2 << 20))}, false, "heap"},
        {"no visit after the warm-up", {Visit(1, 100), Visit(1, 500)}, false, "no visit"},
    };
    for (const Case& c : cases) {
        const app::soak::Verdict v = Judge(c.samples, kWarmup);
        EXPECT_EQ(v.pass, c.pass) << c.what << ": " << app::soak::VerdictLine(v);
        if (!c.pass) {
            // The next check reads the first problem, which must exist: front on an empty vector
            // is undefined.
            ASSERT_FALSE(v.problems.empty()) << c.what;
            EXPECT_NE(v.problems.front().find(c.problem), std::string::npos) << c.what << ": " << v.problems.front();
        }
    }
}

TEST(SoakVerdict, TheVerdictLineNamesWhatMovedAndTheLargestHeapGrowth) {
    // The heap rises by 4096 bytes at the second visit and is back at the start by the third, so
    // the line must report the largest growth and not the last.
    const app::soak::Verdict v = Judge({Visit(1, 700), Visit(1, 800, 100, (20 << 20) + 4096), Visit(1, 900, 103)}, kWarmup);
    const std::string line = app::soak::VerdictLine(v);
    // Searching backwards from position 0 can match only at the very start, so this is a test for
    // a prefix.
    EXPECT_EQ(line.rfind("soak: verdict fail: 3 menu visits judged, heap growth at most 4096 bytes", 0), 0u) << line;
    // The visit at 800 s still had 100, so the line goes from the baseline straight to the visit
    // that moved.
    EXPECT_NE(line.find("routines 100 at 700 s (run 1), 103 at 900 s (run 1)"), std::string::npos) << line;
}
