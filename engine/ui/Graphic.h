// Graphic: the base of everything a canvas draws (images, texts), with its colour, its mesh built
// only when something changed, the cross-fade tint that button transitions use, and the mesh
// effects (a component beside the graphic that rewrites the mesh whenever it is rebuilt).
#pragma once

#include "engine/core/Core.h"
#include "engine/ui/VertexHelper.h"

#include <memory>

class Canvas;
class RectTransform;
class Texture2D;

class Graphic : public Behaviour {
    HARROW_ABSTRACT_CLASS(Graphic, Behaviour)

public:
    Color color = Color::white();
    // Pointers hit this graphic (and stop there); false lets them through.
    bool raycastTarget = true;

    RectTransform* rectTransform() const;
    Canvas* canvas() const;

    // Rebuild the mesh before the next draw. Field changes are noticed without this; it is for
    // changes a graphic can't see (a mesh effect's own settings).
    void SetAllDirty() { dirty_ = true; }
    void SetVerticesDirty() { dirty_ = true; }

    // Fades the draw tint (multiplied with the colour at draw time) towards a target.
    void CrossFadeColor(const Color& target, float duration, bool ignoreTimeScale, bool useAlpha);
    void CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale);
    Color tint() const { return tint_; }

    // What the mesh samples; null draws white.
    virtual std::shared_ptr<Texture2D> mainTexture() const { return nullptr; }
    // The texture's alpha is coverage and colour comes from the vertices (glyphs).
    virtual bool alphaTexture() const { return false; }

    // The mesh in the element's own space, built now if anything it depends on changed.
    const VertexHelper& GetMesh();
    // How many times the mesh was built (tests check that unchanged graphics are not rebuilt).
    int meshBuildCount() const { return builds_; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    static void Reflect(ClassBuilder<Graphic>& c);

protected:
    // Fills the mesh for the current rect; mesh effects run after it.
    virtual void OnPopulateMesh(VertexHelper& vh) = 0;
    // Whether a field the mesh depends on changed since the last build, and the snapshot of them.
    virtual bool ContentChanged() const { return false; }
    virtual void SaveContent() {}
    // Canvas units to screen pixels while the mesh is built (text rasterises at this scale).
    float pixelScale() const { return pixelScale_; }
    // The element's rect while the mesh is built.
    Rect currentRect() const;

private:
    friend struct UISystem;
    void Rebuild(const Rect& rect, float pixelScale);
    bool NeedsRebuild(const Rect& rect, float pixelScale) const;
    void AdvanceFade(float deltaTime, float unscaledDeltaTime);

    VertexHelper mesh_;
    bool dirty_ = true;
    Color builtColor_;
    Rect builtRect_;
    float pixelScale_ = 1;
    int builds_ = 0;

    Color tint_ = Color::white();
    Color fadeFrom_ = Color::white(), fadeTo_ = Color::white();
    float fadeTime_ = 0, fadeDuration_ = 0;
    bool fading_ = false, fadeUnscaled_ = true;
};

// A component beside a graphic that rewrites its mesh each time the graphic rebuilds it.
class BaseMeshEffect : public Behaviour {
    HARROW_ABSTRACT_CLASS(BaseMeshEffect, Behaviour)

public:
    virtual void ModifyMesh(VertexHelper& vh) = 0;
    // The graphic on the same object.
    Graphic* graphic() const;
    bool IsActive() const { return isActiveAndEnabled(); }

    // Switching an effect on or off rebuilds the graphic.
    void OnEnable() override;
    void OnDisable() override;
};

// A copy of the mesh drawn underneath, offset and tinted.
class Shadow : public BaseMeshEffect {
    HARROW_CLASS(Shadow, BaseMeshEffect)

public:
    Color effectColor{0, 0, 0, 0.5f};
    Vector2 effectDistance{1, -1};
    bool useGraphicAlpha = true;

    void ModifyMesh(VertexHelper& vh) override;
    static void Reflect(ClassBuilder<Shadow>& c);

protected:
    // Puts a tinted copy of the mesh under it for each offset.
    void AddShadows(VertexHelper& vh, const Vector2* offsets, int count) const;
};

// Four shadow copies, one per diagonal.
class Outline : public Shadow {
    HARROW_CLASS(Outline, Shadow)

public:
    void ModifyMesh(VertexHelper& vh) override;
};
