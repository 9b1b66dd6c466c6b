// The engine's log: levels, a global debug switch, an error count and capture for tests.
#pragma once

#include <functional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

enum class LogLevel { Debug = 0, Info = 1, Warning = 2, Error = 3 };

struct LogEntry {
    LogLevel level;
    std::string message;
};

class Log {
public:
    // Debug lines are written only while this switch is on.
    static void SetDebugEnabled(bool on);
    static bool DebugEnabled();

    // Lines below this level are dropped from stderr (captures still see them).
    static void SetConsoleLevel(LogLevel level);

    // On stderr a line already printed (same level and text) within the last second of real time
    // is counted instead of printed again; the count follows as one line once the second is over
    // (at the end of that frame) or at the latest here. Captures and the error count see every line.
    static void FlushRepeats();

    static void Write(LogLevel level, std::string_view message);

    template <typename... Args> static void Debug(const Args&... args) {
        if (DebugEnabled()) Write(LogLevel::Debug, Concat(args...));
    }
    template <typename... Args> static void Info(const Args&... args) { Write(LogLevel::Info, Concat(args...)); }
    template <typename... Args> static void Warning(const Args&... args) { Write(LogLevel::Warning, Concat(args...)); }
    template <typename... Args> static void Error(const Args&... args) { Write(LogLevel::Error, Concat(args...)); }

    // Errors written since start-up (or the last reset), for run reports.
    static int ErrorCount();
    static void ResetCounts();

    template <typename... Args> static std::string Concat(const Args&... args) {
        std::ostringstream out;
        (out << ... << args);
        return out.str();
    }
};

// Collects every line written while it lives; nested captures each see every line.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogEntry>& entries() const { return entries_; }
    int Count(LogLevel level) const;
    // True when some line of that level (any level when omitted) contains the text.
    bool Contains(std::string_view text) const;
    bool Contains(LogLevel level, std::string_view text) const;
    void Clear() { entries_.clear(); }
    // While true (the default), captured lines are not also printed to stderr.
    bool quiet = true;

private:
    friend class Log;
    std::vector<LogEntry> entries_;
};
