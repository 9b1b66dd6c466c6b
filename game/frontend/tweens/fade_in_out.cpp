// The tint fade.
#include "game/frontend/tweens/fade_in_out.h"

#include "engine/render/Material.h"
#include "engine/render/Renderer.h"

namespace {
// Raises a material's tint alpha frame by frame after fade_out arms it. Update does nothing until
// then, and disarms itself at half opacity.
const char* const kTint = "_TintColor";
constexpr float kAlphaPerSecond = 0.7f;
constexpr float kHalf = 0.5f;
} // namespace

void fade_in_out::Reflect(ClassBuilder<fade_in_out>& c) {
    c.Field("render_to_fade", &fade_in_out::render_to_fade);
    c.Field("is_fade_out", &fade_in_out::is_fade_out);
    c.Field("is_fade_in", &fade_in_out::is_fade_in);
    c.Field("duration", &fade_in_out::duration);
    c.Op("fade_out", &fade_in_out::fade_out);
    c.Op("fade_in", &fade_in_out::fade_in);
}

void fade_in_out::Start() { is_fade_in = false; }

void fade_in_out::fade_out() {
    fade_out_value = kHalf;
    is_fade_out = true;
    // Without a renderer or material, start_color keeps its earlier value.
    if (render_to_fade && render_to_fade->material()) start_color = render_to_fade->material()->GetColor(kTint);
    end_color = start_color;
    end_color.a = 0;
}

void fade_in_out::Update() {
    if (!is_fade_out) return;
    end_color.a = Mathf::MoveTowards(end_color.a, 1, kAlphaPerSecond * Time::deltaTime());
    if (render_to_fade && render_to_fade->material()) render_to_fade->material()->SetColor(kTint, end_color);
    // Tested after the colour is written, so the last alpha is 0.5 or slightly more; at 0.7 per
    // second that takes about 0.71 seconds.
    if (end_color.a >= kHalf) {
        is_fade_out = false;
        lerper = 0;
    }
}
