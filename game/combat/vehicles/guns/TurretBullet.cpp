// The turret's visual bullet: its flight, its impact on the player and its return to the pool.
#include "game/combat/vehicles/guns/TurretBullet.h"

#include "engine/audio/AudioSource.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "game/combat/Layers.h"
#include "game/combat/player/FPSPlayer.h"
#include "game/combat/player/LeanColliderDamage.h"
#include "game/combat/vehicles/qm_Turret.h"

void TurretBullet::Reflect(ClassBuilder<TurretBullet>& c) {
    c.Field("ExplosionPrefab", &TurretBullet::ExplosionPrefab);
    c.Field("speed", &TurretBullet::speed);
    c.Field("parent", &TurretBullet::parent);
    c.Field("Seconds", &TurretBullet::Seconds);
    c.Field("Damage", &TurretBullet::Damage);
    c.Field("IgnoreCollision", &TurretBullet::IgnoreCollision);
    c.Field("PlayerLayer", &TurretBullet::PlayerLayer);
    c.Op("Off", &TurretBullet::Off);
}

namespace {
constexpr float kEffectLife = 3;     // seconds an impact effect stays
constexpr float kLongestFlight = 10; // a bullet that meets nothing goes back to the pool after this
} // namespace

void TurretBullet::Awake() {
    parent = GetComponentInParent<qm_Turret>();
    if (auto* source = GetComponent<AudioSource>(); source && source->clip) Seconds = source->clip->length();
}

void TurretBullet::OnEnable() {
    // Taken from the pool again: visible, and able to hit once more.
    spent_ = false;
    flown_ = 0;
    tracking_ = false;
    if (transform()->childCount() > 0) transform()->GetChild(0)->gameObject()->SetActive(true);
}

void TurretBullet::Update() {
    Transform* t = transform();
    if (!tracking_) {
        lastPosition_ = t->position();
        tracking_ = true;
    }
    t->Translate(Vector3::forward() * (speed * Time::deltaTime()));
    flown_ += Time::deltaTime();
    if (spent_) return;
    // A bullet covers more than its own size in a frame: what it passed through since the last
    // frame counts as touched, whoever moved it.
    RaycastHit hit;
    if (Physics::Linecast(lastPosition_, t->position(), hit, ~IgnoreCollision, QueryTriggerInteraction::Ignore))
        Hit(hit.collider);
    lastPosition_ = t->position();
    if (!spent_ && flown_ > kLongestFlight) Off();
}

void TurretBullet::OnCollisionEnter(const Collision& collision) { Hit(collision.collider); }

void TurretBullet::OnTriggerEnter(Collider* other) { Hit(other); }

void TurretBullet::Hit(Collider* other) {
    if (spent_ || !other || other->isTrigger()) return;
    GameObject* struck = other->gameObject();
    if (IgnoreCollision & layers::Bit(struck->layer)) return;
    spent_ = true;
    if (auto* player = struck->GetComponent<FPSPlayer>())
        player->ApplyDamage(static_cast<float>(Damage), nullptr, false);
    if (auto* lean = other->GetComponent<LeanColliderDamage>()) lean->ApplyDamage(static_cast<float>(Damage));
    if (transform()->childCount() > 0) transform()->GetChild(0)->gameObject()->SetActive(false);
    if (ExplosionPrefab)
        Object::Destroy(Object::Instantiate(ExplosionPrefab, transform()->position(), Quaternion::identity()),
                        kEffectLife);
    if (auto* source = GetComponent<AudioSource>()) source->Play();
    Invoke("Off", Seconds);
}

void TurretBullet::Off() { gameObject()->SetActive(false); }
