// Image files for textures: PNG/JPG/TGA/BMP reading, PNG writing, and the "Texture2D" asset loader.
//
// The loader reads an image file, or a small JSON description of a generated texture
// (assets/README.md, "Textures"):
//   {"procedural": "grass", "size": 128, "seed": 3, "filter": "trilinear", "wrap": "repeat"}
#pragma once

#include <memory>
#include <string>

class Texture2D;

namespace TextureIO {
// An image file as a texture (rows bottom-up); null with the reason in `error`.
std::shared_ptr<Texture2D> ReadImage(const std::string& fullPath, std::string& error);
// A texture description (JSON text) as a generated texture; null with the reason in `error`.
std::shared_ptr<Texture2D> ReadDescription(const std::string& jsonText, const std::string& source, std::string& error);
// A PNG of the texture, top row first as image files keep them.
bool WritePNG(const std::string& path, const Texture2D& texture, std::string& error);
// Registers the "Texture2D" loader with the asset database (done at start-up; again is harmless).
void RegisterLoader();
} // namespace TextureIO
