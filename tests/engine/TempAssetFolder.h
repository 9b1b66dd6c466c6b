// A scratch asset folder installed for one test, with the previous folder put back afterwards.
#pragma once

#include "CoreTestSupport.h"
#include "engine/data/AssetDatabase.h"
#include "engine/data/SceneFiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <optional>
#include <vector>
#include <string>
#include <unistd.h>

// Makes a scratch folder the engine's asset folder for as long as one object lives, and offers a
// fixture that ties that life to a test. The constructor notes the installed folder before it
// installs its own, and the destructor puts the noted one back before it deletes the files. It
// must be built while a test is running, because the folder's name uses the current test's name.
// The fixture builds it after the core fixture is set up and drops it before that is torn down.
class TempAssetFolder {
public:
    // <tmp>/<prefix>-<pid>-<test name>, with the given subfolders, installed as the asset folder.
    TempAssetFolder(const std::string& prefix, const std::vector<std::string>& subfolders)
        : previous_(SceneFiles::AssetDir()) {
        dir = std::filesystem::temp_directory_path() /
              (prefix + "-" + std::to_string(getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        for (const std::string& sub : subfolders) std::filesystem::create_directories(dir / sub);
        SceneFiles::Install(dir.string());
    }
    ~TempAssetFolder() {
        // Comes first, while the scratch folder is still installed and its files still exist.
        AssetDatabase::Clear();
        SceneFiles::Install(previous_);
        // With an error code remove_all reports failure instead of throwing; an exception leaving
        // a destructor would end the whole test program.
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    TempAssetFolder(const TempAssetFolder&) = delete;
    TempAssetFolder& operator=(const TempAssetFolder&) = delete;

    void Write(const std::string& rel, const std::string& text) const {
        // Makes the folders on the way, so a file can go into a subfolder that wasn't given to the
        // constructor.
        std::filesystem::create_directories((dir / rel).parent_path());
        std::ofstream(dir / rel) << text;
    }

    std::filesystem::path dir;

private:
    std::string previous_;
};

// A test on the core fixture with its own scratch asset folder for each test.
class AssetFolderTest : public coretest::CoreTest {
protected:
    AssetFolderTest(std::string prefix, std::vector<std::string> subfolders)
        : prefix_(std::move(prefix)), subfolders_(std::move(subfolders)) {}
    void SetUp() override {
        CoreTest::SetUp();
        assets.emplace(prefix_, subfolders_);
        dir = assets->dir;
    }
    void TearDown() override {
        assets.reset();
        CoreTest::TearDown();
    }
    void Write(const std::string& rel, const std::string& text) { assets->Write(rel, text); }

    std::filesystem::path dir;
    // Optional because the folder can't be made with the fixture: it has to wait for
    // CoreTest::SetUp and be gone before CoreTest::TearDown. It is empty outside that span, so
    // Write may only be called within it.
    std::optional<TempAssetFolder> assets;

private:
    std::string prefix_;
    std::vector<std::string> subfolders_;
};
