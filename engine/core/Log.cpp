// The engine's log.
#include "engine/core/Log.h"

#include <algorithm>
#include <cstdio>

namespace {
// Filters and delivers log lines. Every line passes through Log::Write, which counts errors, hands
// a copy to each live LogCapture, and then prints to stderr unless a capture is quiet or the level
// is too low. Captures add and remove themselves from one shared list.
bool g_debug = false;
LogLevel g_console = LogLevel::Debug;
int g_errors = 0;
// A function-local static is built on first use, so it exists even for a capture constructed
// during static initialisation.
std::vector<LogCapture*>& Captures() {
    static std::vector<LogCapture*> captures;
    return captures;
}
const char* LevelName(LogLevel level) {
    switch (level) {
    case LogLevel::Debug: return "debug";
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
    }
    return "?";
}
} // namespace

void Log::SetDebugEnabled(bool on) { g_debug = on; }
bool Log::DebugEnabled() { return g_debug; }
void Log::SetConsoleLevel(LogLevel level) { g_console = level; }
int Log::ErrorCount() { return g_errors; }
void Log::ResetCounts() { g_errors = 0; }

void Log::Write(LogLevel level, std::string_view message) {
    if (level == LogLevel::Error) ++g_errors;
    bool quiet = false;
    for (LogCapture* c : Captures()) {
        // Captures are fed before the console check, so the console level never hides a line from
        // them.
        c->entries_.push_back({level, std::string(message)});
        quiet = quiet || c->quiet;
    }
    if (quiet || level < g_console) return;
    // A string_view need not end in a zero byte, so the length is passed explicitly.
    std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), static_cast<int>(message.size()), message.data());
}

LogCapture::LogCapture() { Captures().push_back(this); }
LogCapture::~LogCapture() {
    auto& all = Captures();
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

int LogCapture::Count(LogLevel level) const {
    return static_cast<int>(
        std::count_if(entries_.begin(), entries_.end(), [&](const LogEntry& e) { return e.level == level; }));
}

bool LogCapture::Contains(std::string_view text) const {
    return std::any_of(entries_.begin(), entries_.end(),
                       [&](const LogEntry& e) { return e.message.find(text) != std::string::npos; });
}

bool LogCapture::Contains(LogLevel level, std::string_view text) const {
    return std::any_of(entries_.begin(), entries_.end(), [&](const LogEntry& e) {
        return e.level == level && e.message.find(text) != std::string::npos;
    });
}
