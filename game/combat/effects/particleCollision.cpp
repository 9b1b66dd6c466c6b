// Particle hits that show an effect and shake the camera.
#include "game/combat/effects/particleCollision.h"

void particleCollision::Reflect(ClassBuilder<particleCollision>& c) { c.Field("child", &particleCollision::child); }

void particleCollision::OnEnable() {}
void particleCollision::OnParticleCollision(GameObject* other) { (void)other; }
