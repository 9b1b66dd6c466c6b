// What the end-to-end tests share: a fresh engine on the shipped assets, a preference store in a
// scratch folder, the autoplay driver, and stepping until something shows.
#pragma once

#include "CoreTestSupport.h"

#include "engine/data/SceneFiles.h"
#include "engine/platform/PlayerPrefs.h"
#include "game/GameStatics.h"
#include "game/devtools/Autoplay.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace e2e {

class PlayTest : public ::testing::Test {
protected:
    std::filesystem::path dir;
    std::vector<std::string> steps; // what the driver did, in order

    void SetUp() override {
        Engine::Reset();
        GameStatics::Reset();
        std::string pattern = std::filesystem::temp_directory_path().string() + "/harrow-e2e-XXXXXX";
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        PlayerPrefs::Close();
        ASSERT_TRUE(PlayerPrefs::Open((dir / "prefs.db").string()));
        SceneFiles::Install(HARROW_ASSET_DIR);
        Autoplay::SetListener([this](const std::string& line) { steps.push_back(line); });
    }

    void TearDown() override {
        Autoplay::Stop();
        Autoplay::SetListener(nullptr);
        Engine::Reset();
        GameStatics::Reset();
        PlayerPrefs::Close();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }

    // Steps frames until the condition holds; false when it did not within maxFrames.
    static bool StepUntil(const std::function<bool()>& done, int maxFrames) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            Engine::Step(coretest::kFrame);
        }
        return done();
    }
    static std::string Active() { return SceneManager::GetActiveScene().name(); }

    std::string Steps() const {
        std::string out;
        for (const std::string& s : steps) out += "  " + s + "\n";
        return out;
    }
};

} // namespace e2e
