// The engine's log.
#include "engine/core/Log.h"

#include "engine/core/EngineHooks.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <unordered_map>

namespace {
// Counts errors, hands each line to the live captures, and prints those at or above the console
// level to stderr. Within a window of about a second a repeated line is printed once and then only
// counted. FlushRepeats prints the counts and starts a new window; Write calls it when a line
// comes after the window has passed, and a frame-end hook does so when no further line comes.
bool g_debug = false;
LogLevel g_console = LogLevel::Debug;
int g_errors = 0;
std::vector<LogCapture*>& Captures() {
    static std::vector<LogCapture*> captures;
    return captures;
}
// The console lines of the current second: how often each came again.
struct Repeats {
    std::unordered_map<std::string, size_t> index;  // "<level>] <text>" -> its place in lines
    std::vector<std::pair<std::string, int>> lines; // in the order first printed, with times again
    std::chrono::steady_clock::time_point since;
    bool hooked = false;
};
constexpr auto kRepeatWindow = std::chrono::seconds(1);
// Past this many distinct lines in a second, lines print as they come.
constexpr size_t kMaxTracked = 4096;
Repeats& R() {
    static Repeats* r = new Repeats; // never destroyed: lines may come at exit
    return *r;
}
const char* LevelName(LogLevel level) {
    switch (level) {
    case LogLevel::Debug:
        return "debug";
    case LogLevel::Info:
        return "info";
    case LogLevel::Warning:
        return "warning";
    case LogLevel::Error:
        return "error";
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
    // Counted before any filter, so errors kept off the console still show in ErrorCount.
    if (level == LogLevel::Error) ++g_errors;
    bool quiet = false;
    for (LogCapture* c : Captures()) {
        c->entries_.push_back({level, std::string(message)});
        // One quiet capture silences the console for everyone, but the other captures still get
        // the line.
        quiet = quiet || c->quiet;
    }
    if (quiet || level < g_console) return;
    Repeats& r = R();
    if (!r.hooked) {
        // The hook is added once, when the first line passes the filters.
        r.hooked = true;
        EngineHooks::Add(EnginePhase::FrameEnd, [] {
            if (std::chrono::steady_clock::now() - R().since >= kRepeatWindow) FlushRepeats();
        });
    }
    const auto now = std::chrono::steady_clock::now();
    if (now - r.since >= kRepeatWindow) {
        FlushRepeats();
        r.since = now;
    }
    // The level is part of the key, so equal texts at two levels are counted apart. The opening
    // bracket is left for FlushRepeats to add: "error] Disk full" seen three times ends as
    // "[error] Disk full (repeated 2 more times)".
    std::string key = std::string(LevelName(level)) + "] " + std::string(message);
    if (auto it = r.index.find(key); it != r.index.end()) {
        ++r.lines[it->second].second;
        return;
    }
    if (r.lines.size() < kMaxTracked) {
        // The index is taken before the line is appended, so it is the place the line will have.
        r.index.emplace(key, r.lines.size());
        r.lines.emplace_back(std::move(key), 0);
    }
    // A string_view need not end in a null, so the length is passed along.
    std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), static_cast<int>(message.size()), message.data());
}

void Log::FlushRepeats() {
    Repeats& r = R();
    for (const auto& [key, again] : r.lines)
        if (again > 0) std::fprintf(stderr, "[%s (repeated %d more times)\n", key.c_str(), again);
    // Both are cleared together, because index holds positions in lines.
    r.lines.clear();
    r.index.clear();
    r.since = std::chrono::steady_clock::now();
}

// The list holds the capture's address, so the destructor must take it out again.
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
    // Matches part of a message, case included. An empty text matches as soon as there is one
    // entry.
    return std::any_of(entries_.begin(), entries_.end(),
                       [&](const LogEntry& e) { return e.message.find(text) != std::string::npos; });
}

bool LogCapture::Contains(LogLevel level, std::string_view text) const {
    return std::any_of(entries_.begin(), entries_.end(), [&](const LogEntry& e) {
        return e.level == level && e.message.find(text) != std::string::npos;
    });
}
