// Tints a renderer's material from transparent up to half opacity when told to fade out.
#pragma once

#include "engine/core/Core.h"

#include <memory>

class Material;
class Renderer;

class fade_in_out : public Behaviour {
    HARROW_CLASS(fade_in_out, Behaviour)
public:
    std::shared_ptr<Material> mat_to_fade;
    Ref<Renderer> render_to_fade;
    bool is_fade_out = false, is_fade_in = false;
    float fade_out_value = 0, fade_in_value = 0;
    Color start_color, end_color;
    float duration = 1;
    float lerper = 0;

    void Start() override;
    void Update() override;
    void fade_out();
    void fade_in() {}

    static void Reflect(ClassBuilder<fade_in_out>& c);
};
