// PlayerPrefs: the in-memory table the game reads, and the frame-end commits that make it durable.
#include "engine/platform/PlayerPrefs.h"

#include "engine/core/EngineHooks.h"
#include "engine/core/Log.h"
#include "engine/platform/prefs/PrefsStore.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <unordered_map>
#include <pthread.h>
#include <pwd.h>
#include <unistd.h>
#include <vector>

namespace {

using prefs::Slot;
using prefs::Value;

// After every other hook of the phase, so what they write still goes into this commit.
constexpr int kHookOrder = 1000;

struct State {
    prefs::Table table;
    std::unique_ptr<prefs::Store> store;
    // Slots changed since the last commit, each once; node pointers stay valid until erased.
    std::vector<Slot*> dirty;
    bool clearAll = false; // a DeleteAll waits to be committed
    // What the open store holds, as of the last commit: what is left when unsaved changes are given up.
    std::unordered_map<std::string, Value> stored;
    int unsavedAtClose = 0;
    bool warnedMemoryOnly = false;
    int failedCommits = 0; // in a row; only the first is logged as an error
    std::vector<EngineHooks::Id> hooks;
    // Stores inherited by a forked child: never closed there, they belong to the parent.
    std::vector<std::unique_ptr<prefs::Store>> inherited;
};

// Never destroyed: nothing at exit may run after the log is gone.
State& S() {
    static State* state = new State;
    return *state;
}

// Warns once for each stretch without a store: Open, Close and a fork's child rearm the flag.
void WarnMemoryOnly(const std::string& key) {
    State& s = S();
    if (s.warnedMemoryOnly) return;
    s.warnedMemoryOnly = true;
    Log::Warning("PlayerPrefs: no preference store is open; '", key,
                 "' and later changes are kept in memory only and will not be saved");
}

bool Same(int a, int b) { return a == b; }
bool Same(float a, float b) { return std::bit_cast<uint32_t>(a) == std::bit_cast<uint32_t>(b); }
bool Same(const std::string& a, const std::string& b) { return a == b; }

// The flag inside the slot keeps the queue free of duplicates without a search; Flush clears it
// once the slot is saved.
void MarkDirty(Slot& slot) {
    if (slot.second.dirty) return;
    slot.second.dirty = true;
    S().dirty.push_back(&slot);
}

// The last write decides a key's type: a slot holding another type or a deletion marker is
// overwritten by emplace. A key deleted and set again before the commit is still queued, so it
// reaches the commit once, with its new value.
template <typename T> void Write(const std::string& key, const T& value) {
    State& s = S();
    if (!s.store) WarnMemoryOnly(key);
    auto it = s.table.try_emplace(key).first;
    Value& held = it->second.value;
    if (T* old = std::get_if<T>(&held)) {
        // The same value again (the game rewrites some every frame) is already saved or pending.
        if (Same(*old, value)) return;
        *old = value;
    } else {
        held.emplace<T>(value);
    }
    if (s.store) MarkDirty(*it);
}

// Null for a missing key, a deletion marker or a value of another type, which is how the getters
// come to their default. The pointer leads into the table, so use it before the entry can change.
template <typename T> const T* Find(const std::string& key) {
    const prefs::Table& table = S().table;
    auto it = table.find(key);
    return it == table.end() ? nullptr : std::get_if<T>(&it->second.value);
}

void RemoveHooks() {
    for (EngineHooks::Id id : S().hooks) EngineHooks::Remove(id);
    S().hooks.clear();
}

void AddHooks() {
    // Old hooks go first, so adding them again can't leave two flushes in one phase.
    RemoveHooks();
    auto flush = [] { PlayerPrefs::Flush(); };
    S().hooks = {
        EngineHooks::Add(EnginePhase::FrameEnd, flush, kHookOrder),
        EngineHooks::Add(EnginePhase::Quit, flush, kHookOrder),
        EngineHooks::Add(EnginePhase::Background, flush, kHookOrder),
        EngineHooks::Add(
            EnginePhase::Reset, [] { PlayerPrefs::Close(); }, kHookOrder),
    };
}

// The child of a fork shares the parent's lock and database handles; using either would break the
// parent's store. The child carries on with its copy of the values, in memory only.
void AfterForkInChild() {
    State& s = S();
    if (s.store) {
        s.store->Forget();
        // Moved rather than reset, so the store's destructor doesn't run in the child. The null
        // pointer left behind puts later writes on the memory-only path.
        s.inherited.push_back(std::move(s.store));
    }
    // The parent still has its own copy of this queue and commits it there.
    s.dirty.clear();
    s.clearAll = false;
    s.warnedMemoryOnly = false;
    s.failedCommits = 0;
}

std::string Canonical(const std::string& path) {
    std::error_code ec;
    std::filesystem::path p = std::filesystem::weakly_canonical(std::filesystem::absolute(path, ec), ec);
    return ec ? path : p.string();
}

} // namespace

bool PlayerPrefs::Open(const std::string& path, std::string* error) {
    State& s = S();
    std::string reason;
    if (s.store) {
        if (Canonical(path) == s.store->path())
            reason = "preference store " + s.store->path() + " is already open in this process";
        else
            reason = "cannot open preference store " + path + ": " + s.store->path() + " is still open";
        Log::Error("PlayerPrefs: ", reason);
        if (error) *error = reason;
        return false;
    }
    static const bool forkHandler = pthread_atfork(nullptr, nullptr, AfterForkInChild) == 0;
    (void)forkHandler;

    prefs::Table loaded;
    std::unique_ptr<prefs::Store> store = prefs::Store::Open(path, &loaded, &reason);
    if (!store) {
        Log::Error("PlayerPrefs: ", reason);
        if (error) *error = reason;
        return false;
    }
    if (!s.table.empty())
        Log::Warning("PlayerPrefs: dropping ", s.table.size(), " values set before preference store ", store->path(),
                     " was opened");
    s.table = std::move(loaded);
    s.stored.clear();
    for (const auto& [key, entry] : s.table) s.stored[key] = entry.value;
    s.store = std::move(store);
    s.dirty.clear();
    s.clearAll = false;
    s.warnedMemoryOnly = false;
    s.failedCommits = 0;
    AddHooks();
    Log::Debug("PlayerPrefs: opened ", s.store->path(), " with ", s.table.size(), " keys");
    if (error) error->clear();
    return true;
}

void PlayerPrefs::Close() {
    State& s = S();
    RemoveHooks();
    s.unsavedAtClose = 0;
    if (s.store) {
        if (!Flush()) {
            s.unsavedAtClose = PendingWrites();
            Log::Error("PlayerPrefs: closing preference store ", s.store->path(), " with ", s.unsavedAtClose,
                       " changes that could not be saved");
        }
        s.store.reset();
    }
    s.table.clear();
    s.stored.clear();
    s.dirty.clear();
    s.clearAll = false;
    s.warnedMemoryOnly = false;
    s.failedCommits = 0;
}

bool PlayerPrefs::IsOpen() { return S().store != nullptr; }

std::string PlayerPrefs::OpenPath() { return S().store ? S().store->path() : std::string(); }

std::string PlayerPrefs::DefaultPath() {
    const std::string tail = "/harrow-strike-force/prefs.db";
    // The XDG rules ignore a relative XDG_DATA_HOME.
    const char* data = std::getenv("XDG_DATA_HOME");
    if (data && data[0] == '/') return data + tail;
    const char* home = std::getenv("HOME");
    // An unset or empty HOME falls back to the password database. If that gives nothing either,
    // the path starts at the working directory: ./.local/share/harrow-strike-force/prefs.db.
    if (!home || !*home) {
        const passwd* pw = getpwuid(getuid());
        home = pw ? pw->pw_dir : nullptr;
    }
    return (home && *home ? std::string(home) : std::string(".")) + "/.local/share" + tail;
}

void PlayerPrefs::SetInt(const std::string& key, int value) { Write(key, value); }
void PlayerPrefs::SetFloat(const std::string& key, float value) { Write(key, value); }
void PlayerPrefs::SetString(const std::string& key, const std::string& value) { Write(key, value); }

int PlayerPrefs::GetInt(const std::string& key, int defaultValue) {
    const int* v = Find<int>(key);
    return v ? *v : defaultValue;
}

float PlayerPrefs::GetFloat(const std::string& key, float defaultValue) {
    const float* v = Find<float>(key);
    return v ? *v : defaultValue;
}

std::string PlayerPrefs::GetString(const std::string& key, const std::string& defaultValue) {
    const std::string* v = Find<std::string>(key);
    return v ? *v : defaultValue;
}

// Finding an entry isn't enough: a deleted key stays in the table as a marker until its commit.
bool PlayerPrefs::HasKey(const std::string& key) {
    const prefs::Table& table = S().table;
    auto it = table.find(key);
    return it != table.end() && !std::holds_alternative<std::monostate>(it->second.value);
}

std::vector<std::string> PlayerPrefs::Keys() {
    std::vector<std::string> keys;
    for (const auto& [key, entry] : S().table)
        if (!std::holds_alternative<std::monostate>(entry.value)) keys.push_back(key);
    std::sort(keys.begin(), keys.end());
    return keys;
}

void PlayerPrefs::DeleteKey(const std::string& key) {
    State& s = S();
    auto it = s.table.find(key);
    if (!s.store) {
        WarnMemoryOnly(key);
        // With no store there is no row to delete later, so the entry goes at once and leaves no
        // marker.
        if (it != s.table.end()) s.table.erase(it);
        return;
    }
    if (it == s.table.end() || std::holds_alternative<std::monostate>(it->second.value)) return;
    // Left as a marker until the commit has deleted the row.
    it->second.value = std::monostate{};
    MarkDirty(*it);
}

void PlayerPrefs::DeleteAll() {
    State& s = S();
    if (!s.store) WarnMemoryOnly("(all keys)");
    // The queue points into the table, so it is emptied along with it. Later writes make new slots
    // and queue beside the flag: a DeleteAll followed by writes to two keys counts as 3 in
    // PendingWrites.
    s.dirty.clear();
    s.table.clear();
    s.clearAll = s.store != nullptr;
}

void PlayerPrefs::Save() { Flush(); }

bool PlayerPrefs::Flush() {
    State& s = S();
    if (!s.store) return false;
    if (!s.clearAll && s.dirty.empty()) return true;
    std::string error;
    if (!s.store->Commit(s.clearAll, s.dirty, &error)) {
        // Retried every frame; one error line per run of failures is enough.
        if (++s.failedCommits == 1)
            Log::Error("PlayerPrefs: cannot save ", PendingWrites(), " changes to ", s.store->path(), ": ", error,
                       "; keeping them and retrying");
        else
            Log::Debug("PlayerPrefs: save to ", s.store->path(), " failed again (", s.failedCommits, "): ", error);
        return false;
    }
    if (s.failedCommits > 0)
        Log::Info("PlayerPrefs: saved to ", s.store->path(), " after ", s.failedCommits, " failed attempts");
    s.failedCommits = 0;
    if (s.clearAll) s.stored.clear();
    for (Slot* slot : s.dirty) {
        slot->second.dirty = false;
        if (std::holds_alternative<std::monostate>(slot->second.value)) {
            s.stored.erase(slot->first);
            s.table.erase(s.table.find(slot->first));
        } else {
            s.stored[slot->first] = slot->second.value;
        }
    }
    s.dirty.clear();
    s.clearAll = false;
    return true;
}

int PlayerPrefs::PendingWrites() {
    const State& s = S();
    return static_cast<int>(s.dirty.size()) + (s.clearAll ? 1 : 0);
}

int PlayerPrefs::DiscardUnsaved() {
    State& s = S();
    if (!s.store) return 0;
    const int given = PendingWrites();
    if (given == 0) return 0;
    s.table.clear();
    for (const auto& [key, value] : s.stored) s.table[key].value = value;
    s.dirty.clear();
    s.clearAll = false;
    s.failedCommits = 0;
    Log::Warning("PlayerPrefs: gave up ", given, " changes that could not be saved to ", s.store->path());
    return given;
}

int PlayerPrefs::UnsavedAtLastClose() { return S().unsavedAtClose; }
