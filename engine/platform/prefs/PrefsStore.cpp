// The SQLite file behind PlayerPrefs: process lock, damage checks, loading and batched commits.
#include "engine/platform/prefs/PrefsStore.h"

#include "engine/core/Log.h"

#include <sqlite3.h>

#include <bit>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace prefs {
namespace {

namespace fs = std::filesystem;

// Stored in PRAGMA user_version; a store from a newer game is left alone rather than rewritten.
constexpr int kFormat = 1;
// The prefs.type column.
constexpr int kInt = 1;
constexpr int kFloat = 2;
constexpr int kString = 3;

// Files SQLite keeps beside the database; a damaged store is moved aside with all of them, so a
// stale log never gets replayed into the fresh store.
constexpr const char* kCompanions[] = {"-wal", "-shm", "-journal"};

enum class Outcome { Ok, Damaged, Failed };
struct Attempt {
    Outcome outcome;
    std::string reason;
};

// Only these mean the bytes themselves are bad. Locked, read-only, full or unreachable files are
// errors: moving them aside would lose good data.
bool IsDamage(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

bool Exists(const std::string& path) {
    struct stat st;
    return ::lstat(path.c_str(), &st) == 0;
}

std::string UtcStamp() {
    std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
    return text;
}

// Fails with EEXIST instead of replacing: a damaged copy is never written over.
int RenameNoReplace(const std::string& from, const std::string& to) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
    if (errno != EINVAL && errno != ENOSYS) return -1;
    // The filesystem cannot do it atomically; the caller has already checked the name is free.
    if (Exists(to)) {
        errno = EEXIST;
        return -1;
    }
    return std::rename(from.c_str(), to.c_str());
}

// Renames path (and its companions) to path.damaged-<UTC time>[-n]. The name is unique, so an
// earlier damaged copy is kept too.
bool MoveAside(const std::string& path, std::string* aside, std::string* error) {
    const std::string base = path + ".damaged-" + UtcStamp();
    for (int n = 1; n <= 100; ++n) {
        std::string candidate = n == 1 ? base : base + "-" + std::to_string(n);
        bool taken = Exists(candidate);
        for (const char* c : kCompanions) taken = taken || Exists(candidate + c);
        if (taken) continue;
        if (RenameNoReplace(path, candidate) != 0) {
            if (errno == EEXIST) continue;
            *error = "cannot rename it to " + candidate + ": " + std::strerror(errno);
            return false;
        }
        for (const char* c : kCompanions) {
            if (!Exists(path + c)) continue;
            if (RenameNoReplace(path + c, candidate + c) != 0) {
                *error = "moved it to " + candidate + " but cannot move " + path + c + ": " + std::strerror(errno);
                return false;
            }
        }
        *aside = candidate;
        return true;
    }
    *error = "no free name beside it for the damaged copy";
    return false;
}

bool Step(sqlite3* db, sqlite3_stmt* stmt, std::string* error) {
    int rc = sqlite3_step(stmt);
    bool ok = rc == SQLITE_DONE || rc == SQLITE_ROW;
    if (!ok && error) *error = sqlite3_errmsg(db);
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    return ok;
}

// Runs one statement and hands back its first column of the first row as text.
int QueryText(sqlite3* db, const char* sql, std::string* result) {
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    if (rc != SQLITE_OK) return rc;
    rc = sqlite3_step(stmt);
    if (rc == SQLITE_ROW) {
        const unsigned char* text = sqlite3_column_text(stmt, 0);
        *result = text ? reinterpret_cast<const char*>(text) : "";
        rc = SQLITE_OK;
    } else if (rc == SQLITE_DONE) {
        result->clear();
        rc = SQLITE_OK;
    }
    sqlite3_finalize(stmt);
    return rc;
}

Attempt Classify(sqlite3* db, int rc, const std::string& what) {
    std::string reason = what + ": " + (db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
    return {IsDamage(rc) ? Outcome::Damaged : Outcome::Failed, reason};
}

// One row of the prefs table, or monostate when the row is not something this store writes.
Value ReadValue(sqlite3_stmt* rows) {
    const int type = sqlite3_column_int(rows, 1);
    const int stored = sqlite3_column_type(rows, 2);
    if (type == kInt && stored == SQLITE_INTEGER) {
        sqlite3_int64 v = sqlite3_column_int64(rows, 2);
        if (v >= INT_MIN && v <= INT_MAX) return static_cast<int>(v);
    } else if (type == kFloat && stored == SQLITE_FLOAT) {
        return static_cast<float>(sqlite3_column_double(rows, 2));
    } else if (type == kFloat && stored == SQLITE_INTEGER) {
        // A NaN, kept as its bit pattern (SQLite stores a NaN REAL as NULL).
        return std::bit_cast<float>(static_cast<uint32_t>(sqlite3_column_int64(rows, 2)));
    } else if (type == kString && stored == SQLITE_TEXT) {
        const unsigned char* text = sqlite3_column_text(rows, 2);
        return std::string(reinterpret_cast<const char*>(text), static_cast<size_t>(sqlite3_column_bytes(rows, 2)));
    }
    return std::monostate{};
}

// Every SQLite database starts so. Checked before SQLite opens the file, so that a file of
// something else is moved aside untouched, log and index files included.
bool LooksLikeSqlite(const std::string& path, std::string* reason) {
    static const char kMagic[16] = {'S', 'Q', 'L', 'i', 't', 'e', ' ', 'f', 'o', 'r', 'm', 'a', 't', ' ', '3', '\0'};
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return true; // missing (a new store) or unreadable: SQLite reports those
    char head[sizeof kMagic];
    ssize_t n = ::read(fd, head, sizeof head);
    ::close(fd);
    if (n <= 0) return true; // empty (a store never written) or unreadable: SQLite has its say
    if (n == ssize_t(sizeof head) && std::memcmp(head, kMagic, sizeof head) == 0) return true;
    *reason = "not a database";
    return false;
}

// Checks and loads the database at path into *table. *db is left open whatever the outcome; the
// caller closes it when the outcome is not Ok.
Attempt Load(const std::string& path, sqlite3** db, Table* table) {
    table->clear();
    std::string notDb;
    if (!LooksLikeSqlite(path, &notDb)) return {Outcome::Damaged, notDb};
    int rc = sqlite3_open_v2(path.c_str(), db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                             nullptr);
    if (rc != SQLITE_OK) return {Outcome::Failed, std::string("cannot open it: ") + sqlite3_errstr(rc)};
    sqlite3_extended_result_codes(*db, 1);
    // Until the file has passed its checks, closing must not fold the log into it: a damaged copy
    // is kept exactly as it was found.
    sqlite3_db_config(*db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    if (sqlite3_db_readonly(*db, "main") == 1) return {Outcome::Failed, "the file is read-only"};

    // Before anything that might write: a store from a newer game is refused byte for byte as it is.
    std::string result;
    rc = QueryText(*db, "PRAGMA user_version", &result);
    if (rc != SQLITE_OK) return Classify(*db, rc, "cannot read its format");
    const int format = std::atoi(result.c_str());
    if (format > kFormat)
        return {Outcome::Failed, "it was written by a newer version of the game (format " + result + ")"};

    rc = QueryText(*db, "PRAGMA integrity_check(4)", &result);
    if (rc != SQLITE_OK) return Classify(*db, rc, "cannot read it");
    if (result != "ok") return {Outcome::Damaged, "integrity check: " + result};

    rc = QueryText(*db, "PRAGMA journal_mode=WAL", &result);
    if (rc != SQLITE_OK) return Classify(*db, rc, "cannot switch it to WAL");
    if (result != "wal")
        Log::Warning("PlayerPrefs: ", path, " stays in journal mode ", result, " (WAL is not available there)");
    // In WAL mode NORMAL keeps every commit through a crash of the game; only a power cut can
    // lose the last ones. FULL costs an fsync per frame.
    rc = sqlite3_exec(*db, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return Classify(*db, rc, "cannot set synchronous mode");

    // A store already set up is not written on open: a game on a full disk still starts.
    rc = QueryText(*db, "SELECT count(*) FROM sqlite_schema WHERE type = 'table' AND name = 'prefs'", &result);
    if (rc != SQLITE_OK) return Classify(*db, rc, "cannot read its schema");
    const bool setUp = format == kFormat && result == "1";
    // Set up or not, the write lock is taken once, so a store another program is writing is refused.
    const std::string schema = setUp ? std::string("BEGIN IMMEDIATE; COMMIT;")
                                     : "BEGIN IMMEDIATE;"
                                       "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER "
                                       "NOT NULL, value) WITHOUT ROWID;"
                                       "PRAGMA user_version=" +
                                           std::to_string(kFormat) +
                                           ";"
                                           "COMMIT;";
    rc = sqlite3_exec(*db, schema.c_str(), nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        Attempt a = Classify(*db, rc, "cannot set up its table");
        if ((rc & 0xff) == SQLITE_ERROR) a.outcome = Outcome::Damaged; // a prefs object of another shape
        if (!sqlite3_get_autocommit(*db)) sqlite3_exec(*db, "ROLLBACK", nullptr, nullptr, nullptr);
        return a;
    }

    sqlite3_stmt* rows = nullptr;
    rc = sqlite3_prepare_v2(*db, "SELECT key, type, value FROM prefs", -1, &rows, nullptr);
    if (rc != SQLITE_OK) {
        Attempt a = Classify(*db, rc, "unreadable schema");
        if ((rc & 0xff) == SQLITE_ERROR) a.outcome = Outcome::Damaged;
        return a;
    }
    while ((rc = sqlite3_step(rows)) == SQLITE_ROW) {
        const unsigned char* text = sqlite3_column_text(rows, 0);
        std::string key(text ? reinterpret_cast<const char*>(text) : "",
                        static_cast<size_t>(sqlite3_column_bytes(rows, 0)));
        Value value = ReadValue(rows);
        if (std::holds_alternative<std::monostate>(value)) {
            Log::Warning("PlayerPrefs: ignoring key '", key, "' in ", path,
                         ": its stored value does not match its type");
            continue;
        }
        (*table)[std::move(key)].value = std::move(value);
    }
    if (rc != SQLITE_DONE) {
        Attempt a = Classify(*db, rc, "cannot read its rows");
        sqlite3_finalize(rows);
        table->clear();
        return a;
    }
    sqlite3_finalize(rows);
    return {Outcome::Ok, {}};
}


// Reads what still reads of a damaged store: every row with a key and a value of its stored type,
// walking the table from both ends so that one bad page in the middle loses only what lies on it.
struct Salvage {
    Table rows;
    int rejected = 0;     // rows that read but hold no usable key or value
    bool stopped = false; // a walk ran into damage: rows past it could not be reached
};

Salvage SalvageRows(sqlite3* db) {
    Salvage out;
    if (!db) return out;
    for (const char* sql :
         {"SELECT key, type, value FROM prefs ORDER BY key", "SELECT key, type, value FROM prefs ORDER BY key DESC"}) {
        sqlite3_stmt* rows = nullptr;
        if (sqlite3_prepare_v2(db, sql, -1, &rows, nullptr) != SQLITE_OK) {
            sqlite3_finalize(rows);
            out.stopped = true;
            break; // no readable table at all
        }
        int rc;
        while ((rc = sqlite3_step(rows)) == SQLITE_ROW) {
            const unsigned char* text = sqlite3_column_text(rows, 0);
            if (!text || sqlite3_column_type(rows, 0) != SQLITE_TEXT) {
                ++out.rejected;
                continue;
            }
            std::string key(reinterpret_cast<const char*>(text), static_cast<size_t>(sqlite3_column_bytes(rows, 0)));
            if (out.rows.count(key)) break; // the walk from the other end has met the first one
            Value value = ReadValue(rows);
            if (std::holds_alternative<std::monostate>(value)) {
                ++out.rejected;
                continue;
            }
            out.rows[std::move(key)].value = std::move(value);
        }
        if (rc == SQLITE_DONE) {
            sqlite3_finalize(rows);
            break; // the whole table read from this end
        }
        if (rc != SQLITE_ROW) out.stopped = true;
        sqlite3_finalize(rows);
    }
    return out;
}

// What is wrong with a path the store needs, or empty when it is a file (or nothing yet).
std::string CheckStorePath(const std::string& path, const char* what) {
    struct stat st;
    if (::lstat(path.c_str(), &st) != 0) return {};
    if (S_ISLNK(st.st_mode)) {
        struct stat target;
        if (::stat(path.c_str(), &target) != 0)
            return std::string(what) + " " + path + " is a symbolic link to something that does not exist";
        st = target;
    }
    if (S_ISDIR(st.st_mode)) return std::string(what) + " " + path + " is a folder, not a file";
    if (!S_ISREG(st.st_mode)) return std::string(what) + " " + path + " is not a regular file";
    return {};
}

// Opens and locks the database file itself, so a second name for it (a hard link) finds it taken.
// Non-blocking: a FIFO put where the store should be must not hang the game.
int LockFile(const std::string& path, std::string* error) {
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0644);
    if (fd < 0) {
        *error = "cannot open preference store " + path + ": " + std::strerror(errno);
        return -1;
    }
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        *error = "cannot open preference store " + path + ": it is not a regular file";
        return -1;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        int err = errno;
        ::close(fd);
        if (err == EWOULDBLOCK)
            *error = "preference store " + path + " is in use by another process";
        else
            *error = "cannot lock preference store " + path + ": " + std::strerror(err);
        return -1;
    }
    return fd;
}
} // namespace

std::unique_ptr<Store> Store::Open(const std::string& path, Table* table, std::string* error) {
    if (path.empty()) {
        *error = "no preference store path given";
        return nullptr;
    }
    std::unique_ptr<Store> store(new Store);
    std::error_code ec;
    fs::path file = fs::absolute(path, ec).lexically_normal();
    if (ec) {
        *error = "cannot use preference store " + path + ": " + ec.message();
        return nullptr;
    }
    if (std::string wrong = CheckStorePath(file.string(), "preference store"); !wrong.empty()) {
        *error = wrong;
        return nullptr;
    }
    if (file.has_parent_path() && !fs::is_directory(file.parent_path(), ec)) {
        if (fs::exists(file.parent_path(), ec)) {
            *error = "cannot open preference store " + file.string() + ": " + file.parent_path().string() +
                     " is not a folder";
            return nullptr;
        }
        fs::create_directories(file.parent_path(), ec);
        if (ec) {
            *error = "cannot create the folder of preference store " + file.string() + ": " + ec.message();
            return nullptr;
        }
    }
    // Through symlinks, so the lock and the companions belong to the real file.
    fs::path real = fs::weakly_canonical(file, ec);
    store->path_ = ec ? file.string() : real.string();
    const std::string& where = store->path_;
    for (const char* c : kCompanions) {
        if (std::string wrong = CheckStorePath(where + c, "the store's log file"); !wrong.empty()) {
            *error = "cannot open preference store " + where + ": " + wrong;
            return nullptr;
        }
    }

    // Taken before SQLite opens anything: a second game must not even recover the log of the first.
    const std::string lockPath = where + ".lock";
    int fd = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0644);
    if (fd < 0) {
        *error = "cannot open preference store " + where + ": cannot create its lock file " + lockPath + ": " +
                 std::strerror(errno);
        return nullptr;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        int err = errno;
        ::close(fd);
        if (err == EWOULDBLOCK)
            *error = "preference store " + where + " is in use by another process";
        else
            *error = "cannot lock preference store " + where + " (" + lockPath + "): " + std::strerror(err);
        return nullptr;
    }
    store->lockFd_ = fd;
    store->fileLockFd_ = LockFile(where, error);
    if (store->fileLockFd_ < 0) return nullptr;

    Attempt attempt = Load(where, &store->db_, table);
    Salvage salvage;
    if (attempt.outcome == Outcome::Damaged) {
        salvage = SalvageRows(store->db_);
        store->CloseDatabase();
        std::string aside, moveError;
        if (!MoveAside(where, &aside, &moveError)) {
            *error = "preference store " + where + " is damaged (" + attempt.reason +
                     ") and was left as it is: " + moveError;
            return nullptr;
        }
        Log::Error("PlayerPrefs: preference store ", where, " is damaged (", attempt.reason, "); moved it to ", aside,
                   " and started a fresh store");
        // The lock went aside with the damaged file; the fresh one is locked before SQLite makes it.
        int fresh = LockFile(where, error);
        if (fresh < 0) return nullptr;
        ::close(store->fileLockFd_);
        store->fileLockFd_ = fresh;
        attempt = Load(where, &store->db_, table);
    }
    if (attempt.outcome != Outcome::Ok) {
        store->CloseDatabase();
        table->clear();
        *error = "cannot open preference store " + where + ": " + attempt.reason;
        return nullptr;
    }
    if (!store->Prepare(error)) {
        store->CloseDatabase();
        table->clear();
        return nullptr;
    }
    if (!salvage.rows.empty() || salvage.rejected > 0 || salvage.stopped)
        store->Recover(salvage.rows, salvage.rejected, salvage.stopped, table);
    // Checked and ours: from now on closing may checkpoint and tidy the log away.
    sqlite3_db_config(store->db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    return store;
}

void Store::Recover(Table& rows, int rejected, bool stopped, Table* table) {
    std::vector<Slot*> changes;
    for (Slot& slot : rows) changes.push_back(&slot);
    std::string error;
    if (!rows.empty() && !Commit(false, changes, &error)) {
        Log::Error("PlayerPrefs: cannot copy the ", rows.size(), " keys that still read into the fresh store ", path_,
                   ": ", error);
        return;
    }
    const std::string lost = std::to_string(rejected) + (stopped ? " or more" : "");
    Log::Warning("PlayerPrefs: recovered ", rows.size(), " keys from the damaged store; lost ", lost,
                 stopped ? " (part of it could not be read)" : "");
    for (auto& [key, entry] : rows) (*table)[key].value = std::move(entry.value);
}

bool Store::Prepare(std::string* error) {
    struct Sql {
        sqlite3_stmt** stmt;
        const char* text;
    };
    const Sql all[] = {
        {&begin_, "BEGIN IMMEDIATE"},
        {&commit_, "COMMIT"},
        {&rollback_, "ROLLBACK"},
        {&upsert_, "INSERT INTO prefs(key, type, value) VALUES(?1, ?2, ?3)"
                   " ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value"},
        {&erase_, "DELETE FROM prefs WHERE key = ?1"},
        {&clear_, "DELETE FROM prefs"},
    };
    for (const Sql& s : all) {
        if (sqlite3_prepare_v3(db_, s.text, -1, SQLITE_PREPARE_PERSISTENT, s.stmt, nullptr) != SQLITE_OK) {
            *error = "cannot open preference store " + path_ + ": cannot prepare \"" + s.text +
                     "\": " + sqlite3_errmsg(db_);
            return false;
        }
    }
    return true;
}

bool Store::Commit(bool clearAll, const std::vector<Slot*>& changes, std::string* error) {
    if (!db_) {
        *error = "the store is closed";
        return false;
    }
    auto fail = [&] {
        if (!sqlite3_get_autocommit(db_)) Step(db_, rollback_, nullptr);
        return false;
    };
    if (!Step(db_, begin_, error)) return fail();
    if (clearAll && !Step(db_, clear_, error)) return fail();
    for (const Slot* slot : changes) {
        const std::string& key = slot->first;
        const Value& value = slot->second.value;
        sqlite3_stmt* stmt = upsert_;
        if (std::holds_alternative<std::monostate>(value)) {
            stmt = erase_;
        } else if (const int* i = std::get_if<int>(&value)) {
            sqlite3_bind_int(stmt, 2, kInt);
            sqlite3_bind_int(stmt, 3, *i);
        } else if (const float* f = std::get_if<float>(&value)) {
            sqlite3_bind_int(stmt, 2, kFloat);
            if (std::isnan(*f))
                sqlite3_bind_int64(stmt, 3, std::bit_cast<uint32_t>(*f));
            else
                sqlite3_bind_double(stmt, 3, *f); // float -> double -> float is exact
        } else {
            const std::string& s = std::get<std::string>(value);
            sqlite3_bind_int(stmt, 2, kString);
            sqlite3_bind_text64(stmt, 3, s.data(), s.size(), SQLITE_STATIC, SQLITE_UTF8);
        }
        sqlite3_bind_text64(stmt, 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
        if (!Step(db_, stmt, error)) {
            *error = "key '" + key + "': " + *error;
            return fail();
        }
    }
    if (!Step(db_, commit_, error)) return fail();
    return true;
}

void Store::Forget() {
    forgotten_ = true;
    // The child's copies of the lock descriptors; the parent's locks stay.
    if (lockFd_ >= 0) ::close(lockFd_);
    if (fileLockFd_ >= 0) ::close(fileLockFd_);
    lockFd_ = fileLockFd_ = -1;
}

void Store::CloseDatabase() {
    for (sqlite3_stmt** s : {&begin_, &commit_, &rollback_, &upsert_, &erase_, &clear_}) {
        sqlite3_finalize(*s);
        *s = nullptr;
    }
    sqlite3_close_v2(db_);
    db_ = nullptr;
}

Store::~Store() {
    if (forgotten_) return;
    CloseDatabase();
    // Only once SQLite is done with the file: closing any descriptor of it drops SQLite's own locks.
    if (fileLockFd_ >= 0) ::close(fileLockFd_);
    if (lockFd_ >= 0) ::close(lockFd_);
}

} // namespace prefs
