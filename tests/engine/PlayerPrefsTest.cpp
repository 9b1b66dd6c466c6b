// Tests of PlayerPrefs: typed values, per-frame batching, crash durability, damaged and shared stores.
#include "engine/platform/PlayerPrefs.h"

#include "engine/core/EngineHooks.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cfloat>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Exercises PlayerPrefs, one process-wide key-value store kept in a SQLite file, through ordinary
// use, killed writers, failed commits, damage and competing processes. Changes wait in memory
// until a flush, an engine phase or a close commits them, so tests that look at the disk commit
// first. Results are read back through PlayerPrefs, through a separate SQLite connection, or as
// raw bytes when a file must stay untouched. Because the open store is shared static state, the
// fixture closes it around each test and gives each test its own folder. Forked children play the
// crashed, second or unprivileged game and report through their exit codes.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// Replaces the whole file. The stream closes on return, so the bytes are there for whoever opens
// the file next.
void WriteFile(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// Compares file contents without printing megabytes of them.
::testing::AssertionResult SameBytes(const std::string& actual, const std::string& expected) {
    if (actual == expected) return ::testing::AssertionSuccess();
    // Ends at the first differing byte, or at the shorter length when one string is a prefix of
    // the other: "abc" against "abd" gives 2, "ab" against "abc" also gives 2.
    size_t at = 0;
    while (at < actual.size() && at < expected.size() && actual[at] == expected[at]) ++at;
    return ::testing::AssertionFailure() << actual.size() << " bytes instead of " << expected.size()
                                         << ", first difference at byte " << at;
}

// Returns full paths. A directory iterator has no fixed order, so the result is sorted to make it
// repeatable.
std::vector<std::string> FilesStartingWith(const std::string& dir, const std::string& prefix) {
    std::vector<std::string> found;
    for (const auto& e : fs::directory_iterator(dir))
        if (e.path().filename().string().rfind(prefix, 0) == 0) found.push_back(e.path().string());
    std::sort(found.begin(), found.end());
    return found;
}

// The moved-aside copies of dir/prefs.db, without the log files that went along with them.
std::vector<std::string> DamagedCopies(const std::string& dir) {
    std::vector<std::string> copies;
    for (const std::string& f : FilesStartingWith(dir, "prefs.db.damaged-")) {
        // A name ending in one of SQLite's log suffixes belongs to a copy and is not one itself.
        // The length is tested first because the subtraction would wrap around for a shorter name.
        bool companion = false;
        for (const char* c : {"-wal", "-shm", "-journal"})
            companion = companion ||
                        (f.size() > std::strlen(c) && f.compare(f.size() - std::strlen(c), std::string::npos, c) == 0);
        if (!companion) copies.push_back(f);
    }
    return copies;
}

// A connection of our own, straight to the file, to see what is really on disk.
class Db {
public:
    explicit Db(const std::string& path) {
        // Without SQLITE_OPEN_CREATE a file that does not exist is a test failure and not a new,
        // empty database that would hide the problem.
        if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
            ADD_FAILURE() << "cannot open " << path << ": " << sqlite3_errmsg(db_);
        }
    }
    ~Db() { sqlite3_close_v2(db_); }
    // Two copies would close the same handle twice.
    Db(const Db&) = delete;
    Db& operator=(const Db&) = delete;

    // Every row, each column as text ("NULL" for null).
    std::vector<std::vector<std::string>> Query(const std::string& sql) {
        std::vector<std::vector<std::string>> rows;
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK) {
            ADD_FAILURE() << sql << ": " << sqlite3_errmsg(db_);
            return rows;
        }
        int rc;
        // The loop ends on anything but a row, so the code after it tells a finished query
        // (SQLITE_DONE) from one that broke off, for example on a damaged page. Rows read up to
        // then are still returned.
        while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
            std::vector<std::string> row;
            for (int c = 0; c < sqlite3_column_count(stmt); ++c) {
                // The text is fetched before its byte count, since the conversion to text can
                // change the length. Using the count keeps zero bytes inside a value, which a
                // plain C string would cut off.
                const unsigned char* text = sqlite3_column_text(stmt, c);
                row.push_back(text ? std::string(reinterpret_cast<const char*>(text),
                                                 static_cast<size_t>(sqlite3_column_bytes(stmt, c)))
                                   : "NULL");
            }
            rows.push_back(row);
        }
        if (rc != SQLITE_DONE) ADD_FAILURE() << sql << ": " << sqlite3_errmsg(db_);
        sqlite3_finalize(stmt);
        return rows;
    }
    // The first column of the first row, or "" when there is none. A query that fails also gives
    // "", but Query has then already recorded the failure.
    std::string One(const std::string& sql) {
        auto rows = Query(sql);
        return rows.empty() || rows[0].empty() ? "" : rows[0][0];
    }
    // Returns SQLite's result code and records no failure itself, so a caller that cares has to
    // check it.
    int Exec(const std::string& sql) { return sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr); }

private:
    sqlite3* db_ = nullptr;
};

// SQLite answers "ok" for a sound file, otherwise a description of the first problem. This opens a
// real connection, which may replay or fold in the log, so it must not run before a comparison of
// raw bytes.
std::string IntegrityCheck(const std::string& path) { return Db(path).One("PRAGMA integrity_check"); }

// The bytes 00 00 10 00 give 4096. Each char goes through uint8_t first, because a signed char
// such as 0xFF would otherwise widen to 0xFFFFFFFF and spoil the higher bytes. The caller makes
// sure that four bytes are there.
uint32_t BigEndian32(const std::string& b, size_t at) {
    return uint32_t(uint8_t(b[at])) << 24 | uint32_t(uint8_t(b[at + 1])) << 16 | uint32_t(uint8_t(b[at + 2])) << 8 |
           uint32_t(uint8_t(b[at + 3]));
}

// Transactions in a WAL file: frames of the current generation whose "size after commit" is set.
int CommitsInWal(const std::string& walPath) {
    const std::string b = ReadFile(walPath);
    // A log that does not exist reads as an empty string and counts as no commits, as does one
    // shorter than the 32-byte header.
    if (b.size() < 32) return 0;
    uint32_t pageSize = BigEndian32(b, 8);
    if (pageSize == 1) pageSize = 65536;
    const uint32_t salt1 = BigEndian32(b, 16), salt2 = BigEndian32(b, 20);
    int commits = 0;
    // Each frame is a 24-byte header followed by one page. With 4096-byte pages the frames start
    // at 32, 4152, 8272 and so on, and a last frame that is cut short is not looked at.
    for (size_t at = 32; at + 24 + pageSize <= b.size(); at += 24 + pageSize) {
        // SQLite restarts the log from the top with new salts and leaves older frames behind the
        // new ones. The first frame whose salts differ from the header's marks the end of the
        // current generation.
        if (BigEndian32(b, at + 8) != salt1 || BigEndian32(b, at + 12) != salt2) break;
        // Only the last frame of a transaction carries a database size. A transaction that wrote
        // three pages has 0, 0 and then a size, and counts once.
        if (BigEndian32(b, at + 4) != 0) ++commits;
    }
    return commits;
}

// Runs fn in a forked child and returns its exit code (128 + signal when killed). Unprivileged
// drops to an ordinary user when the tests run as root, which file modes do not stop.
int RunInChild(const std::function<int()>& fn, bool unprivileged = false) {
    // The child inherits a copy of the output buffers. Emptying them first keeps text that the
    // parent had waiting from being printed a second time.
    std::fflush(stdout);
    std::fflush(stderr);
    pid_t pid = fork();
    if (pid == 0) {
        // The group has to be dropped before the user, as a process that is no longer root may not
        // change its group. Code 100 marks a failed drop, so callers' own functions should not
        // return it.
        if (unprivileged && geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(100);
        // _exit leaves without running destructors or exit handlers, so the child never tears down
        // the fixture or deletes the folder the parent still uses.
        _exit(fn());
    }
    int status = 0;
    waitpid(pid, &status, 0);
    // A child killed by SIGKILL, signal 9, gives 137. An exit status keeps only eight bits, so fn
    // should return values from 0 to 255.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// The seed is fixed, so a damaged store has the same bytes on every run and a failure can be
// repeated.
std::string Noise(size_t size) {
    std::mt19937 random(1234);
    std::string bytes(size, '\0');
    for (char& c : bytes) c = static_cast<char>(random());
    return bytes;
}

// A single read on a pipe may deliver fewer bytes than asked for or be interrupted by a signal, so
// it continues until size bytes have arrived. False means an error or that the writing ends closed
// first, which is how callers notice that the other process is gone.
bool ReadExactly(int fd, void* into, size_t size) {
    auto* p = static_cast<char*>(into);
    while (size > 0) {
        ssize_t n = read(fd, p, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        p += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

class PlayerPrefsTest : public ::testing::Test {
protected:
    void SetUp() override {
        PlayerPrefs::Close();
        std::string pattern = fs::temp_directory_path().string() + "/prefs-test-XXXXXX";
        // mkdtemp fills in the XXXXXX in place, so the pattern must be a writable string and holds
        // the real folder name afterwards.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        path_ = dir_ + "/prefs.db";
    }
    void TearDown() override {
        PlayerPrefs::Close();
        std::error_code ec;
        // Some tests take away rights on the folder, and without them its contents could not be
        // deleted. The error code versions keep a cleanup problem from throwing out of TearDown.
        fs::permissions(dir_, fs::perms::all, ec);
        fs::remove_all(dir_, ec);
    }
    // The assertion ends only this helper: a test that calls it records the failure and carries on
    // with its next line.
    void OpenStore() {
        std::string error;
        ASSERT_TRUE(PlayerPrefs::Open(path_, &error)) << error;
    }
    // Closing commits what is pending and ends the session, so reads after this come from the file
    // and not from values still held in memory.
    void Reopen() {
        PlayerPrefs::Close();
        OpenStore();
    }
    // A closed store at path_ holding "keep" = 42 and enough rows to span many pages.
    void MakeGoodStore(int rows = 0) {
        OpenStore();
        PlayerPrefs::SetInt("keep", 42);
        // Each value is 200 copies of one letter picked from the row number, for instance 'b' for
        // row 27. The damage test can therefore work out from a key alone what its value must be.
        for (int i = 0; i < rows; ++i)
            PlayerPrefs::SetString("row" + std::to_string(i), std::string(200, 'a' + i % 26));
        PlayerPrefs::Close();
    }

    LogCapture log_;
    std::string dir_;
    std::string path_;
};

TEST_F(PlayerPrefsTest, TypedValuesReadBackBeforeAndAfterReopenAndMissingKeysGiveTheDefault) {
    OpenStore();
    EXPECT_EQ(PlayerPrefs::GetInt("coins"), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("coins", 7), 7);
    EXPECT_EQ(PlayerPrefs::GetFloat("volume", 2.5f), 2.5f);
    EXPECT_EQ(PlayerPrefs::GetString("name", "none"), "none");
    EXPECT_FALSE(PlayerPrefs::HasKey("coins"));

    PlayerPrefs::SetInt("coins", 1250);
    PlayerPrefs::SetInt("negative", std::numeric_limits<int>::min());
    PlayerPrefs::SetFloat("volume", 0.75f);
    PlayerPrefs::SetString("name", "Sgt. Harrow");
    PlayerPrefs::SetString("empty", "");
    // Not committed yet, and still read back.
    EXPECT_EQ(PlayerPrefs::PendingWrites(), 5);
    // The first pass reads uncommitted values. The Reopen at its end makes the second pass read
    // the same values from disk.
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass == 0 ? "before commit" : "after reopen");
        EXPECT_EQ(PlayerPrefs::GetInt("coins"), 1250);
        EXPECT_EQ(PlayerPrefs::GetInt("negative"), std::numeric_limits<int>::min());
        EXPECT_EQ(PlayerPrefs::GetFloat("volume"), 0.75f);
        EXPECT_EQ(PlayerPrefs::GetString("name"), "Sgt. Harrow");
        // An empty string is a stored value: the key exists, and the default "x" must not take its
        // place.
        EXPECT_TRUE(PlayerPrefs::HasKey("empty"));
        EXPECT_EQ(PlayerPrefs::GetString("empty", "x"), "");
        Reopen();
    }
}

TEST_F(PlayerPrefsTest, ReadWithTheWrongTypeGivesTheDefault) {
    OpenStore();
    PlayerPrefs::SetInt("i", 5);
    PlayerPrefs::SetFloat("f", 5.0f);
    PlayerPrefs::SetString("s", "5");
    struct Case {
        const char* key;
        int asInt;
        float asFloat;
        const char* asString;
    };
    // Values are not converted between types. The float 5.0 does not read as the int 5, nor does
    // the string "5", and each default differs from the stored values so a mix-up shows.
    const Case cases[] = {
        {"i", 5, -1.0f, "default"},
        {"f", -1, 5.0f, "default"},
        {"s", -1, -1.0f, "5"},
        {"absent", -1, -1.0f, "default"},
    };
    for (int pass = 0; pass < 2; ++pass) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.key) + (pass == 0 ? " in memory" : " loaded from disk"));
            EXPECT_EQ(PlayerPrefs::GetInt(c.key, -1), c.asInt);
            EXPECT_EQ(PlayerPrefs::GetFloat(c.key, -1.0f), c.asFloat);
            EXPECT_EQ(PlayerPrefs::GetString(c.key, "default"), c.asString);
        }
        Reopen();
    }
}

TEST_F(PlayerPrefsTest, SettingAnotherTypeReplacesTheKey) {
    OpenStore();
    PlayerPrefs::SetInt("k", 3);
    PlayerPrefs::SetString("k", "three");
    EXPECT_EQ(PlayerPrefs::GetInt("k", -1), -1);
    EXPECT_EQ(PlayerPrefs::GetString("k"), "three");
    // Puts the string row on disk, so that the float set next has to replace a stored row and not
    // just a pending one. The count at the end confirms that a key has one row and not one per
    // type.
    ASSERT_TRUE(PlayerPrefs::Flush());
    PlayerPrefs::SetFloat("k", 1.5f);
    Reopen();
    EXPECT_EQ(PlayerPrefs::GetFloat("k"), 1.5f);
    EXPECT_EQ(PlayerPrefs::GetString("k", "none"), "none");
    EXPECT_EQ(PlayerPrefs::GetInt("k", -1), -1);
    PlayerPrefs::Close();
    EXPECT_EQ(Db(path_).One("SELECT count(*) FROM prefs WHERE key = 'k'"), "1");
}

TEST_F(PlayerPrefsTest, DeletedKeysStayDeletedAndWritesAfterDeleteAllSurvive) {
    OpenStore();
    PlayerPrefs::SetInt("a", 1);
    PlayerPrefs::SetInt("b", 2);
    PlayerPrefs::SetInt("c", 3);
    PlayerPrefs::SetInt("d", 4);
    ASSERT_TRUE(PlayerPrefs::Flush());

    PlayerPrefs::DeleteKey("b");
    // Deleting a key that does not exist has no effect and is not an error.
    PlayerPrefs::DeleteKey("never-set");
    PlayerPrefs::SetInt("fresh", 5); // written and deleted in one frame: never reaches the disk
    PlayerPrefs::DeleteKey("fresh");
    PlayerPrefs::DeleteKey("d"); // deleted then set again in one frame: the later write wins
    PlayerPrefs::SetInt("d", 40);
    EXPECT_FALSE(PlayerPrefs::HasKey("b"));
    EXPECT_EQ(PlayerPrefs::GetInt("b", -1), -1);
    Reopen();
    EXPECT_TRUE(PlayerPrefs::HasKey("a"));
    EXPECT_FALSE(PlayerPrefs::HasKey("b"));
    EXPECT_TRUE(PlayerPrefs::HasKey("c"));
    EXPECT_FALSE(PlayerPrefs::HasKey("fresh"));
    EXPECT_EQ(PlayerPrefs::GetInt("d"), 40);

    // The clear and the write after it go into the same commit, so their order matters: applied
    // the other way round, the clear would take "after" with it.
    PlayerPrefs::DeleteAll();
    EXPECT_FALSE(PlayerPrefs::HasKey("a"));
    PlayerPrefs::SetInt("after", 6); // same frame as the DeleteAll
    Reopen();
    EXPECT_FALSE(PlayerPrefs::HasKey("a"));
    EXPECT_FALSE(PlayerPrefs::HasKey("c"));
    EXPECT_FALSE(PlayerPrefs::HasKey("d"));
    EXPECT_EQ(PlayerPrefs::GetInt("after"), 6);
}

TEST_F(PlayerPrefsTest, FloatsRoundTripBitForBit) {
    const float values[] = {
        0.1f,
        1.0f / 3.0f,
        3.14159274f,
        0.0f,
        -0.0f,
        std::numeric_limits<float>::denorm_min(),
        -std::numeric_limits<float>::denorm_min(),
        FLT_MIN,
        FLT_MAX,
        -FLT_MAX,
        16777216.0f,
        std::numeric_limits<float>::infinity(),
        -std::numeric_limits<float>::infinity(),
        std::numeric_limits<float>::quiet_NaN(),
        std::bit_cast<float>(0x7fc01234u), // NaN with a payload
        std::bit_cast<float>(0xffc00000u), // negative NaN
    };
    OpenStore();
    for (size_t i = 0; i < std::size(values); ++i) PlayerPrefs::SetFloat("f" + std::to_string(i), values[i]);
    Reopen();
    for (size_t i = 0; i < std::size(values); ++i) {
        // The default is not among the tested values, so a key that got lost shows up as a
        // mismatch.
        float back = PlayerPrefs::GetFloat("f" + std::to_string(i), 12345.0f);
        // Compares bits because == cannot tell 0.0 from -0.0 and is false for a NaN compared with
        // itself.
        EXPECT_EQ(std::bit_cast<uint32_t>(back), std::bit_cast<uint32_t>(values[i])) << "value " << i;
    }
}

TEST_F(PlayerPrefsTest, OddKeysAndValuesRoundTripAsTheyAre) {
    // Quotes and SQL text would show keys being pasted into statements. The zero byte, the invalid
    // UTF-8 and the pair "a" and "A" would show keys being cut short, converted or folded
    // together.
    const std::string keys[] = {
        "",
        "'",
        "\"",
        "x'; DROP TABLE prefs; --",
        "Robert'); DELETE FROM prefs WHERE ('1'='1",
        "%s%n%d",
        "ключ",
        "مفتاح_الصوت",
        "🎯 target",
        "line\nbreak\ttab",
        std::string("a\0b", 3),
        "a",
        "\xff\xfe not utf-8",
        std::string(10000, 'k'),
        "A", // keys are case-sensitive
    };
    OpenStore();
    for (const std::string& key : keys) PlayerPrefs::SetString(key, "value of " + key);
    // The explicit length is needed because a plain C string would end at the first zero byte. It
    // counts the literal's closing zero as well, so the value has one zero byte inside and one at
    // its end.
    PlayerPrefs::SetString("odd value", std::string("nul\0inside ' \" \xff", 17));
    Reopen();
    for (const std::string& key : keys) EXPECT_EQ(PlayerPrefs::GetString(key), "value of " + key) << key.size();
    EXPECT_EQ(PlayerPrefs::GetString("odd value"), std::string("nul\0inside ' \" \xff", 17));
    PlayerPrefs::Close();
    // One row for each key plus "odd value". A smaller count would mean that two keys had been
    // treated as the same.
    EXPECT_EQ(Db(path_).One("SELECT count(*) FROM prefs"), std::to_string(std::size(keys) + 1));
}

TEST_F(PlayerPrefsTest, WritesOfAFrameAreOneTransactionCommittedAtFrameEnd) {
    OpenStore();
    const std::string wal = path_ + "-wal";
    // A separate connection sees only committed data, which makes it a fair witness of what has
    // reached the store.
    Db disk(path_);
    EXPECT_EQ(disk.One("PRAGMA journal_mode"), "wal");
    // Creating the store may already have committed something, so the checks below count from here
    // and not from zero.
    const int before = CommitsInWal(wal);

    for (int i = 0; i < 100; ++i) PlayerPrefs::SetInt("k" + std::to_string(i), i);
    for (int i = 0; i < 10; ++i) PlayerPrefs::SetFloat("same", float(i)); // one key, however often written
    // The 100 numbered keys plus "same", whose ten writes leave one pending change.
    EXPECT_EQ(PlayerPrefs::PendingWrites(), 101);
    EXPECT_EQ(CommitsInWal(wal), before);
    EXPECT_EQ(disk.One("SELECT count(*) FROM prefs"), "0");

    EngineHooks::Run(EnginePhase::FrameEnd);
    EXPECT_EQ(PlayerPrefs::PendingWrites(), 0);
    EXPECT_EQ(CommitsInWal(wal), before + 1);
    EXPECT_EQ(disk.One("SELECT count(*) FROM prefs"), "101");
    // The last of the ten writes wins, and SQLite shows a stored floating point 9 as "9.0".
    EXPECT_EQ(disk.One("SELECT value FROM prefs WHERE key = 'same'"), "9.0");

    // A frame with nothing new commits nothing, and neither does rewriting the saved values.
    EngineHooks::Run(EnginePhase::FrameEnd);
    for (int i = 0; i < 100; ++i) PlayerPrefs::SetInt("k" + std::to_string(i), i);
    // Values equal to the stored ones are not even queued, so a game may set them every frame
    // without causing disk writes.
    EXPECT_EQ(PlayerPrefs::PendingWrites(), 0);
    EngineHooks::Run(EnginePhase::FrameEnd);
    EXPECT_EQ(CommitsInWal(wal), before + 1);
}

TEST_F(PlayerPrefsTest, WritesFromOtherFrameEndHooksMakeThatFramesCommit) {
    OpenStore();
    // The write is made while the FrameEnd phase is already running. It has to be part of the
    // commit of that same run, so the store must commit after hooks like this one.
    EngineHooks::Id id = EngineHooks::Add(EnginePhase::FrameEnd,
                                          [] { PlayerPrefs::SetInt("written at frame end", 1); });
    EngineHooks::Run(EnginePhase::FrameEnd);
    // Hooks outlive the test, so this one is removed before later tests run the same phase.
    EngineHooks::Remove(id);
    EXPECT_EQ(PlayerPrefs::PendingWrites(), 0);
    Db disk(path_);
    EXPECT_EQ(disk.One("SELECT value FROM prefs WHERE key = 'written at frame end'"), "1");
}

TEST_F(PlayerPrefsTest, QuitBackgroundAndResetCommitPendingWrites) {
    struct Case {
        EnginePhase phase;
        const char* name;
        // Whether the phase also closes the store. Only Reset does; after the other two the game
        // can go on using it.
        bool closes;
    };
    const Case cases[] = {
        {EnginePhase::Quit, "quit", false},
        {EnginePhase::Background, "background", false},
        {EnginePhase::Reset, "reset", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OpenStore();
        // The value differs from case to case, so a row left by the previous phase cannot satisfy
        // the check.
        PlayerPrefs::SetString("phase", c.name);
        EngineHooks::Run(c.phase);
        EXPECT_EQ(PlayerPrefs::IsOpen(), !c.closes);
        EXPECT_EQ(PlayerPrefs::PendingWrites(), 0);
        EXPECT_EQ(Db(path_).One("SELECT value FROM prefs WHERE key = 'phase'"), c.name);
        // Needed after the phases that leave the store open, as the next OpenStore would otherwise
        // be refused.
        PlayerPrefs::Close();
    }
}

TEST_F(PlayerPrefsTest, WithoutAStoreValuesLiveInMemoryAndOneWarningSaysSo) {
    // No store has been opened here, so these calls work on memory alone. Nothing counts as
    // pending because there is nowhere to save it, and Flush returns false for the same reason.
    PlayerPrefs::SetInt("a", 1);
    PlayerPrefs::SetString("b", "two");
    PlayerPrefs::DeleteKey("b");
    PlayerPrefs::SetFloat("c", 3.0f);
    EXPECT_EQ(PlayerPrefs::GetInt("a"), 1);
    EXPECT_FALSE(PlayerPrefs::HasKey("b"));
    EXPECT_EQ(PlayerPrefs::GetFloat("c"), 3.0f);
    EXPECT_EQ(PlayerPrefs::PendingWrites(), 0);
    EXPECT_FALSE(PlayerPrefs::Flush());
    int warnings = 0;
    for (const LogEntry& e : log_.entries())
        warnings += e.level == LogLevel::Warning && e.message.find("memory only") != std::string::npos;
    // Four changes give a single warning, which names the first key touched.
    EXPECT_EQ(warnings, 1);
    EXPECT_TRUE(log_.Contains(LogLevel::Warning, "'a'"));

    // Opening a store starts from what the store holds.
    OpenStore();
    EXPECT_FALSE(PlayerPrefs::HasKey("a"));
    // The two values are "a" and "c"; "b" was deleted before the store was opened.
    EXPECT_TRUE(log_.Contains(LogLevel::Warning, "dropping 2 values"));
}

TEST_F(PlayerPrefsTest, OpenCreatesMissingFolders) {
    const std::string nested = dir_ + "/a/b/c/prefs.db";
    std::string error;
    ASSERT_TRUE(PlayerPrefs::Open(nested, &error)) << error;
    PlayerPrefs::SetInt("x", 1);
    PlayerPrefs::Close();
    EXPECT_TRUE(fs::is_regular_file(nested));
}

TEST_F(PlayerPrefsTest, DefaultPathFollowsXdgDataHomeThenHome) {
    struct Case {
        const char* xdg; // null: unset
        const char* home;
        std::string expected;
    };
    // An empty or relative XDG_DATA_HOME is treated as if it were unset, so both fall back to the
    // folder under HOME.
    const Case cases[] = {
        {"/data/player", "/home/p", "/data/player/harrow-strike-force/prefs.db"},
        {nullptr, "/home/p", "/home/p/.local/share/harrow-strike-force/prefs.db"},
        {"", "/home/p", "/home/p/.local/share/harrow-strike-force/prefs.db"},
        {"relative/dir", "/home/p", "/home/p/.local/share/harrow-strike-force/prefs.db"},
    };
    // Copies the value, because the pointer from getenv may no longer be good once setenv has run.
    // The optional keeps "unset" apart from "set to nothing".
    auto saved = [](const char* name) {
        const char* v = std::getenv(name);
        return v ? std::optional<std::string>(v) : std::nullopt;
    };
    const auto xdg = saved("XDG_DATA_HOME"), home = saved("HOME");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.xdg ? c.xdg : "(unset)");
        if (c.xdg)
            setenv("XDG_DATA_HOME", c.xdg, 1);
        else
            unsetenv("XDG_DATA_HOME");
        setenv("HOME", c.home, 1);
        EXPECT_EQ(PlayerPrefs::DefaultPath(), c.expected);
    }
    // The environment belongs to the whole process, so later tests would otherwise see the made-up
    // folders. The checks above use EXPECT and not ASSERT, so a failure still gets here.
    for (auto [name, value] : {std::pair{"XDG_DATA_HOME", xdg}, std::pair{"HOME", home}}) {
        if (value)
            setenv(name, value->c_str(), 1);
        else
            unsetenv(name);
    }
}

// A writer killed at random points never loses what it was told was saved, and never leaves a
// store that fails SQLite's own check.
TEST_F(PlayerPrefsTest, KilledWriterKeepsEveryWriteReportedCommitted) {
    // How many commit reports to wait for before the writer is killed. The spread covers a nearly
    // empty store as well as one with hundreds of commits.
    const int killAfter[] = {1, 9, 60, 250, 700};
    for (int round = 0; round < int(std::size(killAfter)); ++round) {
        const std::string store = dir_ + "/round" + std::to_string(round) + ".db";
        SCOPED_TRACE(store);
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        std::fflush(stdout);
        std::fflush(stderr);
        pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            close(fds[0]);
            if (!PlayerPrefs::Open(store)) _exit(2);
            const std::string filler(300, 'x');
            // Far more rounds than the parent waits for, so the writer is still busy when it is
            // killed. Each report carries the last index in the commit: the ninth report is 44,
            // which promises k0 to k44 and s0 to s44.
            for (int i = 0; i < 200000; ++i) {
                PlayerPrefs::SetInt("k" + std::to_string(i), i);
                PlayerPrefs::SetString("s" + std::to_string(i), filler + std::to_string(i));
                // Every fifth write stands for a frame end; only a successful commit is reported.
                if (i % 5 == 4 && PlayerPrefs::Flush() && write(fds[1], &i, sizeof i) != sizeof i) _exit(3);
            }
            _exit(0);
        }
        // The parent has to give up its copy of the writing end. While it stayed open, the reads
        // after the kill would wait forever and not see the end of the pipe.
        close(fds[1]);
        int last = -1, reports = 0, value = 0;
        while (reports < killAfter[round] && ReadExactly(fds[0], &value, sizeof value)) {
            last = value;
            ++reports;
        }
        // Vary where in its loop (and in its commit) the writer dies.
        usleep(static_cast<useconds_t>(round * 700));
        kill(pid, SIGKILL);
        int status = 0;
        // Once the writer is dead the pipe can still hold reports sent before the kill. They are
        // read too, because those commits were promised as well and raise the last index that is
        // checked.
        waitpid(pid, &status, 0);
        while (ReadExactly(fds[0], &value, sizeof value)) last = value;
        close(fds[0]);
        // A writer that stopped by itself was not interrupted, so the round would prove nothing.
        ASSERT_TRUE(WIFSIGNALED(status)) << "writer exited with " << WEXITSTATUS(status);
        ASSERT_GE(last, 0);

        EXPECT_EQ(IntegrityCheck(store), "ok");
        std::map<std::string, std::string> onDisk;
        for (auto& row : Db(store).Query("SELECT key, value FROM prefs")) onDisk[row[0]] = row[1];
        // Checks up to the last reported index only. Later rows may or may not be present, since a
        // commit can succeed just before its report is sent.
        for (int i = 0; i <= last; ++i) {
            ASSERT_EQ(onDisk["k" + std::to_string(i)], std::to_string(i)) << "reported committed up to " << last;
            ASSERT_EQ(onDisk["s" + std::to_string(i)], std::string(300, 'x') + std::to_string(i));
        }
        std::string error;
        ASSERT_TRUE(PlayerPrefs::Open(store, &error)) << error;
        EXPECT_EQ(PlayerPrefs::GetInt("k" + std::to_string(last), -1), last);
        PlayerPrefs::Close();
        // A killed writer leaves an ordinary log to replay, and that must not be mistaken for
        // damage.
        EXPECT_TRUE(FilesStartingWith(dir_, "round" + std::to_string(round) + ".db.damaged").empty());
    }
}

// Disk full (here: the file size limit) must not pass for saved: the writes wait and are retried.
TEST_F(PlayerPrefsTest, FailedCommitKeepsTheWritesAndRetries) {
    const std::string big(1 << 20, 'b');
    // Runs in a child because the file size limit and the signal setting apply to a whole process.
    // Each step has its own return code, so a failure tells which one went wrong.
    int code = RunInChild([&] {
        // Going over the limit raises SIGXFSZ, which ends a process by default. When it is ignored
        // the write fails with an error instead, and that is what the store has to handle.
        signal(SIGXFSZ, SIG_IGN);
        if (!PlayerPrefs::Open(path_)) return 10;
        PlayerPrefs::SetInt("before", 1);
        if (!PlayerPrefs::Flush()) return 11;
        rlimit normal{};
        getrlimit(RLIMIT_FSIZE, &normal);
        rlimit small = normal;
        // 256 KiB leaves room for the small store but not for the 1 MiB value. Only the soft limit
        // is lowered, so it can be raised again without special rights.
        small.rlim_cur = 256 * 1024;
        if (setrlimit(RLIMIT_FSIZE, &small) != 0) return 12;

        LogCapture log;
        PlayerPrefs::SetString("big", big);
        // Fails twice on purpose: the value must still be pending and readable afterwards, and the
        // second failure must not log a second error.
        if (PlayerPrefs::Flush() || PlayerPrefs::Flush()) return 13;
        if (PlayerPrefs::PendingWrites() != 1 || PlayerPrefs::GetString("big") != big) return 14;
        if (log.Count(LogLevel::Error) != 1 || !log.Contains(LogLevel::Error, path_)) return 15;

        if (setrlimit(RLIMIT_FSIZE, &normal) != 0) return 16;
        if (!PlayerPrefs::Flush() || PlayerPrefs::PendingWrites() != 0) return 17;

        // Closing while saves fail says what was lost instead of pretending.
        setrlimit(RLIMIT_FSIZE, &small);
        PlayerPrefs::SetString("lost", big);
        log.Clear();
        PlayerPrefs::Close();
        if (!log.Contains(LogLevel::Error, "could not be saved")) return 18;
        return 0;
    });
    ASSERT_EQ(code, 0);
    EXPECT_EQ(IntegrityCheck(path_), "ok");
    OpenStore();
    EXPECT_EQ(PlayerPrefs::GetInt("before"), 1);
    EXPECT_EQ(PlayerPrefs::GetString("big"), big);
    EXPECT_FALSE(PlayerPrefs::HasKey("lost"));
}

TEST_F(PlayerPrefsTest, SecondOpenInTheSameProcessIsRefused) {
    OpenStore();
    PlayerPrefs::SetInt("mine", 1);
    // The same path, another spelling of it and a different file. All are refused, because a
    // process can have only one store open.
    const std::string spellings[] = {path_, dir_ + "/./prefs.db", dir_ + "/other.db"};
    for (const std::string& again : spellings) {
        SCOPED_TRACE(again);
        std::string error;
        EXPECT_FALSE(PlayerPrefs::Open(again, &error));
        // The error names the store that is already open, even when another file was asked for.
        EXPECT_NE(error.find(path_), std::string::npos) << error;
        EXPECT_TRUE(log_.Contains(LogLevel::Error, error));
    }
    EXPECT_TRUE(PlayerPrefs::IsOpen());
    EXPECT_EQ(PlayerPrefs::OpenPath(), path_);
    EXPECT_EQ(PlayerPrefs::GetInt("mine"), 1);
    // The refused calls neither committed nor dropped the write that was waiting.
    EXPECT_EQ(PlayerPrefs::PendingWrites(), 1);
}

// A second game on the same store, whether forked from the first or started on its own, is turned
// away before it touches the files, and the first carries on as if nothing happened.
TEST_F(PlayerPrefsTest, SecondProcessIsToldTheStoreIsInUse) {
    // A child forked while the store is open inherits a copy of the parent's state, whereas one
    // forked earlier starts without any. Both must get the same answer.
    for (bool forkedWhileOpen : {true, false}) {
        SCOPED_TRACE(forkedWhileOpen ? "forked while open" : "started before the open");
        // Holds back the child that is forked early. It waits for one byte, which the parent sends
        // only after it has the store open.
        int go[2];
        ASSERT_EQ(pipe(go), 0);
        auto secondGame = [&] {
            char c;
            if (!forkedWhileOpen && !ReadExactly(go[0], &c, 1)) return 9;
            LogCapture log;
            std::string error;
            if (PlayerPrefs::Open(path_, &error)) return 1;
            // The inherited copy must not lead to the answer for a second open in the same
            // process, so the wording is checked as well as the refusal.
            if (error.find("preference store " + path_ + " is in use by another process") == std::string::npos)
                return 2;
            if (!log.Contains(LogLevel::Error, error)) return 3;
            return 0;
        };
        pid_t early = -1;
        if (!forkedWhileOpen) {
            std::fflush(stderr);
            early = fork();
            if (early == 0) _exit(secondGame());
        }
        OpenStore();
        PlayerPrefs::SetInt("committed", 1);
        ASSERT_TRUE(PlayerPrefs::Flush());
        PlayerPrefs::SetInt("pending", 2);
        // Taken with one change committed and another only in memory. From here until the
        // comparison the parent writes nothing, so any difference would come from the second game.
        const std::string mainBefore = ReadFile(path_), walBefore = ReadFile(path_ + "-wal");

        int code;
        if (forkedWhileOpen) {
            code = RunInChild(secondGame);
        } else {
            ASSERT_EQ(write(go[1], "!", 1), 1);
            int status = 0;
            waitpid(early, &status, 0);
            code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        }
        close(go[0]);
        close(go[1]);
        EXPECT_EQ(code, 0);
        EXPECT_TRUE(SameBytes(ReadFile(path_), mainBefore));
        EXPECT_TRUE(SameBytes(ReadFile(path_ + "-wal"), walBefore));

        EXPECT_TRUE(PlayerPrefs::IsOpen());
        EXPECT_EQ(PlayerPrefs::GetInt("pending"), 2);
        EXPECT_TRUE(PlayerPrefs::Flush());
        Reopen();
        EXPECT_EQ(PlayerPrefs::GetInt("committed"), 1);
        EXPECT_EQ(PlayerPrefs::GetInt("pending"), 2);
        // Empties the store so that the next round does not find this round's values.
        PlayerPrefs::DeleteAll();
        PlayerPrefs::Close();
        EXPECT_EQ(IntegrityCheck(path_), "ok");
    }
    EXPECT_TRUE(FilesStartingWith(dir_, "prefs.db.damaged").empty());
}

TEST_F(PlayerPrefsTest, ClosingReleasesTheStoreForAnotherProcess) {
    OpenStore();
    PlayerPrefs::SetInt("handed over", 7);
    PlayerPrefs::Close();
    // The child can open the store only if Close has let go of the lock, and it finds the value
    // only if Close has committed it.
    int code = RunInChild([&] {
        if (!PlayerPrefs::Open(path_)) return 1;
        return PlayerPrefs::GetInt("handed over") == 7 ? 0 : 2;
    });
    EXPECT_EQ(code, 0);
}

TEST_F(PlayerPrefsTest, DamagedStoreTakesItsLogFilesAsideWithIt) {
    // Three different contents, so a copy that ended up under the wrong suffix would be noticed.
    const std::string garbage(8192, '\x5a'), wal = "not a log either", shm(32768, '\x01');
    WriteFile(path_, garbage);
    WriteFile(path_ + "-wal", wal);
    WriteFile(path_ + "-shm", shm);
    OpenStore();
    auto aside = DamagedCopies(dir_);
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_TRUE(SameBytes(ReadFile(aside[0]), garbage));
    EXPECT_TRUE(SameBytes(ReadFile(aside[0] + "-shm"), shm));
    EXPECT_TRUE(SameBytes(ReadFile(aside[0] + "-wal"), wal));
    // The fresh store may have a -shm file of its own by now. It is only required not to be the
    // old one.
    EXPECT_FALSE(fs::exists(path_ + "-shm") && ReadFile(path_ + "-shm") == shm);
    PlayerPrefs::SetInt("fresh", 1);
    Reopen();
    EXPECT_EQ(PlayerPrefs::GetInt("fresh"), 1);
}

// The log of a game that died holds commits the main file lacks; setting the store aside must not
// fold them into the damaged file, or the copy is no longer what was found.
TEST_F(PlayerPrefsTest, DamagedStoreWithAnUnfoldedLogIsMovedAsideUntouched) {
    MakeGoodStore(400);
    int code = RunInChild([&] {
        if (!PlayerPrefs::Open(path_)) return 1;
        PlayerPrefs::SetString("zzz last words", "in the log only");
        if (!PlayerPrefs::Flush()) return 2;
        // Dies without closing, so the last commit stays in the -wal file and is not folded into
        // the main file.
        raise(SIGKILL);
        return 3;
    });
    ASSERT_EQ(code, 128 + SIGKILL);
    const std::string wal = ReadFile(path_ + "-wal");
    // More than the 32-byte header, so the log really holds frames.
    ASSERT_GT(wal.size(), 32u);
    std::string damaged = ReadFile(path_);
    // Overwrites the third to fifth 4096-byte pages, bytes 8192 to 20479. The first page and the
    // file size stay as they were, so the file still looks like a SQLite database.
    damaged.replace(2 * 4096, 3 * 4096, Noise(3 * 4096));
    WriteFile(path_, damaged);

    OpenStore();
    auto aside = DamagedCopies(dir_);
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_TRUE(SameBytes(ReadFile(aside[0]), damaged));
    EXPECT_TRUE(SameBytes(ReadFile(aside[0] + "-wal"), wal));
    // What the log still holds reads, and is kept in the fresh store.
    EXPECT_EQ(PlayerPrefs::GetString("zzz last words"), "in the log only");
}

// The two copies are made in quick succession and still need different names, or the second would
// overwrite the first.
TEST_F(PlayerPrefsTest, DamagedTwiceKeepsBothCopies) {
    const std::string first(4096, 'A'), second(4096, 'B');
    WriteFile(path_, first);
    OpenStore();
    PlayerPrefs::Close();
    WriteFile(path_, second);
    OpenStore();
    auto aside = DamagedCopies(dir_);
    ASSERT_EQ(aside.size(), 2u);
    std::vector<std::string> contents = {ReadFile(aside[0]), ReadFile(aside[1])};
    // The file names need not sort by age, so the contents are sorted instead: 'A' comes before
    // 'B'.
    std::sort(contents.begin(), contents.end());
    EXPECT_TRUE(SameBytes(contents[0], first));
    EXPECT_TRUE(SameBytes(contents[1], second));
}

// Ways a store gets damaged. Each is moved aside byte for byte and reported, the rows that still
// read are kept, and the fresh store works.
enum class Kept { Nothing, SomeRows, EveryRow };
struct DamageCase {
    const char* name;
    // Takes the bytes of a sound store and returns those to put in its place. Some cases ignore
    // the input and make up a whole file.
    std::function<std::string(const std::string& goodStore)> damage;
    Kept kept;
};

// GoogleTest finds this by its name and argument type, and prints the case's name where it would
// otherwise dump the struct's bytes.
void PrintTo(const DamageCase& c, std::ostream* os) { *os << c.name; }

class PlayerPrefsDamageTest : public PlayerPrefsTest, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(PlayerPrefsDamageTest, IsMovedAsideAndReportedAndAFreshStoreWorks) {
    MakeGoodStore(400);
    const std::string good = ReadFile(path_);
    // More than 16 pages, so the cases that overwrite or cut off pages hit row data and can still
    // leave other rows readable.
    ASSERT_GT(good.size(), 16u * 4096u);
    const std::string damaged = GetParam().damage(good);
    WriteFile(path_, damaged);

    LogCapture log;
    OpenStore();
    auto aside = DamagedCopies(dir_);
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_TRUE(SameBytes(ReadFile(aside[0]), damaged));
    // The path is looked for with a space after it. The copy's name begins with the same path, so
    // without the space an error that named only the copy would pass.
    bool named = false;
    for (const LogEntry& e : log.entries())
        named = named || (e.level == LogLevel::Error && e.message.find(path_ + " ") != std::string::npos &&
                          e.message.find(aside[0]) != std::string::npos);
    EXPECT_TRUE(named) << "no error naming " << path_ << " and " << aside[0];

    // Whatever was kept is exactly what was stored; nothing is made up.
    const std::vector<std::string> keys = PlayerPrefs::Keys();
    for (const std::string& key : keys) {
        if (key == "keep") {
            EXPECT_EQ(PlayerPrefs::GetInt("keep"), 42);
            continue;
        }
        // Skips the three letters of "row", so "row27" gives 27. Building the name again from the
        // number then catches a key that was never stored.
        const int i = std::atoi(key.c_str() + 3);
        EXPECT_EQ(key, "row" + std::to_string(i));
        EXPECT_EQ(PlayerPrefs::GetString(key), std::string(200, static_cast<char>('a' + i % 26))) << key;
    }
    switch (GetParam().kept) {
    case Kept::Nothing:
        EXPECT_TRUE(keys.empty()) << keys.size() << " keys";
        break;
    // No number is demanded, as it depends on which rows lay on the bad pages. The loop above has
    // already checked the content of those that were kept.
    case Kept::SomeRows:
        break;
    case Kept::EveryRow:
        // The 400 rows and "keep".
        EXPECT_EQ(keys.size(), 401u);
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "recovered 401 keys from the damaged store; lost 0"));
        break;
    }
    PlayerPrefs::SetInt("fresh", 1);
    Reopen();
    EXPECT_EQ(PlayerPrefs::GetInt("fresh"), 1);
    EXPECT_EQ(PlayerPrefs::Keys().size(), keys.size() + 1) << "what was recovered is in the fresh store";
    // Reopening found the fresh store sound, so no second copy was made.
    EXPECT_EQ(DamagedCopies(dir_).size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    PlayerPrefs, PlayerPrefsDamageTest,
    ::testing::Values(
        DamageCase{"RandomBytes", [](const std::string&) { return Noise(8192); }, Kept::Nothing},
        DamageCase{"TextFile", [](const std::string&) { return std::string(3000, 't'); }, Kept::Nothing},
        DamageCase{"TruncatedToHalf", [](const std::string& g) { return g.substr(0, g.size() / 2); }, Kept::SomeRows},
        DamageCase{"TruncatedToOnePage", [](const std::string& g) { return g.substr(0, 4096); }, Kept::Nothing},
        DamageCase{"TruncatedToItsHeader", [](const std::string& g) { return g.substr(0, 100); }, Kept::Nothing},
        // Reads would not notice; the next writes would reuse a live page.
        DamageCase{"FreelistPointsIntoLiveData",
                   [](const std::string& g) {
                       std::string d = g;
                       // In SQLite's header these eight bytes are the first free page and the
                       // number of free pages, here page 2 and 1. The length is given because the
                       // string holds zero bytes.
                       d.replace(32, 8, std::string("\0\0\0\2\0\0\0\1", 8));
                       return d;
                   },
                   Kept::EveryRow},
        // One flipped byte in a page's bookkeeping fails the check, yet every row still reads.
        DamageCase{"OneFlippedByteInAPageHeader",
                   [](const std::string& g) {
                       std::string d = g;
                       // The second page starts at 4096, and byte 7 of its header counts small
                       // unused gaps. Reading rows does not depend on that count, which is why all
                       // of them can be kept.
                       d[4096 + 7] = static_cast<char>(d[4096 + 7] ^ 0x40);
                       return d;
                   },
                   Kept::EveryRow},
        // Rows on both sides of the bad pages are found, walking in from either end.
        DamageCase{"PagesInTheMiddleOverwritten",
                   [](const std::string& g) {
                       std::string d = g;
                       // Dividing and multiplying by 4096 rounds down to the start of a page. A
                       // store of 31 pages has its middle at 63488, which becomes 61440, so
                       // exactly two whole pages are replaced.
                       d.replace(d.size() / 2 / 4096 * 4096, 2 * 4096, Noise(2 * 4096));
                       return d;
                   },
                   Kept::SomeRows},
        DamageCase{"PagesOverwritten",
                   [](const std::string& g) {
                       std::string d = g;
                       // Replaces the second to fourth pages. The first, with the header and the
                       // table definitions, stays, so there is still a way to find the remaining
                       // rows.
                       d.replace(4096, 3 * 4096, Noise(3 * 4096));
                       return d;
                   },
                   Kept::SomeRows}),
    [](const auto& info) { return std::string(info.param.name); });

// Troubles that are not damage: the store is refused, left byte for byte as it was, and opens with
// all its data once the trouble is gone.
struct TroubleCase {
    const char* name;
    // True for troubles made with file modes. Root passes over those, so the attempt has to run as
    // an ordinary user.
    bool unprivileged;
    // Returns whatever must stay alive while the store is opened.
    std::function<std::shared_ptr<void>(const std::string& dir, const std::string& path)> cause;
    // Undoes the cause, so that the last step can show that the data survived.
    std::function<void(const std::string& dir, const std::string& path)> clear;
};

void PrintTo(const TroubleCase& c, std::ostream* os) { *os << c.name; }

class PlayerPrefsTroubleTest : public PlayerPrefsTest, public ::testing::WithParamInterface<TroubleCase> {};

TEST_P(PlayerPrefsTroubleTest, IsAnErrorAndNeverMovesTheStoreAside) {
    MakeGoodStore(50);
    const TroubleCase& c = GetParam();
    // The folder and lock open to everyone, so only the trouble itself stands in the way.
    fs::permissions(dir_, fs::perms::all);
    fs::permissions(path_ + ".lock", fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                                         fs::perms::group_write | fs::perms::others_read | fs::perms::others_write);
    std::shared_ptr<void> held = c.cause(dir_, path_);
    // Read after the trouble is in place, since causing it may itself change the file, as setting
    // another format number does.
    const std::string before = ReadFile(path_);

    const std::string path = path_;
    // Gives 1 if the store opened after all, 2 if the error does not name the path, and 0 for a
    // proper refusal.
    auto attempt = [&] {
        std::string error;
        if (PlayerPrefs::Open(path, &error)) return 1;
        return error.find(path) == std::string::npos ? 2 : 0;
    };
    // A forked child must not share SQLite connections with its parent, so only the cases that
    // need another user run in one.
    int code = c.unprivileged ? RunInChild(attempt, true) : attempt();
    // Lets go of whatever the cause kept alive. For the locked store this closes the other
    // connection and ends its transaction, so that case needs nothing in its clear step.
    held.reset();
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(SameBytes(ReadFile(path_), before));
    EXPECT_TRUE(FilesStartingWith(dir_, "prefs.db.damaged").empty());
    c.clear(dir_, path_);
    OpenStore();
    EXPECT_EQ(PlayerPrefs::GetInt("keep"), 42);
}

void SetMode(const std::string& path, fs::perms mode) { fs::permissions(path, mode); }

INSTANTIATE_TEST_SUITE_P(
    PlayerPrefs, PlayerPrefsTroubleTest,
    ::testing::Values(
        TroubleCase{"NewerFormat", false,
                    [](const std::string&, const std::string& path) {
                        // The temporary connection closes at the end of the statement, so what
                        // remains is a changed file and not an open database. Format 7 is refused,
                        // and setting 1 again makes the store usable.
                        Db(path).Exec("PRAGMA user_version = 7");
                        return std::shared_ptr<void>();
                    },
                    [](const std::string&, const std::string& path) { Db(path).Exec("PRAGMA user_version = 1"); }},
        TroubleCase{"LockedByAnotherSqliteWriter", false,
                    [](const std::string&, const std::string& path) {
                        auto db = std::make_shared<Db>(path);
                        // Takes SQLite's write lock at once without writing a row. The lock lasts
                        // as long as the connection, which is why the connection is handed back to
                        // the test.
                        EXPECT_EQ(db->Exec("BEGIN IMMEDIATE"), SQLITE_OK);
                        return std::shared_ptr<void>(db);
                    },
                    [](const std::string&, const std::string&) {}},
        TroubleCase{"UnreadableFile", true,
                    [](const std::string&, const std::string& path) {
                        SetMode(path, fs::perms::none);
                        return std::shared_ptr<void>();
                    },
                    [](const std::string&, const std::string& path) { SetMode(path, fs::perms::owner_all); }},
        TroubleCase{"ReadOnlyFile", true,
                    [](const std::string&, const std::string& path) {
                        SetMode(path, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
                        return std::shared_ptr<void>();
                    },
                    [](const std::string&, const std::string& path) { SetMode(path, fs::perms::owner_all); }},
        TroubleCase{"ReadOnlyFolder", true,
                    [](const std::string& dir, const std::string& path) {
                        // The file itself is open to everyone, so the folder alone is the
                        // obstacle: files in it can be reached, but none can be created.
                        SetMode(path, fs::perms::all);
                        SetMode(dir, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                         fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
                        return std::shared_ptr<void>();
                    },
                    [](const std::string& dir, const std::string&) { SetMode(dir, fs::perms::all); }}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace

namespace {

// Paths that cannot be a store: each is refused with what is wrong and with which path, and
// nothing is made, moved or written in its place.
struct BadPathCase {
    const char* name;
    std::function<void(const std::string& dir, const std::string& path)> make;
    // The part of the error that says what is wrong. The path is checked separately.
    const char* said;
};

void PrintTo(const BadPathCase& c, std::ostream* os) { *os << c.name; }

class PlayerPrefsBadPathTest : public PlayerPrefsTest, public ::testing::WithParamInterface<BadPathCase> {};

TEST_P(PlayerPrefsBadPathTest, IsRefusedNamingThePathAndWhatIsWrong) {
    GetParam().make(dir_, path_);
    std::string error;
    EXPECT_FALSE(PlayerPrefs::Open(path_, &error));
    EXPECT_NE(error.find(path_), std::string::npos) << error;
    EXPECT_NE(error.find(GetParam().said), std::string::npos) << error;
    // One case puts a plain file where the folder was. The real folder is moved back before the
    // listing below and TearDown, both of which need it.
    if (!fs::is_directory(dir_)) {
        fs::remove(dir_);
        fs::rename(dir_ + ".moved", dir_);
    }
    EXPECT_TRUE(FilesStartingWith(dir_, "prefs.db.damaged").empty());
    // Opening through the dangling link must not create the file it points to.
    EXPECT_FALSE(fs::exists(dir_ + "/elsewhere.db"));
}

INSTANTIATE_TEST_SUITE_P(
    PlayerPrefs, PlayerPrefsBadPathTest,
    ::testing::Values(
        BadPathCase{"Folder", [](const std::string&, const std::string& p) { fs::create_directory(p); },
                    "is a folder, not a file"},
        BadPathCase{"FolderWhereItsLogGoes",
                    [](const std::string&, const std::string& p) { fs::create_directory(p + "-wal"); },
                    "-wal is a folder, not a file"},
        BadPathCase{"DanglingSymlink",
                    [](const std::string& d, const std::string& p) { fs::create_symlink(d + "/elsewhere.db", p); },
                    "is a symbolic link to something that does not exist"},
        // Opening a FIFO for reading would wait for a writer forever.
        BadPathCase{"Fifo", [](const std::string&, const std::string& p) { ASSERT_EQ(mkfifo(p.c_str(), 0644), 0); },
                    "is not a regular file"},
        BadPathCase{"FileAsItsFolder",
                    [](const std::string& d, const std::string& p) {
                        // Moves the whole test folder aside and puts a file under its name, so the
                        // store's parent exists but is not a folder.
                        fs::rename(d, d + ".moved");
                        WriteFile(d, "a file");
                        ASSERT_FALSE(fs::is_directory(fs::path(p).parent_path()));
                    },
                    "is not a folder"}),
    [](const auto& info) { return std::string(info.param.name); });

// A store written by a newer game in the older journal mode: switching it to WAL would change its
// header before refusing it.
TEST_F(PlayerPrefsTest, NewerFormatIsRefusedWithoutWritingAByte) {
    MakeGoodStore(50);
    {
        // The inner block closes the connection before the bytes are read, so nothing is written
        // to the file between the two readings.
        Db db(path_);
        db.Exec("PRAGMA journal_mode=DELETE");
        db.Exec("PRAGMA user_version = 9");
    }
    const std::string before = ReadFile(path_);
    // Byte 18 of a SQLite header is 1 for a rollback journal and 2 for WAL. Were it already 2, the
    // test could not notice a switch of mode.
    ASSERT_EQ(before[18], 1) << "the store should be in rollback-journal mode";
    std::string error;
    EXPECT_FALSE(PlayerPrefs::Open(path_, &error));
    EXPECT_NE(error.find("newer version of the game (format 9)"), std::string::npos) << error;
    EXPECT_TRUE(SameBytes(ReadFile(path_), before));
    EXPECT_FALSE(fs::exists(path_ + "-wal"));
}

// The lock belongs to the file: a second name for it (a hard link) finds it taken.
TEST_F(PlayerPrefsTest, AHardLinkToAStoreInUseIsRefused) {
    MakeGoodStore();
    const std::string other = dir_ + "/other-name.db";
    // Both names now lead to the same file, so a lock that went by the path alone would let the
    // second name in.
    fs::create_hard_link(path_, other);
    OpenStore();
    int code = RunInChild([&] {
        std::string error;
        if (PlayerPrefs::Open(other, &error)) return 1;
        return error.find("is in use by another process") == std::string::npos ? 2 : 0;
    });
    EXPECT_EQ(code, 0);
    PlayerPrefs::Close();
    // The same name opens once the store is closed, which shows that the lock was the obstacle and
    // not the link.
    code = RunInChild([&] {
        if (!PlayerPrefs::Open(other)) return 1;
        return PlayerPrefs::GetInt("keep") == 42 ? 0 : 2;
    });
    EXPECT_EQ(code, 0);
}

// Giving up what could not be saved leaves reads on what the store holds.
TEST_F(PlayerPrefsTest, DiscardingUnsavedChangesLeavesWhatIsStored) {
    MakeGoodStore();
    OpenStore();
    PlayerPrefs::SetInt("saved", 1);
    ASSERT_TRUE(PlayerPrefs::Flush());
    PlayerPrefs::SetInt("saved", 2);
    PlayerPrefs::SetInt("new", 3);
    PlayerPrefs::DeleteKey("keep");
    // Three keys have unsaved changes: a new value for "saved", the new key "new" and the deletion
    // of "keep". Discarding goes back to the flushed values, so "saved" reads 1 again.
    EXPECT_EQ(PlayerPrefs::DiscardUnsaved(), 3);
    EXPECT_EQ(PlayerPrefs::PendingWrites(), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("saved"), 1);
    EXPECT_FALSE(PlayerPrefs::HasKey("new"));
    EXPECT_EQ(PlayerPrefs::GetInt("keep"), 42);
    PlayerPrefs::DeleteAll();
    // DeleteAll counts as one change, however many keys it would have removed.
    EXPECT_EQ(PlayerPrefs::DiscardUnsaved(), 1);
    EXPECT_EQ(PlayerPrefs::Keys(), (std::vector<std::string>{"keep", "saved"}));
    PlayerPrefs::Close();
    // The discarded changes are not counted as lost when the store closes.
    EXPECT_EQ(PlayerPrefs::UnsavedAtLastClose(), 0);
}

} // namespace
