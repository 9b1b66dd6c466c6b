// Sound files the generator writes and reads back to compare: 16-bit mono WAV, and Ogg Vorbis.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace sfx {

bool WriteWav(const std::string& path, const std::vector<float>& samples, int rate);
std::vector<int16_t> ToPcm(const std::vector<float>& samples);
// PCM 16-bit mono or stereo (down-mixed); false when the file is not one.
bool ReadWav(const std::string& path, std::vector<int16_t>& mono, int& rate, std::string& error);

// By extension: ".wav" as above; ".ogg" through oggenc (vorbis-tools) when writing and stb_vorbis
// when reading.
bool WriteSound(const std::string& path, const std::vector<float>& samples, int rate, std::string& error);
bool ReadSound(const std::string& path, std::vector<int16_t>& mono, int& rate, std::string& error);

} // namespace sfx
