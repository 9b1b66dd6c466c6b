// Tests of the log: levels, the debug switch, captures, the console and the error count.
#include "CoreTestSupport.h"

#include <string>

using namespace coretest;

namespace {

// Fixture for the log tests. The debug switch and the console level are static settings of Log, so
// a value set in one test would still hold in the next; TearDown puts both back whether or not the
// test changed them.
class CoreLog : public CoreTest {
protected:
    void TearDown() override {
        Log::SetDebugEnabled(false);
        Log::SetConsoleLevel(LogLevel::Debug);
        CoreTest::TearDown();
    }
};

// One row per level. The write member is a plain function pointer, so the lambdas in the table
// below may not capture anything.
struct Level {
    const char* name;
    LogLevel level;
    void (*write)(const std::string&);
};

class CoreLogLevel : public CoreLog, public ::testing::WithParamInterface<Level> {};

// Writes a single line and checks it from every side: the stored entry, the search with and
// without a level, and the count per level. The size check is an ASSERT because entries()[0] would
// be out of range on an empty capture.
TEST_P(CoreLogLevel, LineIsCapturedAtItsLevelOnly) {
    GetParam().write("radio check");
    ASSERT_EQ(log.entries().size(), 1u);
    EXPECT_EQ(log.entries()[0].level, GetParam().level);
    EXPECT_EQ(log.entries()[0].message, "radio check");
    EXPECT_TRUE(log.Contains(GetParam().level, "radio"));
    EXPECT_TRUE(log.Contains("check"));
    for (LogLevel other : {LogLevel::Debug, LogLevel::Info, LogLevel::Warning, LogLevel::Error}) {
        // For the Warning row the counts in loop order are 0, 0, 1, 0, so a line filed under two
        // levels would fail here.
        EXPECT_EQ(log.Count(other), other == GetParam().level ? 1 : 0);
        if (other != GetParam().level) {
            EXPECT_FALSE(log.Contains(other, "radio"));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Core, CoreLogLevel,
                         ::testing::Values(Level{"Error", LogLevel::Error, [](const std::string& s) { Log::Error(s); }},
                                           Level{"Warning", LogLevel::Warning,
                                                 [](const std::string& s) { Log::Warning(s); }},
                                           Level{"Info", LogLevel::Info, [](const std::string& s) { Log::Info(s); }},
                                           Level{"Debug", LogLevel::Debug,
                                                 [](const std::string& s) {
                                                     // Debug lines are dropped while the switch is off,
                                                     // so this row turns it on first; the fixture's
                                                     // TearDown turns it off again.
                                                     Log::SetDebugEnabled(true);
                                                     Log::Debug(s);
                                                 }}),
                         [](const ::testing::TestParamInfo<Level>& info) { return info.param.name; });

TEST_F(CoreLog, DebugLinesAreWrittenOnlyWhileTheSwitchIsOn) {
    Log::SetDebugEnabled(false);
    Log::Debug("hidden");
    EXPECT_FALSE(Log::DebugEnabled());
    EXPECT_FALSE(log.Contains("hidden"));
    Log::SetDebugEnabled(true);
    Log::Debug("shown");
    EXPECT_TRUE(log.Contains(LogLevel::Debug, "shown"));
    Log::SetDebugEnabled(false);
    Log::Debug("hidden again");
    // Three lines were written and only "shown" may remain, which also proves that the second
    // switch-off took effect.
    EXPECT_EQ(log.entries().size(), 1u);
}

TEST_F(CoreLog, ArgumentsOfALineAreJoined) {
    // No separator is added between arguments: the spaces come from the literals, and 2.5 appears
    // as "2.5" without trailing zeros.
    Log::Warning("ammo ", 30, "/", 2.5, " clip");
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "ammo 30/2.5 clip"));
}

TEST_F(CoreLog, ErrorCountCountsErrorsOnly) {
    // The count belongs to Log and not to a capture, so it may hold errors from earlier code. It
    // has to start at zero for the total of 2 to be exact.
    Log::ResetCounts();
    Log::Error("one");
    Log::Warning("not an error");
    Log::Info("nor this");
    Log::Error("two");
    EXPECT_EQ(Log::ErrorCount(), 2);
    Log::ResetCounts();
    EXPECT_EQ(Log::ErrorCount(), 0);
}

TEST_F(CoreLog, CapturesSeeOnlyWhatIsWrittenWhileTheyLiveAndNestedOnesBothSee) {
    Log::Info("before");
    // Created after "before" was written, so only the fixture's older capture holds that line.
    // Clearing this one must leave the two entries of the outer one alone.
    LogCapture inner;
    Log::Info("during");
    EXPECT_FALSE(inner.Contains("before"));
    EXPECT_TRUE(inner.Contains("during"));
    EXPECT_TRUE(log.Contains("before"));
    EXPECT_TRUE(log.Contains("during"));
    inner.Clear();
    EXPECT_TRUE(inner.entries().empty());
    EXPECT_EQ(log.entries().size(), 2u);
}

TEST_F(CoreLog, QuietCaptureKeepsLinesOffTheConsole) {
    ::testing::internal::CaptureStderr();
    Log::Error("kept quiet");
    std::string quiet = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(quiet.find("kept quiet"), std::string::npos);

    // The flag is the only thing that differs between the two halves, so it alone decides whether
    // an error reaches stderr.
    log.quiet = false;
    ::testing::internal::CaptureStderr();
    Log::Error("said aloud");
    std::string loud = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(loud.find("said aloud"), std::string::npos);
}

TEST_F(CoreLog, ConsoleLevelFiltersTheConsoleNotCaptures) {
    // A quiet capture would keep both lines off the console, and the check for "contact" would
    // then fail whatever the level.
    log.quiet = false;
    Log::SetConsoleLevel(LogLevel::Warning);
    ::testing::internal::CaptureStderr();
    Log::Info("chatter");
    Log::Warning("contact");
    std::string console = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(console.find("chatter"), std::string::npos);
    EXPECT_NE(console.find("contact"), std::string::npos);
    EXPECT_TRUE(log.Contains(LogLevel::Info, "chatter"));
}

// A line logged every frame would bury everything else: it prints once, then its count.
TEST_F(CoreLog, ARepeatedLineReachesTheConsoleOnceWithItsCount) {
    log.quiet = false;
    // Taken as a baseline, so the test can expect exactly one more error without resetting the
    // counter.
    const int errorsBefore = Log::ErrorCount();
    ::testing::internal::CaptureStderr();
    Log::FlushRepeats();
    for (int i = 0; i < 3000; ++i) {
        Log::Warning("Rigidbody 'Crate': position is out of range");
        if (i == 10) Log::Error("Mesh: meshes/broken.json: not JSON");
    }
    // The repeats are still only counted at this point; the flush makes their summary line come
    // out before the console text is read.
    Log::FlushRepeats();
    std::string console = ::testing::internal::GetCapturedStderr();
    // Of the 3000 warnings the first is printed and the other 2999 are summed up. The error
    // written in the middle does not break the run: otherwise the warning would be printed a
    // second time after it.
    EXPECT_EQ(console, "[warning] Rigidbody 'Crate': position is out of range\n"
                       "[error] Mesh: meshes/broken.json: not JSON\n"
                       "[warning] Rigidbody 'Crate': position is out of range (repeated 2999 more times)\n");
    EXPECT_EQ(log.Count(LogLevel::Warning), 3000) << "captures see every line";
    EXPECT_EQ(Log::ErrorCount(), errorsBefore + 1);
}

} // namespace
