// Images downloaded by the network layer become textures here.
#include "engine/platform/WebRequest.h"
#include "engine/render/Texture2D.h"

namespace {
[[maybe_unused]] const bool gJoined = [] {
    WebRequest::SetTextureMaker([](int w, int h, std::vector<uint8_t>&& rgba, const std::string& name) {
        auto tex = std::make_shared<Texture2D>(w, h);
        tex->name = name;
        tex->pixels() = std::move(rgba);
        tex->Apply();
        return tex;
    });
    return true;
}();
} // namespace
