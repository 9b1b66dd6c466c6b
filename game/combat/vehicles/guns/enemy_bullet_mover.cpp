// The vehicle weapon's projectile flight.
#include "game/combat/vehicles/guns/enemy_bullet_mover.h"

#include "engine/render/Camera.h"
#include "game/combat/effects/Kesh_CameraShake.h"
#include "game/mission/start/game_starter.h"

namespace {
constexpr float kSpeed = 150;        // units per second
constexpr float kLifetime = 10;      // seconds after its first frame, wherever it is
constexpr float kSamePoint = 1e-10f; // squared distance that counts as arrived
} // namespace

void enemy_bullet_mover::Reflect(ClassBuilder<enemy_bullet_mover>& c) {
    c.Field("target", &enemy_bullet_mover::target);
    c.Field("damage", &enemy_bullet_mover::damage);
    c.Field("is_rocket", &enemy_bullet_mover::is_rocket);
    c.Field("player", &enemy_bullet_mover::player);
    c.Field("on_boat", &enemy_bullet_mover::on_boat);
    c.Op("FaceTarget", &enemy_bullet_mover::FaceTarget);
}

void enemy_bullet_mover::Start() {
    player = GameObject::FindWithTag("Player");
    FaceTarget();
    Object::Destroy(gameObject(), kLifetime);
}

void enemy_bullet_mover::Update() {
    if (arrived_ || target.sqrMagnitude() == 0) return;
    Transform* t = transform();
    if ((t->position() - target).sqrMagnitude() < kSamePoint) {
        arrived_ = true;
        if (is_rocket) {
            SendMessage("show_explosion");
            // One rocket in four shakes the view, never at the sniper post.
            if (Random::Range(1, 5) == 3 && player && !game_starter::IsSniperOn)
                if (Camera* cam = Camera::main())
                    if (auto* shake = cam->GetComponent<Kesh_CameraShake>()) shake->enabled = true;
        }
        Object::Destroy(gameObject());
        return;
    }
    t->SetPosition(Vector3::MoveTowards(t->position(), target, kSpeed * Time::deltaTime()));
    FaceTarget();
}

void enemy_bullet_mover::FaceTarget() {
    if ((target - transform()->position()).sqrMagnitude() > kSamePoint) transform()->LookAt(target);
}
