// The makers' interstitial's countdown.
#include "game/ads/timer_counter.h"

#include "engine/ui/UI.h"

#include <cmath>
#include <string>

// Counts down to a fixed end on the real-time clock, so a changed time scale does not stretch it.
// total_time is both the configured duration and the seconds left. OnEnable therefore copies it to
// max_time, and hiding, disabling or destroying writes it back.
void timer_counter::Reflect(ClassBuilder<timer_counter>& c) {
    c.Field("total_time", &timer_counter::total_time);
    c.Field("counter_text", &timer_counter::counter_text);
}

void timer_counter::OnEnable() {
    max_time = total_time;
    init_time = Time::realtimeSinceStartup();
    end_time = init_time + total_time;
    filling_image = gameObject()->GetComponent<Image>();
    if (!gameObject()->GetComponent<Button>()) gameObject()->AddComponent<Button>();
}

void timer_counter::Update() {
    // Tested before the new remainder is taken, so the frame that reaches zero still draws its 0.
    if (total_time <= 0) {
        gameObject()->SetActive(false);
        total_time = max_time;
        return;
    }
    total_time = end_time - Time::realtimeSinceStartup();
    if (filling_image && max_time > 0) filling_image->fillAmount = std::max(0.0f, total_time) / max_time;
    if (counter_text) {
        // Whole seconds, rounded: 4.98 s left reads 5; the last frame reads 0, never "-0".
        const float shown = std::fmod(std::max(0.0f, total_time), 60.0f);
        counter_text->text = std::to_string(static_cast<int>(std::lround(shown)));
    }
}

void timer_counter::OnDisable() { total_time = max_time; }
void timer_counter::OnDestroy() { total_time = max_time; }
