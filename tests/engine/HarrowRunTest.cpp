// The harrow program's command line: headless runs, reports, and failures with a reason and a status.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sqlite3.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {
// Runs the built program as a separate process through the shell and judges it by its exit status,
// its two output streams and the files it leaves. Each test gets its own scratch folder with a
// small asset tree, and the helper below waits for the program to end before it returns a result.
// The last test also keeps a second process running in the background and has to stop it itself.
struct RunResult {
    int status = -1;
    std::string out, err;
};

// Whether the process has the file open, by its file descriptors; false once it has gone.
bool HasOpen(pid_t pid, const fs::path& file) {
    std::error_code ec;
    const fs::path want = fs::weakly_canonical(file, ec);
    for (const fs::directory_entry& fd : fs::directory_iterator("/proc/" + std::to_string(pid) + "/fd", ec)) {
        std::error_code linkError;
        if (fs::read_symlink(fd.path(), linkError) == want) return true;
    }
    return false;
}

// Waits, looking every few milliseconds, until the process has the file open; false when it has
// not within `seconds` or died first.
bool WaitUntilOpens(pid_t pid, const fs::path& file, double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 200); ++i) {
        if (HasOpen(pid, file)) return true;
        if (kill(pid, 0) != 0) return false;
        usleep(5000);
    }
    return false;
}

// Runs harrow with the arguments (a shell-quoted string of our own making) in a scratch folder.
// fileSizeLimit > 0: no file may grow past that many bytes (a full disk, as far as the game can tell).
RunResult Harrow(const std::string& args, const fs::path& dir, long fileSizeLimit = 0) {
    fs::path out = dir / "out.txt", err = dir / "err.txt";
    std::string cmd = std::string("XDG_DATA_HOME='") + (dir / "data").string() + "' '" + HARROW_BINARY + "' " + args +
                      " >'" + out.string() + "' 2>'" + err.string() + "'";
    int raw = -1;
    if (fileSizeLimit > 0) {
        std::fflush(nullptr);
        pid_t pid = fork();
        if (pid == 0) {
            // Ignored, the signal leaves failed writes to report EFBIG, as on a full disk.
            signal(SIGXFSZ, SIG_IGN);
            rlimit limit{static_cast<rlim_t>(fileSizeLimit), static_cast<rlim_t>(fileSizeLimit)};
            setrlimit(RLIMIT_FSIZE, &limit);
            execl("/bin/sh", "sh", "-c", cmd.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        waitpid(pid, &raw, 0);
    } else {
        raw = std::system(cmd.c_str());
    }
    RunResult r;
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    auto slurp = [](const fs::path& p) {
        std::ifstream in(p);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    };
    r.out = slurp(out);
    r.err = slurp(err);
    return r;
}

class HarrowRun : public ::testing::Test {
protected:
    void SetUp() override {
        // Process id and test name keep tests that run at the same time out of each other's
        // folders.
        dir = fs::temp_directory_path() / ("harrow-run-" + std::to_string(getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Process ids are reused, so a folder left by an earlier run could bear the same name.
        fs::remove_all(dir);
        fs::create_directories(dir / "assets" / "scenes");
        // The temporary stream closes at the end of the statement, so the scene is on disk before
        // harrow starts.
        std::ofstream(dir / "assets" / "scenes" / "empty.json") << R"({"objects": [{"name": "Thing"}]})";
    }
    void TearDown() override { fs::remove_all(dir); }
    std::string Assets() const { return "--assets '" + (dir / "assets").string() + "'"; }
    fs::path dir;
};
} // namespace

TEST_F(HarrowRun, HeadlessRunsTheFramesAndReportsThem) {
    RunResult r = Harrow("--headless --frames 30 --scene empty --seed 7 --report json " + Assets() + " --prefs '" +
                             (dir / "p.db").string() + "'",
                         dir);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("\"frames\": 30"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("\"final_scene\": \"empty\""), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("\"time_scale\": 1"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("\"errors\": 0"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("draw_calls"), std::string::npos) << "nothing is drawn headless: " << r.out;
    EXPECT_TRUE(fs::exists(dir / "p.db"));
}

TEST_F(HarrowRun, PrefsDefaultToTheDataDirectory) {
    RunResult r = Harrow("--headless --frames 2 --scene empty " + Assets(), dir);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(fs::exists(dir / "data" / "harrow-strike-force" / "prefs.db"));
}

TEST_F(HarrowRun, HelpAndVersionSucceed) {
    RunResult help = Harrow("--help", dir);
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("--headless"), std::string::npos);
    RunResult version = Harrow("--version", dir);
    EXPECT_EQ(version.status, 0);
    // rfind from position 0 can match only at the start, so this tests the prefix.
    EXPECT_EQ(version.out.rfind("harrow ", 0), 0u) << version.out;
}

TEST_F(HarrowRun, FailuresExitNonZeroWithAReason) {
    struct Case {
        std::string args;
        std::string reason;
    };
    const Case cases[] = {
        {"--frames", "--frames needs a value"},
        {"--frames -3", "--frames needs a whole number"},
        {"--fixed-dt 0", "--fixed-dt needs a number"},
        {"--report xml", "--report knows only 'json'"},
        {"--scene ../etc", "--scene needs a scene name"},
        {"--bogus", "unknown option '--bogus'"},
        {"--headless --frames 1 --scene missing " + Assets(), "can't load the scene 'missing'"},
        {"--headless --frames 2 --screenshot shot.png", "--screenshot needs the window"},
        {"--screenshot shot.png", "--screenshot needs --frames N"},
        {"--width 10", "--width needs a number of pixels"},
        {"--height tall", "--height needs a number of pixels"},
        {"--prefs ''", "--prefs needs a file name"},
        {"--input ''", "--input needs a file name"},
        {"--assets ''", "--assets needs a folder name"},
        {"--headless --frames 1 --assets /dev/null", "--assets /dev/null is not a folder"},
    };
    for (const Case& c : cases) {
        RunResult r = Harrow(c.args, dir);
        EXPECT_NE(r.status, 0) << c.args;
        EXPECT_NE(r.err.find(c.reason), std::string::npos) << c.args << "\n" << r.err;
    }
}

TEST_F(HarrowRun, AStoreInUseIsAFatalError) {
    // A first run holds the store for a while; the second is refused rather than sharing it.
    std::string prefs = " --prefs '" + (dir / "shared.db").string() + "' ";
    std::string first = std::string("'") + HARROW_BINARY +
                        "' --headless --fixed-dt 0.001 --frames 100000000 --scene empty " + Assets() + prefs +
                        " >/dev/null 2>&1 & echo $!";
    FILE* p = popen(first.c_str(), "r");
    ASSERT_NE(p, nullptr);
    long pid = 0;
    ASSERT_EQ(std::fscanf(p, "%ld", &pid), 1);
    pclose(p);
    // Wait until the first run holds the store: the database file is among its open files, and the
    // store is opened only once its lock is taken.
    ASSERT_TRUE(WaitUntilOpens(static_cast<pid_t>(pid), dir / "shared.db", 30.0))
        << "the first run never opened its store";
    RunResult second = Harrow("--headless --frames 1 --scene empty " + Assets() + prefs, dir);
    kill(static_cast<pid_t>(pid), SIGTERM);
    for (int i = 0; i < 500 && kill(static_cast<pid_t>(pid), 0) == 0; ++i) usleep(10000);
    EXPECT_NE(second.status, 0);
    EXPECT_NE(second.err.find("preference store"), std::string::npos) << second.err;
}

TEST_F(HarrowRun, AnEmptyStoreNameIsAUsageErrorAndOpensNoStore) {
    RunResult r = Harrow("--headless --frames 1 --scene empty --prefs '' " + Assets(), dir);
    EXPECT_EQ(r.status, 64) << r.err;
    EXPECT_FALSE(fs::exists(dir / "data"));
}

// The game's first-run defaults can't be saved: the run says so in its status and its report, and
// the report tells only what the store really holds.
TEST_F(HarrowRun, ChangesThatCouldNotBeSavedFailTheRunAndTheReportSaysSo) {
    const fs::path store = dir / "full.db";
    ASSERT_EQ(
        Harrow("--headless --frames 1 --scene empty " + Assets() + " --prefs '" + store.string() + "'", dir).status, 0);
    // A log that was never folded into the store: the game's next commits go past its end, where
    // the file size limit stops them.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(store.c_str(), &db), SQLITE_OK);
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    sqlite3_exec(db, "PRAGMA wal_autocheckpoint=0", nullptr, nullptr, nullptr);
    for (int i = 0; i < 40; ++i) {
        std::string sql = "INSERT INTO prefs VALUES('filler" + std::to_string(i) + "', 3, '" + std::string(3000, 'f') +
                          "')";
        ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    }
    sqlite3_close(db);
    const long limit = static_cast<long>(fs::file_size(store.string() + "-wal"));
    ASSERT_GT(limit, 100000);

    RunResult r = Harrow("--headless --frames 240 --scene preload --autoplay --report json --prefs '" + store.string() +
                             "'",
                         dir, limit);
    EXPECT_EQ(r.status, 4) << r.err;
    EXPECT_NE(r.err.find("could not be saved"), std::string::npos) << r.err;
    const size_t brace = r.out.rfind("\n{");
    ASSERT_NE(brace, std::string::npos) << r.out;
    nlohmann::json report = nlohmann::json::parse(r.out.substr(brace + 1));
    EXPECT_GT(report.value("unsaved_changes", 0), 0) << report.dump();
    EXPECT_EQ(report["coins_earned"], 0);
    EXPECT_EQ(report["prefs_changed"], nlohmann::json::array()) << report.dump();

    ASSERT_EQ(sqlite3_open(store.c_str(), &db), SQLITE_OK);
    sqlite3_stmt* count = nullptr;
    sqlite3_prepare_v2(db, "SELECT count(*) FROM prefs", -1, &count, nullptr);
    ASSERT_EQ(sqlite3_step(count), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(count, 0), 40) << "the store holds what it held";
    sqlite3_finalize(count);
    sqlite3_close(db);
}

// A stop signal ends the run at once, with the shell's status for it, after saving what the game
// had written (here the first-run defaults of the preload scene).
TEST_F(HarrowRun, StopSignalsEndTheRunAndKeepWhatWasWritten) {
    for (int sig : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(sig);
        const fs::path store = dir / ("stopped" + std::to_string(sig) + ".db");
        const std::string cmd = std::string("exec '") + HARROW_BINARY +
                                "' --headless --fixed-dt 0.001 --frames 100000000 --scene preload --report json "
                                "--prefs '" +
                                store.string() + "' >'" + (dir / "out.txt").string() + "' 2>&1";
        std::fflush(nullptr);
        pid_t pid = fork();
        if (pid == 0) {
            execl("/bin/sh", "sh", "-c", cmd.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        for (int i = 0; i < 500 && !fs::exists(store); ++i) usleep(10000);
        usleep(500000);
        kill(pid, sig);
        int status = 0;
        for (int i = 0; i < 500 && waitpid(pid, &status, WNOHANG) == 0; ++i) usleep(10000);
        if (!WIFEXITED(status) && !WIFSIGNALED(status)) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            FAIL() << "still running 5 s after the signal";
        }
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 128 + sig);
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(store.c_str(), &db), SQLITE_OK);
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = 'weapons_unlocked_1'", -1, &stmt, nullptr);
        EXPECT_EQ(sqlite3_step(stmt), SQLITE_ROW) << "the first-run defaults were saved";
        sqlite3_finalize(stmt);
        sqlite3_close(db);
    }
}

// Input that would hang or swamp the run is refused at once, naming the file.
TEST_F(HarrowRun, AnInputThatIsNotARegularFileIsRefused) {
    ASSERT_EQ(mkfifo((dir / "fifo").c_str(), 0644), 0);
    for (const std::string& input : {(dir / "fifo").string(), std::string("/dev/zero"), dir.string()}) {
        RunResult r = Harrow("--headless --frames 1 --scene empty " + Assets() + " --prefs '" +
                                 (dir / "p.db").string() + "' --input '" + input + "'",
                             dir);
        EXPECT_EQ(r.status, 2) << input;
        EXPECT_NE(r.err.find(input + ": can't read the input script: "), std::string::npos) << r.err;
    }
}
