// The pickup crate.
#include "game/combat/weapons/gift.h"

#include "game/combat/weapons/PlayerWeapons.h"

void gift::Reflect(ClassBuilder<gift>& c) {
    c.Field("Player", &gift::Player);
    c.Field("PlayerWeaponComponent", &gift::PlayerWeaponComponent);
    c.Field("giftType", &gift::giftType);
}

void gift::Update() {}
void gift::OnTriggerEnter(Collider* other) { (void)other; }
void gift::OnCollisionEnter(const Collision& collision) { (void)collision; }
void gift::PickedUpBy(GameObject* other) { (void)other; }
