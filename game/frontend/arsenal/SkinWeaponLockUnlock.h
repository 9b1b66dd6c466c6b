// A skin card: sells and applies one skin of one weapon. Shell: skins come later.
#pragma once

#include "engine/core/Core.h"

class Text;

class SkinWeaponLockUnlock : public Behaviour {
    HARROW_CLASS(SkinWeaponLockUnlock, Behaviour)
public:
    int WeaponNum = 1;
    int SkinNum = 1;
    Ref<GameObject> LockedObj;
    Ref<GameObject> UnLockedObj;
    Ref<GameObject> NecPanel; // the not-enough-coins panel
    Ref<GameObject> ApplyButton;
    Ref<GameObject> AppliedButton;

    void ApplyClicked() {}
    void BuyClicked(Text*) {}
    void show_total_coins() {}

    static void Reflect(ClassBuilder<SkinWeaponLockUnlock>& c);
};
