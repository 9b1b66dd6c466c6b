// What the tests of the gameplay scene "1" share: the game's own asset folder, and a scratch cache
// for the navigation meshes of its environments, removed when the suite is done.
#pragma once

#include "../../engine/CoreTestSupport.h"

#include "engine/data/SceneFiles.h"
#include "engine/nav/NavMesh.h"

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

private:
    std::string previous_;
};
