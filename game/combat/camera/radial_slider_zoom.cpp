// The radial drag slider.
#include "game/combat/camera/radial_slider_zoom.h"

#include "engine/input/Input.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

// Turns a vertical finger drag into a value and shows it. A press arms the control, LateUpdate
// then claims the first finger that begins a touch and follows it by its id, and lifting it
// disarms the control until the next press.
void radial_slider_zoom::Reflect(ClassBuilder<radial_slider_zoom>& c) {
    c.Field("_bar", &radial_slider_zoom::_bar);
    c.Field("button", &radial_slider_zoom::button);
    c.Op("OnPointerDown", static_cast<void (radial_slider_zoom::*)()>(&radial_slider_zoom::OnPointerDown));
    c.Op("value_change", &radial_slider_zoom::value_change);
    c.Op("not_move_at_this_id", &radial_slider_zoom::not_move_at_this_id);
}

void radial_slider_zoom::Start() { player_obj = GameObject::FindWithTag("Player"); }

void radial_slider_zoom::OnPointerDown() { can_save_value = true; }

void radial_slider_zoom::LateUpdate() {
    if (!can_save_value) return;
    if (Input::touchCount() == 0) {
        can_save_value = false;
        slider_finger_id = -1;
        return;
    }
    for (const Touch& touch : Input::touches()) {
        if (touch.phase == TouchPhase::Began && slider_finger_id == -1) {
            slider_finger_id = touch.fingerId;
            // Every later drag measures from where the first one began.
            if (!touch_start) {
                start_pos_val = touch.position.y;
                touch_start = true;
            }
        }
        if (touch.fingerId != slider_finger_id) continue;
        if (touch.phase == TouchPhase::Moved) {
            // Downward drags count as positive: from height 400 to 300 gives 100, which is 25
            // percent. Upward ones turn negative and value_change ignores them.
            final_change = start_pos_val - touch.position.y;
            // A drag that began on the screen's bottom edge has no height to measure against.
            if (start_pos_val > 0) value_change(final_change * 100 / start_pos_val);
        } else if (touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled) {
            can_save_value = false;
            slider_finger_id = -1;
        }
    }
}

void radial_slider_zoom::value_change(float value) {
    // Written as a negated range so that a NaN is refused as well.
    if (!(value >= 0 && value < 100)) return;
    _value = value;
    // The whole range covers 155 of 360 degrees: a value of 50 fills about 0.215 and turns the
    // knob by -77.5 degrees.
    float fill = value / 100 * 155 / 360;
    if (_bar) _bar->fillAmount = fill;
    if (button) button->transform()->SetLocalEulerAngles(Vector3(0, 0, -360 * fill));
}
