// The vehicle weapon's projectile flight.
#include "game/combat/vehicles/guns/enemy_bullet_mover.h"

void enemy_bullet_mover::Reflect(ClassBuilder<enemy_bullet_mover>& c) {
    c.Field("target", &enemy_bullet_mover::target);
    c.Field("damage", &enemy_bullet_mover::damage);
    c.Field("is_rocket", &enemy_bullet_mover::is_rocket);
    c.Field("player", &enemy_bullet_mover::player);
    c.Field("on_boat", &enemy_bullet_mover::on_boat);
    c.Op("FaceTarget", &enemy_bullet_mover::FaceTarget);
}

void enemy_bullet_mover::Start() {}

void enemy_bullet_mover::Update() {}

void enemy_bullet_mover::FaceTarget() {}
