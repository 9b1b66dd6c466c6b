// The asset cache: broken files are read and reported once, and only regular files of sensible
// size reach a loader.
#include "TempAssetFolder.h"

#include "engine/render/Mesh.h"

#include <sys/stat.h>

namespace {

class AssetDatabaseTest : public AssetFolderTest {
protected:
    AssetDatabaseTest() : AssetFolderTest("harrow-assetdb", {"meshes"}) {}
};

int ErrorsNaming(const LogCapture& log, const std::string& text) {
    int n = 0;
    for (const LogEntry& e : log.entries())
        if (e.level == LogLevel::Error && e.message.find(text) != std::string::npos) ++n;
    return n;
}

// Asked for every frame by every copy, a broken mesh is one report saying where it breaks.
TEST_F(AssetDatabaseTest, ABrokenFileIsReportedOnceWithItsLineAndColumn) {
    assets->Write("meshes/broken.json", "{\n  \"primitive\": \"box\",\n  \"size\": [1, 2 3]\n}\n");
    for (int i = 0; i < 100; ++i) EXPECT_EQ(AssetDatabase::Load<Mesh>("meshes/broken.json"), nullptr);
    EXPECT_EQ(ErrorsNaming(log, "meshes/broken.json"), 2) << "the loader's line and the cache's";
    EXPECT_TRUE(log.Contains(LogLevel::Error, "line 3, column")) << "where it breaks";
    // Fixed and the cache cleared, it loads.
    assets->Write("meshes/broken.json", R"({"primitive": "box", "size": [1, 2, 3]})");
    AssetDatabase::Clear();
    EXPECT_NE(AssetDatabase::Load<Mesh>("meshes/broken.json"), nullptr);
}

TEST_F(AssetDatabaseTest, OnlyRegularFilesReachALoader) {
    ASSERT_EQ(mkfifo((dir / "meshes" / "fifo.obj").c_str(), 0644), 0);
    std::filesystem::create_directories(dir / "meshes" / "folder.obj");
    const std::pair<const char*, const char*> cases[] = {
        {"meshes/fifo.obj", "is not a regular file"},
        {"meshes/folder.obj", "is a folder, not a file"},
    };
    for (const auto& [path, says] : cases) {
        std::string error;
        EXPECT_EQ(AssetDatabase::Load(Mesh::AssetTypeName(), path, error), nullptr);
        EXPECT_NE(error.find(std::string("the asset file '") + path + "' " + says), std::string::npos) << error;
    }
}

} // namespace
