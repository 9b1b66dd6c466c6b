// What the tests of the gameplay scene "1" share: the game's own asset folder, and a scratch cache
// for the navigation meshes of its environments, removed when the suite is done.
#pragma once

#include "../../engine/CoreTestSupport.h"

#include "engine/data/SceneFiles.h"
#include "engine/nav/NavMesh.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/ui/UI.h"
#include "game/mission/match/GameManager.h"
#include "game/mission/start/game_starter.h"

#include <filesystem>
#include <string>
#include <unistd.h>

class LevelSceneFixture : public coretest::CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        previous_ = SceneFiles::AssetDir();
        SceneFiles::Install(HARROW_ASSET_DIR);
        NavMesh::SetCacheDirectory(NavCache());
    }
    void TearDown() override {
        if (levelLoaded_) {
            GameManager::level_no = savedLevel_;
            GameManager::ModeNum = savedMode_;
            PlayerPrefs::DeleteAll();
        }
        Templates::Clear();
        SceneFiles::Install(previous_);
        CoreTest::TearDown();
    }
    static void TearDownTestSuite() {
        std::error_code ec;
        std::filesystem::remove_all(NavCache(), ec);
    }
    static std::string NavCache() {
        return (std::filesystem::temp_directory_path() / ("harrow-level-nav-" + std::to_string(getpid()))).string();
    }

    // Opens scene "1" at a level of a mode as a returning player (no first-play tutorial) and lets
    // it set itself up; the level and mode are put back when the test ends.
    ::testing::AssertionResult LoadLevel(int level, int mode = 0, int seed = 7) {
        if (!levelLoaded_) {
            savedLevel_ = GameManager::level_no;
            savedMode_ = GameManager::ModeNum;
            levelLoaded_ = true;
        }
        PlayerPrefs::DeleteAll();
        PlayerPrefs::SetInt("CombinedGameplayTut", 1);
        GameManager::level_no = level;
        GameManager::ModeNum = mode;
        Random::InitState(seed);
        if (!SceneManager::LoadSceneNow("1")) return ::testing::AssertionFailure() << "scene 1 did not load";
        Frames(2);
        return ::testing::AssertionSuccess();
    }
    // The player's tap on the start panel.
    ::testing::AssertionResult TapToStart() {
        game_starter* starter = Object::FindObjectOfType<game_starter>();
        if (!starter || !starter->start_panel) return ::testing::AssertionFailure() << "no start panel";
        Button* button = starter->start_panel->GetComponent<Button>();
        if (!button) return ::testing::AssertionFailure() << "the start panel has no button";
        button->onClick.Invoke();
        return ::testing::AssertionSuccess();
    }

private:
    std::string previous_;
    bool levelLoaded_ = false;
    int savedLevel_ = 1, savedMode_ = 0;
};
