// Image reading and writing through stb, and the Texture2D asset loader.
#include "engine/render/TextureIO.h"

#include "engine/core/Log.h"
#include "engine/data/AssetDatabase.h"
#include "engine/render/ProceduralTexture.h"
#include "engine/render/internal/RenderFiles.h"
#include "engine/render/Texture2D.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <cstring>
#include <filesystem>

namespace {

// Swaps rows in place from both ends towards the middle: with 5 rows it swaps 0 with 4 and 1 with
// 3, and row 2 stays. Flipping is its own inverse, so ReadImage and WritePNG both use it. `px`
// must hold width * height * 4 bytes.
void FlipRows(std::vector<uint8_t>& px, int width, int height) {
    const size_t row = size_t(width) * 4;
    std::vector<uint8_t> tmp(row);
    for (int y = 0; y < height / 2; ++y) {
        uint8_t* a = &px[size_t(y) * row];
        uint8_t* b = &px[size_t(height - 1 - y) * row];
        std::memcpy(tmp.data(), a, row);
        std::memcpy(a, b, row);
        std::memcpy(b, tmp.data(), row);
    }
}

// The two defaults differ: a missing "filter" sets bilinear whatever the generator chose, while a
// missing "wrap" keeps the mode the texture came with. An error can leave the filter already
// changed, so the caller drops the texture.
bool ReadSampling(const nlohmann::json& j, Texture2D& tex, std::string& error) {
    std::string filter = render_files::String(j, "filter", "bilinear");
    if (filter == "point")
        tex.filterMode = FilterMode::Point;
    else if (filter == "bilinear")
        tex.filterMode = FilterMode::Bilinear;
    else if (filter == "trilinear")
        tex.filterMode = FilterMode::Trilinear;
    else {
        error = "unknown filter '" + filter + "' (point, bilinear, trilinear)";
        return false;
    }
    std::string wrap = render_files::String(j, "wrap", tex.wrapMode == TextureWrapMode::Clamp ? "clamp" : "repeat");
    if (wrap == "repeat")
        tex.wrapMode = TextureWrapMode::Repeat;
    else if (wrap == "clamp")
        tex.wrapMode = TextureWrapMode::Clamp;
    else {
        error = "unknown wrap '" + wrap + "' (repeat, clamp)";
        return false;
    }
    // A value that isn't a boolean is ignored here, unlike a wrong "filter" or "wrap", which is an
    // error.
    if (auto it = j.find("mipmaps"); it != j.end() && it->is_boolean()) tex.mipmaps = it->get<bool>();
    return true;
}

} // namespace

namespace TextureIO {

std::shared_ptr<Texture2D> ReadImage(const std::string& fullPath, std::string& error) {
    int w = 0, h = 0, channels = 0;
    // The final 4 makes stb deliver RGBA whatever the file holds, which is what the copy of w * h
    // * 4 bytes below counts on. `channels` receives the file's own count.
    stbi_uc* data = stbi_load(fullPath.c_str(), &w, &h, &channels, 4);
    if (!data) {
        const char* why = stbi_failure_reason();
        error = std::string("not a readable image (") + (why ? why : "unknown reason") + ")";
        return nullptr;
    }
    auto tex = std::make_shared<Texture2D>(w, h);
    // The pixels are copied, so stb's buffer can be freed straight after.
    std::memcpy(tex->pixels().data(), data, size_t(w) * size_t(h) * 4);
    stbi_image_free(data);
    // Image files store the top row first; textures keep rows bottom-up.
    FlipRows(tex->pixels(), w, h);
    tex->Apply();
    return tex;
}

std::shared_ptr<Texture2D> ReadDescription(const std::string& text, const std::string& source, std::string& error) {
    nlohmann::json j;
    if (!render_files::Parse(text, j, error)) {
        error = source + ": " + error;
        return nullptr;
    }
    std::string kind = render_files::String(j, "procedural");
    if (kind.empty()) {
        error = source + ": a texture description needs \"procedural\": a kind of texture";
        return nullptr;
    }
    int size = render_files::Integer(j, "size", 128);
    int seed = render_files::Integer(j, "seed", 1);
    // A null result means that the generator doesn't know the kind; the message lists the names it
    // can take.
    auto tex = ProceduralTexture::Generate(kind, size, unsigned(seed));
    if (!tex) {
        error = source + ": unknown procedural texture '" + kind +
                "' (grass, dirt, rock, concrete, metal, camo, wood, dot, white)";
        return nullptr;
    }
    if (!ReadSampling(j, *tex, error)) {
        error = source + ": " + error;
        return nullptr;
    }
    return tex;
}

bool WritePNG(const std::string& path, const Texture2D& texture, std::string& error) {
    if (texture.width() <= 0 || texture.height() <= 0) {
        error = "an empty image";
        return false;
    }
    // A copy, because the texture is const and its rows must be reversed for the file.
    std::vector<uint8_t> rows = texture.pixels();
    FlipRows(rows, texture.width(), texture.height());
    // The last argument is the distance between rows in bytes, 4 for each pixel.
    if (!stbi_write_png(path.c_str(), texture.width(), texture.height(), 4, rows.data(), texture.width() * 4)) {
        error = "can't write '" + path + "'";
        return false;
    }
    return true;
}

void RegisterLoader() {
    AssetDatabase::RegisterLoader(Texture2D::AssetTypeName(),
                                  [](const std::string& fullPath) -> std::shared_ptr<Asset> {
                                      std::string error;
                                      std::shared_ptr<Texture2D> tex;
                                      std::string ext = std::filesystem::path(fullPath).extension().string();
                                      std::string rel = render_files::RelativeToAssets(fullPath);
                                      // The extension decides the reader: exactly ".json" is a
                                      // description and everything else is handed to stb as an
                                      // image.
                                      if (ext == ".json") {
                                          std::string text;
                                          if (!render_files::ReadText(fullPath, text))
                                              error = rel + ": can't read the file";
                                          else
                                              tex = ReadDescription(text, rel, error);
                                      } else {
                                          tex = ReadImage(fullPath, error);
                                          // ReadDescription names the source in its own messages
                                          // and ReadImage doesn't, so the path is added here.
                                          if (!tex) error = rel + ": " + error;
                                      }
                                      if (!tex) Log::Error("Texture: ", error);
                                      return tex;
                                  });
}

} // namespace TextureIO

namespace {
// The comma expression calls the function, which returns nothing, and then yields true to
// initialise the constant.
[[maybe_unused]] const bool gRegistered = (TextureIO::RegisterLoader(), true);
}
