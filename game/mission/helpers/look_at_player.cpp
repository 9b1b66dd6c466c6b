// The player watcher.
#include "game/mission/helpers/look_at_player.h"

namespace {
constexpr float kTurnPerFrame = 0.1f;
}

void look_at_player::Start() {
    if (GameObject* p = GameObject::FindWithTag("Player")) player = p->transform();
}

void look_at_player::Update() {
    if (!player) return;
    const Vector3 to = player->position() - transform()->position();
    // Standing at the player's own position leaves no direction to turn to.
    if (to.sqrMagnitude() < 1e-10f) return;
    // Each frame covers a tenth of the angle left, so 90 degrees becomes 81, then 72.9.
    transform()->SetRotation(Quaternion::Slerp(transform()->rotation(), Quaternion::LookRotation(to), kTurnPerFrame));
}
