// A touch control that reads a vertical drag as a value from 0 to 100 and shows it on a radial bar.
#pragma once

#include "engine/core/Core.h"
#include "engine/ui/EventSystem.h"

class Image;
class RectTransform;

class radial_slider_zoom : public Behaviour, public IPointerDownHandler {
    HARROW_CLASS(radial_slider_zoom, Behaviour)
public:
    Ref<Image> _bar;           // the radial fill
    Ref<RectTransform> button; // the knob
    float _value = 0;
    bool can_save_value = false; // the control was pressed
    int slider_finger_id = -1;   // -1: no finger
    float start_pos_val = 0;     // screen height where the first drag began
    float final_change = 0;      // last drag distance
    bool touch_start = false;
    Ref<GameObject> player_obj; // tagged "Player", found at start

    void Start() override;
    void LateUpdate() override;

    void OnPointerDown();
    void OnPointerDown(PointerEventData&) override { OnPointerDown(); }
    // Shows a value of [0, 100) on the bar and the knob; other values change nothing.
    void value_change(float value);
    void not_move_at_this_id(int) {}

    static void Reflect(ClassBuilder<radial_slider_zoom>& c);
};
