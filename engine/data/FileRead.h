// Bounded reads of the files the game is given: regular files only, opened without blocking, under
// a size limit that fits their kind.
#pragma once

#include <cstddef>
#include <string>

namespace FileLimits {
// Scripted input: a few minutes of events fit in a few hundred kB.
constexpr size_t kInputScript = 4u << 20;
// Key and button bindings, language tables and other small settings files.
constexpr size_t kSettings = 4u << 20;
// Scenes and templates: the gameplay scene is a few MB.
constexpr size_t kScene = 64u << 20;
// Meshes, textures, sounds, clips, fonts.
constexpr size_t kAsset = 128u << 20;
} // namespace FileLimits

// What is wrong with reading the file at path (a folder, a FIFO or device, too big, missing), or
// empty when it is a regular file of at most limit bytes. Checks without opening the file. Reasons
// read after the path: "<path>: a folder, not a file".
std::string CheckReadableFile(const std::string& path, size_t limit);

// Reads the whole regular file at path into bytes. False with the reason in error.
// Never blocks on a FIFO or device and never reads more than limit bytes, even from a file that
// grows while it is read.
bool ReadWholeFile(const std::string& path, size_t limit, std::string& bytes, std::string& error);
