// Built navigation meshes on disk: one file per build key, checked before use.
#pragma once

#include "engine/nav/detour/NavBuild.h"

#include <cstdint>
#include <string>

namespace nav_detail {

// The cache directory in effect (override, environment, XDG default); empty when none is known.
std::string NavCacheDirectory(const std::string& override);
// The file that holds the build with this key, in that directory.
std::string NavCacheFile(const std::string& directory, uint64_t key);

enum class CacheRead { Loaded, Missing, Damaged };
// Reads a cached build. Damaged: the file exists but is short, altered or for another key
// (`problem` says how).
CacheRead ReadNavCache(const std::string& file, uint64_t key, NavTiles& out, std::string& problem);
// Writes through a temporary file and a rename, so a reader never sees half a file.
bool WriteNavCache(const std::string& file, uint64_t key, const NavTiles& tiles, std::string& error);

} // namespace nav_detail
