// The real program killed outright the moment a win's coins are on screen: what was shown stays.
#include "E2eSupport.h"

#include <csignal>
#include <cstdio>
#include <cstring>
#include <sys/wait.h>
#include <unistd.h>

using e2e::PlayTest;

namespace {

// harrow as a child with its stdout on a pipe.
struct Child {
    // Stays at -1 while there is no child to signal or reap.
    pid_t pid = -1;
    FILE* out = nullptr;

    // The first argument must be the program's path, since execv does not search PATH. True means
    // only that the fork and the pipe worked: a failed execv shows up later as output that ends at
    // once.
    bool Start(const std::vector<std::string>& args) {
        int fds[2];
        if (pipe(fds) != 0) return false;
        pid = fork();
        if (pid < 0) return false;
        if (pid == 0) {
            dup2(fds[1], STDOUT_FILENO);
            close(fds[0]);
            close(fds[1]);
            std::vector<char*> argv;
            // The pointers borrow the strings in args, which stay alive until execv replaces the
            // process.
            for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
            argv.push_back(nullptr);
            execv(argv[0], argv.data());
            // Leaves without running the exit handlers or flushing the stdio buffers that the fork
            // copied from the test process.
            _exit(127);
        }
        // While the parent held this write end, reading would never reach the end of output after
        // the child exits.
        close(fds[1]);
        out = fdopen(fds[0], "r");
        return out != nullptr;
    }
    // The next line, or false at the end of its output.
    bool ReadLine(std::string& line) {
        char buf[4096];
        if (!out || !std::fgets(buf, sizeof buf, out)) return false;
        line = buf;
        return true;
    }
    // Returns the wait status, or 0 without a child. The pid test matters because kill with -1
    // would signal every process it may reach. Resetting pid and out makes a second call, such as
    // the destructor's, do nothing.
    int Kill() {
        int status = 0;
        if (pid > 0) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            pid = -1;
        }
        if (out) std::fclose(out);
        out = nullptr;
        return status;
    }
    // Covers an ASSERT that returns from the test early, so no child outlives it.
    ~Child() { Kill(); }
};

} // namespace

TEST_F(PlayTest, KillingTheProgramRightAfterAWinsCoinsShowLosesNothingShown) {
    PlayerPrefs::Close(); // the child owns the store while it runs
    const std::string prefs = (dir / "prefs.db").string();
    Child child;
    ASSERT_TRUE(child.Start(
        {HARROW_BINARY, "--headless", "--autoplay", "--prefs", prefs, "--frames", std::to_string(60 * 60 * 5)}));
    const std::string shown = "autoplay: coins shown ";
    std::string line, log;
    int earned = 0, total = 0, unlocked = 0;
    bool seen = false;
    while (child.ReadLine(line)) {
        log += line;
        const std::size_t at = line.find(shown);
        // All three numbers must parse: "autoplay: coins shown 50, total_coins 60, levels_unlocked
        // 2" gives 50, 60 and 2.
        if (at != std::string::npos &&
            std::sscanf(line.c_str() + at + shown.size(), "%d, total_coins %d, levels_unlocked %d", &earned, &total,
                        &unlocked) == 3) {
            seen = true;
            break;
        }
    }
    int status = child.Kill();
    ASSERT_TRUE(seen) << "no win shown; the child said:\n" << log;
    // A child that had exited by itself would leave an exit status here, and an orderly shutdown
    // could then have done the saving.
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "it had already ended:\n" << log;
    ASSERT_TRUE(PlayerPrefs::Open(prefs));
    EXPECT_EQ(PlayerPrefs::GetInt("total_coins"), total);
    EXPECT_EQ(PlayerPrefs::GetInt("levels_unlocked"), unlocked);
    EXPECT_GE(PlayerPrefs::GetInt("levels_unlocked"), 2);
}
