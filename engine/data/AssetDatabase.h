// Asset files by type and path: the loaders each asset type registers, and the cache of loaded assets.
#pragma once

#include "engine/core/Asset.h"

#include <functional>
#include <memory>
#include <string>

// Reads one file (the full path) into an asset; null when the file can't be read as that type.
using AssetLoader = std::function<std::shared_ptr<Asset>(const std::string& fullPath)>;

class AssetDatabase {
public:
    // One loader per type name (Asset::AssetTypeName()); registering again replaces it.
    static void RegisterLoader(const std::string& typeName, AssetLoader loader);
    static bool HasLoader(const std::string& typeName);

    // The asset at a path relative to the asset folder, loaded once and shared after that.
    // Null with a logged error for an unknown type, a missing file or a file the loader refuses.
    static std::shared_ptr<Asset> Load(const std::string& typeName, const std::string& relativePath);
    // As Load, with the reason in `error` instead of the log.
    static std::shared_ptr<Asset> Load(const std::string& typeName, const std::string& relativePath,
                                       std::string& error);
    template <typename A> static std::shared_ptr<A> Load(const std::string& relativePath) {
        return std::dynamic_pointer_cast<A>(Load(A::AssetTypeName(), relativePath));
    }

    // <asset folder>/<relativePath>.
    static std::string FullPath(const std::string& relativePath);
    // Forgets the loaded assets (those still held elsewhere live on). The engine reset does it too.
    static void Clear();
    static int CachedCount();
};
