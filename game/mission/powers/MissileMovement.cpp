// An air-strike missile's flight and hit.
#include "game/mission/powers/MissileMovement.h"

#include "engine/audio/AudioSource.h"
#include "game/combat/ai/CharacterDamage.h"
#include "game/combat/vehicles/EnemyVehicleHealth.h"

// Moves a missile towards its target's current position each frame, plays the boom on the way in
// and applies the hit on arrival. The Once flag is static, so the missiles of a strike share it
// and the first one in range sounds for them all.
void MissileMovement::Reflect(ClassBuilder<MissileMovement>& c) {
    c.Field("MyDestObj", &MissileMovement::MyDestObj);
    c.Field("BoomSound", &MissileMovement::BoomSound);
}

void MissileMovement::Update() {
    GameObject* target = MyDestObj.get();
    if (!target) {
        // Its target went before it arrived: nothing left to hit.
        Object::Destroy(gameObject());
        return;
    }
    const Vector3 goal = target->transform()->position();
    transform()->SetPosition(Vector3::MoveTowards(transform()->position(), goal, kSpeed * Time::deltaTime()));
    const Vector3 pos = transform()->position();
    // At 60 units per second, 50 units is about 0.83 seconds before the hit. The flag is set even
    // when there is no sound to play.
    if (!Once && Vector3::Distance(pos, goal) <= kBoomDistance) {
        Once = true;
        if (auto* source = GetComponent<AudioSource>(); source && BoomSound) source->PlayOneShot(BoomSound);
    }
    // MoveTowards stops at the goal without overshooting, so a distance this close to zero means
    // arrival.
    if ((goal - pos).sqrMagnitude() >= 1e-10f) return;
    if (auto* soldier = target->GetComponent<CharacterDamage>()) {
        soldier->DieWithAirStrike();
        soldier->ragdollActive = true;
    } else if (auto* vehicle = target->GetComponent<EnemyVehicleHealth>()) {
        vehicle->ApplyDamage(kVehicleDamage);
    }
    Object::Destroy(gameObject());
}
