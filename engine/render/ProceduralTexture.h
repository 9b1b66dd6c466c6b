// Generated textures for the primitive art: seeded noise patterns, the same for the same seed.
#pragma once

#include <memory>
#include <string>

class Texture2D;

namespace ProceduralTexture {
// Kinds: "grass", "dirt", "rock", "concrete", "metal", "camo", "wood", "dot" (a soft round
// spot for particles), "white". Null for another name. size is clamped to 4..1024.
std::shared_ptr<Texture2D> Generate(const std::string& kind, int size, unsigned seed);
bool IsKnown(const std::string& kind);
} // namespace ProceduralTexture
