// A text file as an asset (language tables, term tables): its whole content as UTF-8.
#pragma once

#include "engine/core/Asset.h"

#include <memory>
#include <string>

class TextAsset : public Asset {
public:
    static const char* AssetTypeName() { return "TextAsset"; }
    std::string text;

    static std::shared_ptr<TextAsset> Create(const std::string& name, std::string text);
    // Null, with a logged error, when the file can't be read.
    static std::shared_ptr<TextAsset> LoadFromFile(const std::string& fullPath);
};
