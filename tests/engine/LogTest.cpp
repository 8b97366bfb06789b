/*
 * Checks that a LogCapture records the text and level of every line logged during its lifetime,
 * including when captures overlap or several threads log at once.
 */
#include "engine/log/Log.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

using namespace engine;

TEST(LogCapture, RecordsLinesWithTheirLevelsWhileAlive) {
    Log::Info("before any capture");
    LogCapture log;
    // Braces must come through as typed, not be read as format placeholders.
    Log::Info("plain {braces} stay");
    Log::Warning("careful");
    Log::Error("broken");
    std::vector<LogLine> lines = log.lines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].level, LogLevel::Info);
    EXPECT_EQ(lines[0].text, "plain {braces} stay");
    EXPECT_EQ(lines[1].level, LogLevel::Warning);
    EXPECT_EQ(lines[2].level, LogLevel::Error);
    EXPECT_FALSE(log.Contains("before"));
    log.Clear();
    EXPECT_TRUE(log.lines().empty());
}

TEST(LogCapture, NestedCapturesBothRecord) {
    LogCapture outer;
    Log::Info("one");
    {
        LogCapture inner(true);
        Log::Info("two");
        EXPECT_EQ(inner.lines().size(), 1u);
    }
    Log::Info("three");
    EXPECT_EQ(outer.lines().size(), 3u);
}

TEST(LogCapture, CountsLinesFromOtherThreads) {
    LogCapture log;
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([] {
            for (int i = 0; i < 250; ++i)
                Log::Warning("from a worker");
        });
    for (std::thread& t : threads)
        t.join();
    // Four threads times 250 lines. The joins come first, so the total is final and a single lost
    // line would show.
    EXPECT_EQ(log.Count("worker"), 1000u);
}
