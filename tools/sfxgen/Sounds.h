// The list of sounds the generator makes: each a path under assets/sounds and the function that makes it.
#pragma once

#include "Dsp.h"

#include <functional>
#include <string>
#include <vector>

namespace sfx {

struct SoundDef {
    std::string path; // relative to assets/sounds; ".ogg" ones are Vorbis-encoded to stay small
    std::function<Buf()> make;
};

// Every synthesised sound, the same samples on every run.
std::vector<SoundDef> SynthSounds();
// The music loops and stings (part of SynthSounds).
void AddMusic(std::vector<SoundDef>& out);

// The announcer's lines, spoken by espeak-ng.
struct VoiceLine {
    std::string path; // relative to assets/sounds
    std::string text;
};
std::vector<VoiceLine> VoiceLines();
// Speaks `text` and gives it the announcer's sound; false when espeak-ng fails.
bool SpeakLine(const std::string& text, const std::string& tempDir, Buf& out, std::string& error);

} // namespace sfx
