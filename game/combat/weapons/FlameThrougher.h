// The flamethrower's switch (on the flamethrower's weapon object, slot 10): a HUD button that
// swaps between it and the gun held before.
#pragma once

#include "engine/core/Core.h"

class PlayerWeapons;

class FlameThrougher : public Behaviour {
    HARROW_CLASS(FlameThrougher, Behaviour)
public:
    Ref<GameObject> SwitchBtn; // the HUD button
    Ref<GameObject> Player;
    Ref<PlayerWeapons> PlayerWeaponComponent;
    inline static Ref<FlameThrougher> instance; // the live component
    int otherGunNum = 0;                        // the slot to switch back to

    void Awake() override;
    void OnEnable() override;
    void switchGun();

    static void Reflect(ClassBuilder<FlameThrougher>& c);
};
