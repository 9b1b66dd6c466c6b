// The prop health bar.
#include "game/mission/helpers/health_bar_controller.h"

#include "engine/ui/Image.h"

#include <algorithm>

namespace {
constexpr float kHalfWidth = 1.5f; // of the 3-unit bar
}

void health_bar_controller::Reflect(ClassBuilder<health_bar_controller>& c) {
    c.Field("fg_object", &health_bar_controller::fg_object);
    c.Op("change_health", &health_bar_controller::change_health);
}

void health_bar_controller::Awake() { fg_image_bar = GetComponent<Image>(); }

void health_bar_controller::change_health(int health_value) {
    if (!fg_object) return;
    // The float divisor avoids integer division, and the clamp keeps 120 at full width and
    // negative health at zero.
    const float x = std::clamp(health_value / 100.0f, 0.0f, 1.0f);
    fg_object->transform()->SetLocalScale(Vector3(x, 1, 1));
    // Scaling works about the centre, so the shift holds the left end still: at 70 the bar is 2.1
    // wide, centred at -0.45, and still begins at -1.5.
    fg_object->transform()->SetLocalPosition(Vector3(-kHalfWidth * (1 - x), 0, 0));
}
