// A pickup crate: ammunition for the gun in the hands or the flamethrower.
#pragma once

#include "engine/core/Core.h"

class PlayerWeapons;

class gift : public Behaviour {
    HARROW_CLASS(gift, Behaviour)
public:
    enum class GiftType : int { nothing = 0, flamer = 1, ammo = 2, medikit = 3 };

    Ref<GameObject> Player; // found
    Ref<PlayerWeapons> PlayerWeaponComponent;
    GiftType giftType = GiftType::nothing;

    void Update() override;
    void OnTriggerEnter(Collider* other) override;
    void OnCollisionEnter(const Collision& collision) override;

    static void Reflect(ClassBuilder<gift>& c);

private:
    void PickedUpBy(GameObject* other);
};
