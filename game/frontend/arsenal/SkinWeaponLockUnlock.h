// A skin card: sells and applies one skin of one weapon.
#pragma once

#include "engine/core/Core.h"

#include <string>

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

    void OnEnable() override;

    void ApplyClicked();
    // Buys this skin at the price printed in coins_req; buying applies it.
    void BuyClicked(Text* coins_req);
    void show_total_coins();

    // "<weapon>_SkinNum<skin>": 1 when the skin is owned.
    static std::string OwnedKey(int weapon, int skin);
    // "weapon_<weapon>_skin": the applied skin, 0 when none was applied.
    static std::string AppliedKey(int weapon);

    static void Reflect(ClassBuilder<SkinWeaponLockUnlock>& c);

private:
    // Owned or locked, applied or not, from the preference store.
    void ShowLooks();
    // The other cards of this weapon take their looks again, so only one shows the applied mark.
    void RefreshSiblings() const;
};
