/*
 * Passes each log line to the live captures and then to a colour stderr logger, all through one
 * hub shared by the process. The Log functions pick a level and call Write, which records the line
 * under the hub's mutex and settles there whether stderr stays silent. A LogCapture joins the
 * hub's list when constructed, leaves it when destroyed, and reads its own lines under the same
 * mutex.
 */
#include "engine/log/Log.h"

#include <spdlog/logger.h>
#include <spdlog/sinks/stdout_color_sinks.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <mutex>

namespace engine {

// Owns the stderr logger and the list of live captures. It is created on first use and never
// destroyed, so that lines logged from static destructors or late threads still have a home.
struct LogHub {
    // Guards the capture list and also the lines_ of every capture in it.
    std::mutex mutex;
    std::vector<LogCapture*> captures;
    std::atomic<bool> quiet{false};
    std::shared_ptr<spdlog::logger> stderrLogger;

    LogHub() {
        auto sink = std::make_shared<spdlog::sinks::stderr_color_sink_mt>();
        // Not registered with spdlog's registry: nothing else should be able to reconfigure
        // or drop the engine's logger.
        stderrLogger = std::make_shared<spdlog::logger>("engine", std::move(sink));
        stderrLogger->set_pattern("[%^%l%$] %v");
        stderrLogger->set_level(spdlog::level::info);
    }

    static LogHub& Get() {
        static LogHub* hub = new LogHub();
        return *hub;
    }

    void Write(LogLevel level, std::string_view text) {
        bool toStderr = !quiet.load(std::memory_order_relaxed);
        {
            std::lock_guard lock(mutex);
            for (LogCapture* capture : captures) {
                capture->lines_.push_back(LogLine{level, std::string(text)});
                // One capture without echo is enough to keep the line off stderr, whatever the
                // others ask for.
                if (!capture->echo_)
                    toStderr = false;
            }
        }
        if (!toStderr)
            return;
        // Runs after the mutex is released, so slow terminal output does not hold up captures; the
        // _mt sink does its own locking. The text goes in as a plain message, not a format string,
        // so braces in it are printed as they are.
        stderrLogger->log(ToSpdlog(level), spdlog::string_view_t(text.data(), text.size()));
    }

    static spdlog::level::level_enum ToSpdlog(LogLevel level) {
        switch (level) {
        case LogLevel::Info: return spdlog::level::info;
        case LogLevel::Warning: return spdlog::level::warn;
        case LogLevel::Error: return spdlog::level::err;
        }
        return spdlog::level::info;
    }
};

namespace Log {
void Info(std::string_view text) { LogHub::Get().Write(LogLevel::Info, text); }
void Debug(std::string_view text) { LogHub::Get().Write(LogLevel::Info, text); }
void Warning(std::string_view text) { LogHub::Get().Write(LogLevel::Warning, text); }
void Error(std::string_view text) { LogHub::Get().Write(LogLevel::Error, text); }
}  // namespace Log

void SetLogQuiet(bool quiet) { LogHub::Get().quiet.store(quiet, std::memory_order_relaxed); }

LogCapture::LogCapture(bool echo) : echo_(echo) {
    LogHub& hub = LogHub::Get();
    std::lock_guard lock(hub.mutex);
    hub.captures.push_back(this);
}

// Taking the mutex makes destruction wait for a Write in progress, which may still be appending to
// this capture.
LogCapture::~LogCapture() {
    LogHub& hub = LogHub::Get();
    std::lock_guard lock(hub.mutex);
    std::erase(hub.captures, this);
}

std::vector<LogLine> LogCapture::lines() const {
    LogHub& hub = LogHub::Get();
    std::lock_guard lock(hub.mutex);
    return lines_;
}

// Takes no lock here because Count takes it, and the mutex is not recursive.
bool LogCapture::Contains(std::string_view substring) const { return Count(substring) > 0; }

std::size_t LogCapture::Count(std::string_view substring) const {
    LogHub& hub = LogHub::Get();
    std::lock_guard lock(hub.mutex);
    return static_cast<std::size_t>(std::count_if(lines_.begin(), lines_.end(), [&](const LogLine& line) {
        return line.text.find(substring) != std::string::npos;
    }));
}

void LogCapture::Clear() {
    LogHub& hub = LogHub::Get();
    std::lock_guard lock(hub.mutex);
    lines_.clear();
}

}  // namespace engine
