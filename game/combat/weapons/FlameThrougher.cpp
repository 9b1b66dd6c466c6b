// The flamethrower's switch button.
#include "game/combat/weapons/FlameThrougher.h"

#include "game/combat/weapons/PlayerWeapons.h"

void FlameThrougher::Reflect(ClassBuilder<FlameThrougher>& c) {
    c.Field("SwitchBtn", &FlameThrougher::SwitchBtn);
    c.Field("Player", &FlameThrougher::Player);
    c.Field("PlayerWeaponComponent", &FlameThrougher::PlayerWeaponComponent);
    c.Field("otherGunNum", &FlameThrougher::otherGunNum);
    c.Op("switchGun", &FlameThrougher::switchGun);
}

void FlameThrougher::Awake() {}
void FlameThrougher::OnEnable() {}
void FlameThrougher::switchGun() {}
