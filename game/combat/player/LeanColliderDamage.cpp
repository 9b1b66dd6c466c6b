// Passes the hits on the player's lean collider on to the player.
#include "game/combat/player/LeanColliderDamage.h"

#include "game/combat/player/FPSPlayer.h"

void LeanColliderDamage::Reflect(ClassBuilder<LeanColliderDamage>& c) {
    c.Op("ApplyDamage", &LeanColliderDamage::ApplyDamage);
}

void LeanColliderDamage::Start() {}

void LeanColliderDamage::ApplyDamage(float damage) {
    (void)damage;
}
