// The radial drag slider.
#include "game/combat/camera/radial_slider_zoom.h"

#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

void radial_slider_zoom::Reflect(ClassBuilder<radial_slider_zoom>& c) {
    c.Field("_bar", &radial_slider_zoom::_bar);
    c.Field("button", &radial_slider_zoom::button);
    c.Op("OnPointerDown", &radial_slider_zoom::OnPointerDown);
    c.Op("value_change", &radial_slider_zoom::value_change);
    c.Op("not_move_at_this_id", &radial_slider_zoom::not_move_at_this_id);
}

void radial_slider_zoom::Start() {}

void radial_slider_zoom::LateUpdate() {}

void radial_slider_zoom::OnPointerDown() {}

void radial_slider_zoom::value_change(float) {}
