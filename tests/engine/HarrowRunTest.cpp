// The harrow program's command line: headless runs, reports, and failures with a reason and a status.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {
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
RunResult Harrow(const std::string& args, const fs::path& dir) {
    fs::path out = dir / "out.txt", err = dir / "err.txt";
    std::string cmd = std::string("XDG_DATA_HOME='") + (dir / "data").string() + "' '" + HARROW_BINARY + "' " + args +
                      " >'" + out.string() + "' 2>'" + err.string() + "'";
    int raw = std::system(cmd.c_str());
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
        dir = fs::temp_directory_path() / ("harrow-run-" + std::to_string(getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir / "assets" / "scenes");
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
    std::string first = std::string("'") + HARROW_BINARY + "' --headless --fixed-dt 0.001 --frames 100000000 --scene empty " +
                        Assets() + prefs + " >/dev/null 2>&1 & echo $!";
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
