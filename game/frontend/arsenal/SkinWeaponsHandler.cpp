// The skin chooser of one weapon.
#include "game/frontend/arsenal/SkinWeaponsHandler.h"

#include "engine/platform/PlayerPrefs.h"

#include "game/frontend/arsenal/ArsenalLooks.h"
#include "game/frontend/arsenal/SkinWeaponLockUnlock.h"


// Shows one skin of a weapon by its number, which indexes both SkinButtons and SkinPanels, so the
// two arrays must keep the same order. OnEnable takes the number from the preference that
// SkinWeaponLockUnlock writes when a skin is applied, while SkinButtonClicked takes it from its
// caller and stores nothing.
void SkinWeaponsHandler::Reflect(ClassBuilder<SkinWeaponsHandler>& c) {
    c.Field("WeaponNum", &SkinWeaponsHandler::WeaponNum);
    c.Field("SkinButtons", &SkinWeaponsHandler::SkinButtons);
    c.Field("SkinPanels", &SkinWeaponsHandler::SkinPanels);
    c.Op("SkinButtonClicked", &SkinWeaponsHandler::SkinButtonClicked);
}

// With no skin applied the number is 0, so entry 0 of each array stands for that case and skin 1
// is entry 1.
void SkinWeaponsHandler::OnEnable() { Show(PlayerPrefs::GetInt(SkinWeaponLockUnlock::AppliedKey(WeaponNum), 0)); }

void SkinWeaponsHandler::Show(int skin) {
    // Every mark goes off before one goes on, so the previous choice need not be remembered.
    for (const Ref<GameObject>& button : SkinButtons) arsenallooks::SwitchChild(button, 0, false);
    arsenallooks::SwitchChild(arsenallooks::At(SkinButtons, skin), 0, true);
    for (const Ref<GameObject>& panel : SkinPanels) arsenallooks::Switch(panel, false);
    arsenallooks::Switch(arsenallooks::At(SkinPanels, skin), true);
}

void SkinWeaponsHandler::SkinButtonClicked(int SKinNum) {
    Show(SKinNum);
    arsenallooks::Sound("Click");
}
