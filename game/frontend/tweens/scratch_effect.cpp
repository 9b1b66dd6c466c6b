// The scratch reveal.
#include "game/frontend/tweens/scratch_effect.h"

#include "engine/ui/Image.h"

#include <algorithm>

namespace {
// Runs two stages in Update, first filling the child image, then scaling the object to a size
// drawn in Start. Each stage has its own lerper, advanced by frame time over that stage's
// duration.
constexpr float kRevealed = 0.99f;
}

void scratch_effect::Reflect(ClassBuilder<scratch_effect>& c) {
    c.Field("time_of_scrath", &scratch_effect::time_of_scrath);
    c.Field("time_of_scaling", &scratch_effect::time_of_scaling);
    c.Field("child_image", &scratch_effect::child_image);
    c.Field("initial_scale", &scratch_effect::initial_scale);
}

void scratch_effect::Start() {
    const float x = Random::Range(2.5f, 3.0f);
    const float y = Random::Range(1.0f, 1.3f);
    final_scale = Vector3(x, y, 1);
    transform()->SetLocalScale(initial_scale);
    if (child_image) child_image->fillAmount = 0;
    my_image = GetComponent<Image>();
}

void scratch_effect::Update() {
    // Width alone decides completion, so an initial x at or above the drawn 2.5 to 3.0 skips the
    // fill too.
    if (transform()->localScale().x >= final_scale.x) return;
    // Returning while the fill is at most 0.99 keeps growth waiting; without a child image, growth
    // starts at once.
    if (child_image && child_image->fillAmount <= kRevealed) {
        scrath_lerper += Time::deltaTime() / time_of_scrath;
        child_image->fillAmount = std::clamp(scrath_lerper, 0.0f, 1.0f);
        return;
    }
    scaling_lerper += Time::deltaTime() / time_of_scaling;
    transform()->SetLocalScale(Vector3::Lerp(initial_scale, final_scale, std::clamp(scaling_lerper, 0.0f, 1.0f)));
}
