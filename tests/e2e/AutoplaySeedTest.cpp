// harrow --headless --autoplay wins level 1 on the seed whose enemies once stood out of the
// driver's sight behind the village's houses: it aims only at what the camera sees and walks the
// navigation mesh to find the rest.
#include "E2eSupport.h"

#include <nlohmann/json.hpp>

#include <cstdio>
#include <string>

using e2e::PlayTest;

TEST_F(PlayTest, AutoplayWinsLevelOneOnSeedFour) {
    PlayerPrefs::Close(); // the program opens the store itself
    const std::string cmd = std::string(HARROW_BINARY) +
                            " --headless --autoplay --seed 4 --frames 3600 --report json --prefs '" +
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
    EXPECT_NE(text.find("autoplay: level 1 won"), std::string::npos) << text;
    nlohmann::json report = nlohmann::json::parse(last, nullptr, false);
    ASSERT_FALSE(report.is_discarded()) << last;
    EXPECT_GE(report["kills"].get<int>(), 5);
}
