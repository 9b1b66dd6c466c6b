// Materials: a shader from a small fixed set and named properties (colours, floats, vectors,
// textures). Loaded from assets/materials/*.json (format in assets/README.md, "Materials").
//
// Renderers share their materials; Renderer::material() makes the renderer its own copy the
// first time it is asked, so changing that copy leaves the shared one alone.
#pragma once

#include "engine/core/Asset.h"
#include "engine/math/Math.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class Texture2D;

enum class ShaderKind : uint8_t {
    Standard,          // lit: _Color x _MainTex, a little specular from _Glossiness
    Unlit,             // _Color x _MainTex
    UnlitTransparent,  // "Unlit/Transparent": as Unlit, alpha blended
    Transparent,       // lit and alpha blended
    ParticlesAdditive, // "Particles/Additive": 2 x _TintColor x _MainTex x vertex colour, added
    ParticlesAlpha,    // "Particles/Alpha": the same, alpha blended
    Skybox,            // procedural sky (RenderSettings::skybox)
    Terrain,           // the terrain's layer blend
    Count
};

// Render queue ranges: below 2500 draws opaque (front to back), from 2500 transparent (back to front).
namespace RenderQueue {
constexpr int Background = 1000;
constexpr int Geometry = 2000;
constexpr int AlphaTest = 2450;
constexpr int Transparent = 3000;
constexpr int Overlay = 4000;
constexpr int kFirstTransparent = 2500;
} // namespace RenderQueue

class Material : public Asset {
public:
    static const char* AssetTypeName() { return "Material"; }

    Material();
    explicit Material(const std::string& shaderName);
    explicit Material(ShaderKind shader);
    // A copy with its own properties (what Renderer::material() makes).
    Material(const Material& other);
    Material& operator=(const Material& other);

    // The shader by name: "Standard", "Unlit", "Unlit/Transparent", "Transparent",
    // "Particles/Additive", "Particles/Alpha", "Skybox", "Terrain". An unknown name logs an
    // error and keeps the current shader.
    bool SetShader(const std::string& shaderName);
    void SetShader(ShaderKind shader);
    ShaderKind shader() const { return shader_; }
    std::string shaderName() const;
    static const char* ShaderName(ShaderKind shader);
    static bool FindShader(const std::string& name, ShaderKind& out);

    // The shader's own queue unless set; -1 sets it back to the shader's.
    int renderQueue() const;
    void setRenderQueue(int queue) {
        renderQueue_ = queue;
        ++version_;
    }

    // Property names are interned once; the ids are what the renderer looks up.
    static int PropertyToID(const std::string& name);

    void SetColor(const std::string& name, const Color& c) { SetColor(PropertyToID(name), c); }
    void SetColor(int id, const Color& c);
    // A property that is not set reads as the shader's default (white for "_Color"/"_TintColor"
    // as each shader has it), else black.
    Color GetColor(const std::string& name) const { return GetColor(PropertyToID(name)); }
    Color GetColor(int id) const;
    void SetFloat(const std::string& name, float v) { SetFloat(PropertyToID(name), v); }
    void SetFloat(int id, float v);
    float GetFloat(const std::string& name) const { return GetFloat(PropertyToID(name)); }
    float GetFloat(int id) const;
    void SetVector(const std::string& name, const Vector4& v) { SetVector(PropertyToID(name), v); }
    void SetVector(int id, const Vector4& v);
    Vector4 GetVector(const std::string& name) const { return GetVector(PropertyToID(name)); }
    Vector4 GetVector(int id) const;
    void SetTexture(const std::string& name, std::shared_ptr<Texture2D> t) {
        SetTexture(PropertyToID(name), std::move(t));
    }
    void SetTexture(int id, std::shared_ptr<Texture2D> t);
    std::shared_ptr<Texture2D> GetTexture(const std::string& name) const { return GetTexture(PropertyToID(name)); }
    std::shared_ptr<Texture2D> GetTexture(int id) const;
    // Set on this material, or a default of its shader.
    bool HasProperty(const std::string& name) const { return HasProperty(PropertyToID(name)); }
    bool HasProperty(int id) const;

    // "_Color" and "_MainTex" and the main texture's tiling and offset ("_MainTex_ST").
    Color color() const { return GetColor(kColor); }
    void setColor(const Color& c) { SetColor(kColor, c); }
    std::shared_ptr<Texture2D> mainTexture() const { return GetTexture(kMainTex); }
    void setMainTexture(std::shared_ptr<Texture2D> t) { SetTexture(kMainTex, std::move(t)); }
    Vector2 mainTextureScale() const;
    void setMainTextureScale(const Vector2& s);
    Vector2 mainTextureOffset() const;
    void setMainTextureOffset(const Vector2& o);

    // Copies every property (and the shader) from another material.
    void CopyPropertiesFromMaterial(const Material& other);

    // Unique per material for the run (copies get their own); the draw list sorts by it.
    uint32_t id() const { return id_; }
    // Bumped by every change of a property or the shader (merged scenery follows its materials).
    uint32_t version() const { return version_; }

    // Ids of the properties the shaders read.
    static const int kColor, kTintColor, kMainTex, kMainTexST, kGlossiness, kRotation, kExposure, kSkyTint,
        kHorizonColor, kGroundColor, kSunSize, kCull;

    // Reads a material description (JSON text); null with the reason in `error`.
    static std::shared_ptr<Material> FromJson(const std::string& text, const std::string& source, std::string& error);

private:
    template <typename V> struct Prop {
        int id;
        V value;
    };
    bool ShaderDefault(int id, Color* c, float* f, Vector4* v) const;

    ShaderKind shader_ = ShaderKind::Standard;
    int renderQueue_ = -1;
    uint32_t id_ = 0;
    uint32_t version_ = 0;
    std::vector<Prop<Color>> colors_;
    std::vector<Prop<float>> floats_;
    std::vector<Prop<Vector4>> vectors_;
    std::vector<Prop<std::shared_ptr<Texture2D>>> textures_;
};
