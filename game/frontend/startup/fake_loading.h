// The preload scene's loading bar: fills over a fixed time, then releases the held menu load.
#pragma once

#include "engine/core/Core.h"

class Image;
class preloadingscene;

class fake_loading : public Behaviour {
    HARROW_CLASS(fake_loading, Behaviour)
public:
    float timeToLoad = 5;    // seconds of the bar; the elapsed time once running
    Ref<Image> buttonToLoad; // the bar
    bool canRun = true;
    float originalTime = 0; // the bar's duration, captured when enabled
    Ref<preloadingscene> preloadingscene_script;

    void OnEnable() override;
    void Update() override;

    static void Reflect(ClassBuilder<fake_loading>& c);
};
