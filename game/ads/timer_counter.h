// The countdown shown with the makers' own interstitial: counts down on real time with a draining
// fill, then hides itself.
#pragma once

#include "engine/core/Core.h"

class Image;
class Text;

class timer_counter : public Behaviour {
    HARROW_CLASS(timer_counter, Behaviour)
public:
    float total_time = 5; // seconds left
    float end_time = 0, time_change_at = 0, init_time = 0;
    Ref<Image> filling_image;
    Ref<Text> counter_text;
    float max_time = 0; // the full duration

    void OnEnable() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

    static void Reflect(ClassBuilder<timer_counter>& c);
};
