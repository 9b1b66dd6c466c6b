// A bullet mark's visible child: shows the mark for a while, fades it and returns its holder to the pool.
#pragma once

#include "engine/core/Core.h"

class Renderer;

class FadeOutDecals : public Behaviour {
    HARROW_CLASS(FadeOutDecals, Behaviour)
public:
    float startTime = 0;   // game time the fading starts
    int markDuration = 10; // seconds a mark stays
    Ref<Renderer> RendererComponent;
    Color tempColor = Color::white();
    Ref<GameObject> parentObj; // the holder: the pooled object itself
    Ref<Transform> parentObjTransform;
    Ref<Transform> myTransform; // the visible child

    void Awake() override;
    void Update() override;
    void InitializeDecal();

    static void Reflect(ClassBuilder<FadeOutDecals>& c);
};
