// A scratch asset folder installed for one test, with the previous folder put back afterwards.
#pragma once

#include "engine/data/AssetDatabase.h"
#include "engine/data/SceneFiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>
#include <unistd.h>

class TempAssetFolder {
public:
    // <tmp>/<prefix>-<pid>-<test name>, with the given subfolders, installed as the asset folder.
    TempAssetFolder(const std::string& prefix, std::initializer_list<const char*> subfolders)
        : previous_(SceneFiles::AssetDir()) {
        dir = std::filesystem::temp_directory_path() /
              (prefix + "-" + std::to_string(getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        for (const char* sub : subfolders) std::filesystem::create_directories(dir / sub);
        SceneFiles::Install(dir.string());
    }
    ~TempAssetFolder() {
        AssetDatabase::Clear();
        SceneFiles::Install(previous_);
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    TempAssetFolder(const TempAssetFolder&) = delete;
    TempAssetFolder& operator=(const TempAssetFolder&) = delete;

    void Write(const std::string& rel, const std::string& text) const {
        std::filesystem::create_directories((dir / rel).parent_path());
        std::ofstream(dir / rel) << text;
    }

    std::filesystem::path dir;

private:
    std::string previous_;
};
