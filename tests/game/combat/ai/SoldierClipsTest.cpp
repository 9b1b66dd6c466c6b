// The soldier's animation clips: a joint turned past the vertical about x has its other two axes
// animated as well. Otherwise they are read back from the turned joint, whose angles come back
// flipped (x short of 90, y and z half a turn round), and the joint jumps between two poses on
// alternate frames.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>

namespace {

TEST(SoldierClips, AJointTurnedPastTheVerticalHasEveryAxisAnimated) {
    const std::filesystem::path dir = std::filesystem::path(HARROW_ASSET_DIR) / "anim" / "soldier";
    int clips = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        std::ifstream in(entry.path());
        const nlohmann::json clip = nlohmann::json::parse(in, nullptr, false);
        if (!clip.is_object() || !clip.contains("curves")) continue; // a controller
        ++clips;
        std::map<std::string, std::set<char>> axes;
        std::set<std::string> pastVertical;
        for (const auto& curve : clip["curves"]) {
            const std::string property = curve.value("property", "");
            if (property.rfind("localEulerAngles.", 0) != 0) continue;
            const std::string path = curve.value("path", "");
            const char axis = property.back();
            axes[path].insert(axis);
            if (axis == 'x')
                for (const auto& key : curve["keys"])
                    if (std::fabs(key[1].get<float>()) > 90) pastVertical.insert(path);
        }
        for (const std::string& path : pastVertical)
            EXPECT_EQ(axes[path].size(), 3u) << entry.path().filename() << ": " << path;
    }
    EXPECT_GT(clips, 10);
}

} // namespace
