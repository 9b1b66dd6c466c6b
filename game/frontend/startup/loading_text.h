// The scene loader on a loading panel: "start_loading" (scene name) and "start_loading_loaded"
// (the active scene again) load the scene with a short wait and a progress bar.
#pragma once

#include "engine/core/Core.h"

class Image;

class loading_text : public Behaviour {
    HARROW_CLASS(loading_text, Behaviour)
public:
    Ref<Image> loading_bar;
    bool loaded = false;
    int counter = 0;           // frames spent at the held-load mark
    Ref<GameObject> changer;   // kept for the scenes; no behaviour
    bool looper = false;       // kept for the scenes; no behaviour
    bool next_pressed = false; // kept for the scenes; no behaviour
    Ref<GameObject> ads_obj;   // kept for the scenes; no behaviour

    void OnEnable() override;
    void OnDisable() override;

    void start_loading(std::string scene);
    void start_loading_loaded();

    static void Reflect(ClassBuilder<loading_text>& c);

private:
    Routine LoadScene(std::string scene);
    bool busy_ = false; // a load is under way: further requests are ignored
    std::string loadingScene_;
};
