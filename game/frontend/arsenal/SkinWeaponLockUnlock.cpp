// A skin card: sells and applies one skin of one weapon: its serialised fields and operations.
#include "game/frontend/arsenal/SkinWeaponLockUnlock.h"

#include "engine/ui/Text.h"

void SkinWeaponLockUnlock::Reflect(ClassBuilder<SkinWeaponLockUnlock>& c) {
    c.Field("WeaponNum", &SkinWeaponLockUnlock::WeaponNum);
    c.Field("SkinNum", &SkinWeaponLockUnlock::SkinNum);
    c.Field("LockedObj", &SkinWeaponLockUnlock::LockedObj);
    c.Field("UnLockedObj", &SkinWeaponLockUnlock::UnLockedObj);
    c.Field("NecPanel", &SkinWeaponLockUnlock::NecPanel);
    c.Field("ApplyButton", &SkinWeaponLockUnlock::ApplyButton);
    c.Field("AppliedButton", &SkinWeaponLockUnlock::AppliedButton);
    c.Op("ApplyClicked", &SkinWeaponLockUnlock::ApplyClicked);
    c.Op("BuyClicked", &SkinWeaponLockUnlock::BuyClicked);
    c.Op("show_total_coins", &SkinWeaponLockUnlock::show_total_coins);
}
