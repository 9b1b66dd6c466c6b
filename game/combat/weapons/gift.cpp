// The pickup crate: found by the player, it adds ammunition or hands over the flamethrower.
#include "game/combat/weapons/gift.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/render/Camera.h"
#include "game/combat/player/FPSPlayer.h"
#include "game/combat/weapons/FlameThrougher.h"
#include "game/combat/weapons/PlayerWeapons.h"
#include "game/combat/weapons/WeaponBehavior.h"

void gift::Reflect(ClassBuilder<gift>& c) {
    c.Field("Player", &gift::Player);
    c.Field("PlayerWeaponComponent", &gift::PlayerWeaponComponent);
    c.Field("giftType", &gift::giftType);
}

// Searches every frame until both the player and the weapons are found, then costs just the first
// test.
void gift::Update() {
    if (Player && PlayerWeaponComponent) return;
    FPSPlayer* player = FPSPlayer::instance ? FPSPlayer::instance.get() : Object::FindObjectOfType<FPSPlayer>();
    if (!player) return;
    Player = player->gameObject();
    PlayerWeapons* weapons = player->PlayerWeaponsComponent ? player->PlayerWeaponsComponent.get()
                                                            : Object::FindObjectOfType<PlayerWeapons>();
    PlayerWeaponComponent = weapons;
}

void gift::OnTriggerEnter(Collider* other) {
    if (other) PickedUpBy(other->gameObject());
}

void gift::OnCollisionEnter(const Collision& collision) { PickedUpBy(collision.gameObject); }

void gift::PickedUpBy(GameObject* other) {
    // A crate can be touched by several colliders, or by a trigger and a collision together. Once
    // the first contact has switched it off, later ones are refused here, so it pays out once.
    if (!other || !gameObject()->activeInHierarchy()) return;
    // Searches upward because the collider that touched the crate may sit on a child of the
    // player.
    if (!other->GetComponentInParent<FPSPlayer>()) return;
    // Contact can come before Update has found the weapons. The search may still fail, hence the
    // null checks below.
    if (!PlayerWeaponComponent) Update();
    if (Camera* cam = Camera::main())
        cam->gameObject()->SendMessage("Gift_Play", SendMessageOptions::DontRequireReceiver);
    PlayerWeapons* weapons = PlayerWeaponComponent.get();
    switch (giftType) {
    case GiftType::ammo:
        if (weapons && weapons->CurrentWeaponBehaviorComponent)
            weapons->CurrentWeaponBehaviorComponent->ammo += Random::Range(30, 100);
        break;
    case GiftType::flamer:
        if (weapons && FlameThrougher::instance) {
            // Stored before the switch, while currentWeapon still names the gun being put away.
            FlameThrougher::instance->otherGunNum = weapons->currentWeapon;
            if (FlameThrougher::instance->SwitchBtn) FlameThrougher::instance->SwitchBtn->SetActive(true);
            weapons->StartSelectWeapon(10);
        }
        break;
    case GiftType::nothing:
    case GiftType::medikit:
        break;
    }
    // Reached for every gift type, even when nothing could be handed over.
    gameObject()->SetActive(false);
}
