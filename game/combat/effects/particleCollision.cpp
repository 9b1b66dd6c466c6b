// Particles that show an effect and shake the camera when they hit something.
#include "game/combat/effects/particleCollision.h"

#include "engine/render/Camera.h"
#include "game/combat/effects/Kesh_CameraShake.h"
#include "game/mission/start/game_starter.h"

void particleCollision::Reflect(ClassBuilder<particleCollision>& c) { c.Field("child", &particleCollision::child); }

void particleCollision::OnEnable() {
    if (child) child->SetActive(false);
}

void particleCollision::OnParticleCollision(GameObject*) {
    if (game_starter::IsSniperOn) return;
    if (child) child->SetActive(true);
    if (Camera* cam = Camera::main())
        if (auto* shake = cam->GetComponent<Kesh_CameraShake>()) shake->enabled = true;
}
