#pragma once
// The engine log. Every line goes to stderr as "[level] text" (unless silenced) and to every live
// LogCapture, so tests can read what the engine said without scraping the terminal.
// All functions here are safe to call from any thread, including during static destruction.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
    LogLevel level;
    std::string text;
};

namespace Log {
void Info(std::string_view text);      // an ordinary line, written exactly as given
void Debug(std::string_view text);     // same as Info: the engine keeps one verbosity level
void Warning(std::string_view text);   // something went wrong and a safe default was used
void Error(std::string_view text);     // something failed and was skipped
}  // namespace Log

// Silences stderr output (headless benchmarks, soak runs). Captures still record every line.
void SetLogQuiet(bool quiet);

// While alive, records every line logged from any thread. Nested captures all record.
// While any capture made with echo == false is alive, lines stay off stderr so that test output
// stays readable; with echo == true the capture records and stderr output continues.
class LogCapture {
public:
    explicit LogCapture(bool echo = false);
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<LogLine> lines() const;                   // a copy of the lines so far, oldest first
    bool Contains(std::string_view substring) const;      // true when any line contains it
    std::size_t Count(std::string_view substring) const;  // lines containing it (once per line)
    void Clear();                                         // forgets the lines recorded so far

private:
    friend struct LogHub;
    std::vector<LogLine> lines_;
    bool echo_;
};

}  // namespace engine
