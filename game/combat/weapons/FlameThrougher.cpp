// The flamethrower's switch button.
#include "game/combat/weapons/FlameThrougher.h"

#include "game/combat/weapons/PlayerWeapons.h"

// Drives a HUD button that toggles between slot 10 and otherGunNum. Awake hides the button and
// OnEnable shows it, so it appears once this component is enabled.
void FlameThrougher::Reflect(ClassBuilder<FlameThrougher>& c) {
    c.Field("SwitchBtn", &FlameThrougher::SwitchBtn);
    c.Field("Player", &FlameThrougher::Player);
    c.Field("PlayerWeaponComponent", &FlameThrougher::PlayerWeaponComponent);
    c.Field("otherGunNum", &FlameThrougher::otherGunNum);
    c.Op("switchGun", &FlameThrougher::switchGun);
}

void FlameThrougher::Awake() {
    instance = this;
    if (SwitchBtn) SwitchBtn->SetActive(false);
}

void FlameThrougher::OnEnable() {
    if (SwitchBtn) SwitchBtn->SetActive(true);
}

void FlameThrougher::switchGun() {
    PlayerWeapons* weapons = PlayerWeaponComponent ? PlayerWeaponComponent.get()
                                                   : GetComponentInParent<PlayerWeapons>();
    if (!weapons) return;
    // With otherGunNum 3, a press while slot 3 is held selects 10; from any other slot it selects
    // 3.
    weapons->StartSelectWeapon(otherGunNum == weapons->currentWeapon ? 10 : otherGunNum);
}
