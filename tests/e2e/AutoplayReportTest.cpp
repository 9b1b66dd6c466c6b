// harrow --headless --autoplay --report json: the driver's steps on stdout and its report fields.
#include "E2eSupport.h"

#include <nlohmann/json.hpp>

#include <cstdio>
#include <string>

using e2e::PlayTest;

namespace {
// Runs harrow with these flags on the test's own store: everything it printed, and its last JSON line.
void RunHarrow(const std::string& flags, const std::string& prefs, std::string& text, std::string& last) {
    const std::string cmd = std::string(HARROW_BINARY) + " " + flags + " --prefs '" + prefs + "' 2>/dev/null";
    FILE* out = popen(cmd.c_str(), "r");
    ASSERT_NE(out, nullptr);
    char buf[8192];
    while (std::fgets(buf, sizeof buf, out)) {
        text += buf;
        if (buf[0] == '{') last = buf;
    }
    ASSERT_EQ(pclose(out), 0) << text;
}
} // namespace

TEST_F(PlayTest, ProgramReportsWhatTheDriverDidAndWhichKeysChanged) {
    PlayerPrefs::Close(); // the program opens the store itself
    std::string text, last;
    ASSERT_NO_FATAL_FAILURE(
        RunHarrow("--headless --autoplay --frames 900 --report json", (dir / "prefs.db").string(), text, last));
    EXPECT_NE(text.find("autoplay: pressed PreloadCanvas/ConsentDialog/AgreeButton"), std::string::npos) << text;
    EXPECT_NE(text.find("autoplay: pressed MenuCanvas/MainPanel/PlayButton"), std::string::npos) << text;
    nlohmann::json report = nlohmann::json::parse(last, nullptr, false);
    ASSERT_FALSE(report.is_discarded()) << last;
    for (const char* field : {"outcome", "coins_earned", "kills", "head_shots", "level_reached", "prefs_changed"})
        EXPECT_TRUE(report.contains(field)) << field << " missing from " << last;
    EXPECT_EQ(report["outcome"], "none");
    EXPECT_EQ(report["coins_earned"], 0);
    // A fresh store: the consent answer and the first-run defaults are changes of this run.
    std::vector<std::string> changed = report["prefs_changed"].get<std::vector<std::string>>();
    for (const char* key : {"PlayerConsent", "total_coins", "levels_unlocked", "language_selected"})
        EXPECT_NE(std::find(changed.begin(), changed.end(), key), changed.end()) << key;
    EXPECT_TRUE(std::is_sorted(changed.begin(), changed.end()));
}

// Seeds the driver once lost level 1 on: enemies out of sight behind the village's houses (4), and
// shots fired before the gun's kick had settled, so a pistol emptied itself into the ground while
// three soldiers shot back (6, 10, 11, 20240611). It aims only at what the camera sees, walks the
// navigation mesh to find the rest, and wins within a minute of play. A slow frame (a window on a
// weak machine) plays the same minute: the turns and the trigger are timed in game time.
TEST_F(PlayTest, AutoplayWinsLevelOneWithinAMinuteOnEverySeedAndFrameRate) {
    PlayerPrefs::Close();
    struct Case {
        int seed;
        int framesPerSecond;
    };
    const Case cases[] = {{4, 60}, {6, 60}, {10, 60}, {11, 60}, {20240611, 60}, {6, 10}, {20240611, 10}, {4, 20}};
    for (const Case& c : cases) {
        SCOPED_TRACE("seed " + std::to_string(c.seed) + " at " + std::to_string(c.framesPerSecond) +
                     " frames a second");
        const std::string flags = "--headless --autoplay --seed " + std::to_string(c.seed) + " --fixed-dt " +
                                  std::to_string(1.0 / c.framesPerSecond) + " --frames " +
                                  std::to_string(60 * c.framesPerSecond) + " --report json";
        const std::string prefs =
            (dir / ("prefs-" + std::to_string(c.seed) + "-" + std::to_string(c.framesPerSecond) + ".db")).string();
        std::string text, last;
        ASSERT_NO_FATAL_FAILURE(RunHarrow(flags, prefs, text, last));
        EXPECT_NE(text.find("autoplay: level 1 won"), std::string::npos) << text;
        EXPECT_EQ(text.find("autoplay: level 1 lost"), std::string::npos) << text;
        nlohmann::json report = nlohmann::json::parse(last, nullptr, false);
        ASSERT_FALSE(report.is_discarded()) << last;
        EXPECT_GE(report["kills"].get<int>(), 5);
    }
}
