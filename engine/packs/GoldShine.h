// Gold shine (the sprite-effects pack): a bright band that sweeps once across a UI graphic from left
// to right when the effect is added or switched on again, then leaves the graphic as it was.
#pragma once

#include "engine/ui/Graphic.h"

class GoldShine : public BaseMeshEffect {
    HARROW_CLASS(GoldShine, BaseMeshEffect)
public:
    Color shineColor = Color(1, 0.93f, 0.6f, 1);
    float duration = 0.9f;  // seconds of real time for one sweep
    float width = 0.22f;    // of the band, as a fraction of the graphic's width
    float strength = 0.65f; // how far the band's centre turns to the shine colour

    // Where the band is: 0 before the sweep, 1 once it is over.
    float progress() const { return duration > 0 ? elapsed_ / duration : 1.0f; }
    bool finished() const { return progress() >= 1; }

    void OnEnable() override;
    void Update() override;
    void ModifyMesh(VertexHelper& vh) override;

    static void Reflect(ClassBuilder<GoldShine>& c);

private:
    float elapsed_ = 0;
};
