// The route follower.
#include "game/mission/helpers/moving_car_script.h"

#include <algorithm>

namespace {
constexpr int kMeasureEvery = 5; // frames between distance checks
constexpr float kReached = 0.2f; // units from a route point that count as there
} // namespace

void moving_car_script::Reflect(ClassBuilder<moving_car_script>& c) {
    c.Field("position", &moving_car_script::position);
    c.Field("speed", &moving_car_script::speed);
    c.Field("i", &moving_car_script::i);
}

// An index outside the route leaves no target, and Update then does nothing.
void moving_car_script::Start() {
    if (i >= 0 && i < static_cast<int>(position.size())) target_transform = position[i];
}

void moving_car_script::Update() {
    if (stop_for_seconds || !target_transform) return;
    transform()->LookAt(target_transform.get());
    // The object is turned every frame, but its distance is measured only on every fifth.
    if (++counter < kMeasureEvery) return;
    counter = 0;
    if (Vector3::Distance(transform()->position(), target_transform->position()) > kReached) return;
    // Raised before the coroutine starts, so Update can't start a second one while the first is
    // waiting.
    stop_for_seconds = true;
    StartCoroutine(wait_and_assign(), "wait_and_assign");
}

Routine moving_car_script::wait_and_assign() {
    co_await nullptr;
    const int n = static_cast<int>(position.size());
    // Moves on only if this slot still holds the point just reached.
    if (i < n && position[i] == target_transform) ++i;
    if (i >= n) {
        // Back along the same road.
        i = 0;
        // A route A, B, C finished at C becomes C, B, A with the index at 0, so C is the target
        // once more before B.
        std::reverse(position.begin(), position.end());
    }
    target_transform = n > 0 ? position[std::min(i, n - 1)] : Ref<Transform>();
    stop_for_seconds = false;
}

void moving_car_script::OnDestroy() { StopCoroutine("wait_and_assign"); }
