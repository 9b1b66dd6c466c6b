// Shared turret mechanics and the blast rule for the player.
#include "game/combat/vehicles/guns/TurretGun.h"

#include "game/combat/player/FPSPlayer.h"

#include <algorithm>

namespace turret_gun {

namespace {
// Gives turrets their aim smoothing, shot timing and projectile pool, and limits blast damage to
// the player. The functions keep no state: the aim point, next shot time and pool belong to the
// caller. A gun tracks its target, asks whether a shot is due, then tries Reuse before Create.
constexpr float kAimFollow = 20; // share of the way to the target per second

void Place(GameObject* go, const Transform* muzzle, const Transform* target) {
    Transform* t = go->transform();
    // The muzzle position comes first because LookAt below aims from wherever the object then
    // stands.
    if (muzzle) t->SetPositionAndRotation(muzzle->position(), muzzle->rotation());
    if (target && (target->position() - t->position()).sqrMagnitude() > 1e-10f) t->LookAt(target);
}
} // namespace

void TrackBarrel(Vector3& lookAt, const Transform& target, Transform* barrel, float drop) {
    const float share = std::min(1.0f, kAimFollow * Time::deltaTime());
    lookAt = lookAt + (target.position() - lookAt) * share;
    // The drop is taken off every frame, so a still target is undershot by drop / share: at 60
    // frames a second share is 1/3, and a drop of 0.3 settles 0.9 below.
    lookAt.y -= drop;
    if (barrel && (lookAt - barrel->position()).sqrMagnitude() > 1e-10f) barrel->LookAt(lookAt);
}

bool ShotDue(float& nextFire, float rate) {
    const float now = Time::time();
    if (now <= nextFire) return false;
    // Counting from now rather than from the old due time means a long frame yields one shot, not
    // a burst.
    nextFire = now + rate;
    return true;
}

GameObject* Create(std::vector<Ref<GameObject>>& pool, const GameObject* prefab, const Transform* muzzle,
                   const Transform* target, bool active) {
    if (!prefab) return nullptr;
    GameObject* go = Object::Instantiate(prefab);
    Place(go, muzzle, target);
    go->SetActive(active);
    pool.push_back(go);
    return go;
}

GameObject* Reuse(std::vector<Ref<GameObject>>& pool, int& count, const Transform* muzzle, const Transform* target) {
    // Dead entries must go first, since the loop below dereferences each one it visits.
    std::erase_if(pool, [](const Ref<GameObject>& entry) { return entry.get() == nullptr; });
    count = 0;
    for (const Ref<GameObject>& entry : pool) {
        if (entry->activeSelf()) {
            ++count;
            continue;
        }
        entry->SetActive(true);
        Place(entry, muzzle, target);
        count = 0;
        return entry;
    }
    return nullptr;
}

} // namespace turret_gun

void BlastOnPlayer(FPSPlayer* player, float blastDamage) {
    if (!player) return;
    const float share = blastDamage / 5;
    // A blast of 100 has a share of 20: at 30 hit points it lands, at 29 it is dropped entirely.
    if (player->hitPoints - share >= 10) player->ApplyDamage(share, nullptr, false);
}
