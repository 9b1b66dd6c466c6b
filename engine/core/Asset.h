// Assets: clips, meshes, textures, fonts and the like, loaded from files and shared.
#pragma once

#include <string>

// The base of every asset type. A type names itself for the loaders:
//   class AudioClip : public Asset { public: static const char* AssetTypeName() { return "AudioClip"; } };
// Fields hold assets as std::shared_ptr<AudioClip>.
class Asset {
public:
    virtual ~Asset() = default;
    std::string name; // the file name without folder or extension
    std::string path; // the file, relative to the asset folder
};
