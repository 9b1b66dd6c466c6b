// Text files as assets.
#include "engine/platform/TextAsset.h"

#include "engine/core/Log.h"
#include "engine/data/AssetDatabase.h"

#include <filesystem>
#include <fstream>
#include <sstream>

std::shared_ptr<TextAsset> TextAsset::Create(const std::string& name, std::string text) {
    auto a = std::make_shared<TextAsset>();
    a->name = name;
    a->text = std::move(text);
    return a;
}

std::shared_ptr<TextAsset> TextAsset::LoadFromFile(const std::string& fullPath) {
    std::ifstream in(fullPath, std::ios::binary);
    if (!in) {
        Log::Error("TextAsset: can't read ", fullPath);
        return nullptr;
    }
    std::ostringstream s;
    s << in.rdbuf();
    return Create(std::filesystem::path(fullPath).stem().string(), s.str());
}

namespace {
const bool registered = [] {
    AssetDatabase::RegisterLoader(TextAsset::AssetTypeName(), [](const std::string& path) -> std::shared_ptr<Asset> {
        return TextAsset::LoadFromFile(path);
    });
    return true;
}();
} // namespace
