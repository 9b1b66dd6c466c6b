// harrow --headless --autoplay --report json: the driver's steps on stdout and its report fields.
#include "E2eSupport.h"

#include <nlohmann/json.hpp>

#include <cstdio>
#include <string>

using e2e::PlayTest;

TEST_F(PlayTest, ProgramReportsWhatTheDriverDidAndWhichKeysChanged) {
    PlayerPrefs::Close(); // the program opens the store itself
    const std::string cmd = std::string(HARROW_BINARY) + " --headless --autoplay --frames 900 --report json --prefs '" +
                            (dir / "prefs.db").string() + "' 2>/dev/null";
    FILE* out = popen(cmd.c_str(), "r");
    ASSERT_NE(out, nullptr);
    std::string text, last;
    char buf[8192];
    while (std::fgets(buf, sizeof buf, out)) {
        text += buf;
        if (buf[0] == '{') last = buf;
    }
    ASSERT_EQ(pclose(out), 0) << text;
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
