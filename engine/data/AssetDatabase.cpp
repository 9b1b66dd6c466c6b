// Asset loaders by type name and the cache of loaded assets.
#include "engine/data/AssetDatabase.h"

#include "engine/core/EngineHooks.h"
#include "engine/core/Log.h"
#include "engine/data/FileRead.h"
#include "engine/data/SceneFiles.h"

#include <filesystem>
#include <unordered_map>

namespace {

// Turns a type name and a relative path into a shared asset through one process-wide Database.
// Both Load overloads go to LoadOnce, which answers from the cache or the failure table and
// otherwise calls LoadFirstTime to check the file and run the registered loader. The result then
// lands in one of the two tables, so a later request for the same type and path stops there.
// Loaders must be registered before the first Load of their type, and they outlive both Clear and
// the engine reset, which empty only the two result tables.
struct Database {
    std::unordered_map<std::string, AssetLoader> loaders;
    std::unordered_map<std::string, std::shared_ptr<Asset>> cache; // by type and path
    // Files that failed, with why: asked for again (every frame, by every copy), a broken file is
    // not read again and is reported once.
    std::unordered_map<std::string, std::string> failed;
};

Database& Db() {
    static Database db;
    static bool hooked = false;
    // The flag is set before the hook is added, so the reset callback is registered once however
    // often Db() is called.
    if (!hooked) {
        hooked = true;
        EngineHooks::Add(EnginePhase::Reset, [] {
            Db().cache.clear();
            Db().failed.clear();
        });
    }
    return db;
}

} // namespace

void AssetDatabase::RegisterLoader(const std::string& typeName, AssetLoader loader) {
    Db().loaders[typeName] = std::move(loader);
}

bool AssetDatabase::HasLoader(const std::string& typeName) { return Db().loaders.count(typeName) > 0; }

// With the folder "assets", "sounds/shot.wav" becomes "assets/sounds/shot.wav"; with no folder
// installed the path is used as given, relative to the working directory.
std::string AssetDatabase::FullPath(const std::string& relativePath) {
    const std::string& dir = SceneFiles::AssetDir();
    return dir.empty() ? relativePath : dir + "/" + relativePath;
}

namespace {

std::shared_ptr<Asset> LoadFirstTime(const std::string& typeName, const std::string& relativePath, std::string& error) {
    Database& db = Db();
    auto loader = db.loaders.find(typeName);
    if (loader == db.loaders.end()) {
        error = "no loader for the asset type '" + typeName + "' (wanted for '" + relativePath + "')";
        return nullptr;
    }
    const std::string full = AssetDatabase::FullPath(relativePath);
    std::error_code ec;
    // The error_code overload reports trouble through ec instead of throwing, so an unreadable
    // folder ends up here as a missing file.
    if (!std::filesystem::exists(full, ec)) {
        error = "no asset file '" + relativePath + "'";
        return nullptr;
    }
    // Loaders open the file themselves: a FIFO, a device or a huge file must never reach them.
    if (std::string wrong = CheckReadableFile(full, FileLimits::kAsset); !wrong.empty()) {
        error = "the asset file '" + relativePath + "' is " + wrong;
        return nullptr;
    }
    std::shared_ptr<Asset> asset;
    // Loaders are arbitrary callbacks: an exception becomes an error text here, so LoadOnce can
    // record it like any other failure.
    try {
        asset = loader->second(full);
    } catch (const std::exception& e) {
        error = "the " + typeName + " loader failed on '" + relativePath + "': " + e.what();
        return nullptr;
    } catch (...) {
        error = "the " + typeName + " loader failed on '" + relativePath + "'";
        return nullptr;
    }
    if (!asset) {
        error = "'" + relativePath + "' can't be read as a " + typeName;
        return nullptr;
    }
    asset->path = relativePath;
    // "sounds/shot.wav" gives the name "shot".
    asset->name = std::filesystem::path(relativePath).stem().string();
    return asset;
}

// `again` tells a failure already seen, so that it is logged once.
std::shared_ptr<Asset> LoadOnce(const std::string& typeName, const std::string& relativePath, std::string& error,
                                bool& again) {
    Database& db = Db();
    if (relativePath.empty()) {
        error = "an empty asset path";
        return nullptr;
    }
    // The line break keeps type and path apart, so "AB" with "c" and "A" with "Bc" don't share a
    // key.
    std::string key = typeName + '\n' + relativePath;
    if (auto it = db.cache.find(key); it != db.cache.end()) return it->second;
    if (auto it = db.failed.find(key); it != db.failed.end()) {
        error = it->second;
        again = true;
        return nullptr;
    }
    std::shared_ptr<Asset> asset = LoadFirstTime(typeName, relativePath, error);
    // A missing loader is not remembered as a failure, so the same request works once the type is
    // registered. A missing file is remembered, and stays so until the tables are cleared.
    if (asset)
        db.cache.emplace(std::move(key), asset);
    else if (db.loaders.count(typeName))
        db.failed.emplace(std::move(key), error);
    return asset;
}

} // namespace

std::shared_ptr<Asset> AssetDatabase::Load(const std::string& typeName, const std::string& relativePath,
                                           std::string& error) {
    bool again = false;
    // The flag is dropped: this caller gets the reason every time, repeated or not.
    return LoadOnce(typeName, relativePath, error, again);
}

std::shared_ptr<Asset> AssetDatabase::Load(const std::string& typeName, const std::string& relativePath) {
    std::string error;
    bool again = false;
    auto asset = LoadOnce(typeName, relativePath, error, again);
    if (!asset && !again) Log::Error("Can't load an asset: ", error, ".");
    return asset;
}

void AssetDatabase::Clear() {
    Db().cache.clear();
    Db().failed.clear();
}

int AssetDatabase::CachedCount() { return static_cast<int>(Db().cache.size()); }
