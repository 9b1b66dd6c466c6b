// The helicopter at work: it faces the player, arms at its attack point, and goes when destroyed.
#include "game/combat/vehicles/heli_controller.h"

#include "game/combat/vehicles/VehicleWreck.h"
#include "game/combat/vehicles/guns/hi_qm_Turret.h"

#include <algorithm>

// Holds a helicopter's state from arrival to destruction: it finds the player, keeps a level
// target point, hands the player to its gun and takes damage. OnEnable records where it stands,
// Start finds the player, and Update refreshes the target point and the facing. on_fps_main arms
// the weapon and belongs after Start, since it passes on the player found there. Both ways of
// going, explode and damage_is, share is_destroyed, so only the first one takes effect.
void heli_controller::Reflect(ClassBuilder<heli_controller>& c) {
    c.Field("PlayerDetectArea", &heli_controller::PlayerDetectArea);
    c.Field("PlayerDetect", &heli_controller::PlayerDetect);
    c.Field("DetectAreaRadius", &heli_controller::DetectAreaRadius);
    c.Field("whatisPlayerLayer", &heli_controller::whatisPlayerLayer);
    c.Field("timer", &heli_controller::timer);
    c.Field("_AI", &heli_controller::_AI);
    c.Field("can_move", &heli_controller::can_move);
    c.Field("direct_heli_start_pos", &heli_controller::direct_heli_start_pos);
    c.Field("direct_heli_end_pos", &heli_controller::direct_heli_end_pos);
    c.Field("follow_heli_start_pos", &heli_controller::follow_heli_start_pos);
    c.Field("follow_heli_end_pos", &heli_controller::follow_heli_end_pos);
    c.Field("temp_heli_end_points", &heli_controller::temp_heli_end_points);
    c.Field("use_random_speed", &heli_controller::use_random_speed);
    c.Field("player", &heli_controller::player);
    c.Field("is_player_moved", &heli_controller::is_player_moved);
    c.Field("dir_follow", &heli_controller::dir_follow);
    c.Field("Destroyed_Heli_Prefab", &heli_controller::Destroyed_Heli_Prefab);
    c.Field("can_shoot", &heli_controller::can_shoot);
    c.Field("flying", &heli_controller::flying);
    c.Field("follow", &heli_controller::follow);
    c.Field("start_moving", &heli_controller::start_moving);
    c.Field("frame_counter", &heli_controller::frame_counter);
    c.Field("need_rotation", &heli_controller::need_rotation);
    c.Field("is_destroyed", &heli_controller::is_destroyed);
    c.Field("speed", &heli_controller::speed);
    c.Field("total_health", &heli_controller::total_health);
    c.Field("turnSpeed", &heli_controller::turnSpeed);
    c.Field("rotGoal", &heli_controller::rotGoal);
    c.Field("direction", &heli_controller::direction);
    c.Field("temp_target", &heli_controller::temp_target);
    c.Field("weapon", &heli_controller::weapon);
    c.Field("air_strike_explosion", &heli_controller::air_strike_explosion);
    c.Field("dis", &heli_controller::dis);
    c.Field("layerMask", &heli_controller::layerMask);
    c.Field("x_distance_from_player", &heli_controller::x_distance_from_player);
    c.Field("y_distance_from_player", &heli_controller::y_distance_from_player);
    c.Field("z_distance_from_player", &heli_controller::z_distance_from_player);
    c.Field("counter1", &heli_controller::counter1);
    c.Field("spawnPos", &heli_controller::spawnPos);
    c.Field("spawnDistance", &heli_controller::spawnDistance);
    c.Field("returning", &heli_controller::returning);
    c.Field("MyParticals", &heli_controller::MyParticals);
    c.Op("on_fps_main", &heli_controller::on_fps_main);
    c.Op("explode", &heli_controller::explode);
    c.Op("damage_is", &heli_controller::damage_is);
    c.Op("RotateTowardPlayer", &heli_controller::RotateTowardPlayer);
}

// Only the pair of points for the current attack type is reset; the other pair keeps its values.
// The start point refers to the helicopter's own transform and so moves with it, while
// temp_heli_end_points is a copy of the position at this moment.
void heli_controller::OnEnable() {
    if (_AI == Ai_type::direct_attack) {
        direct_heli_start_pos = transform();
        direct_heli_end_pos = nullptr;
    } else {
        follow_heli_start_pos = transform();
        follow_heli_end_pos = nullptr;
    }
    temp_heli_end_points = transform()->position();
}

void heli_controller::Start() {
    // With no tagged object player stays null, and the methods that turn toward him then leave the
    // rotation alone.
    if (GameObject* p = GameObject::FindWithTag("Player")) player = p->transform();
}

void heli_controller::Update() {
    const Vector3 here = transform()->position();
    // The stored point is lifted or lowered to the current height: (10, 40, 5) seen from a height
    // of 60 becomes (10, 60, 5).
    temp_target = Vector3(temp_heli_end_points.x, here.y, temp_heli_end_points.z);
    // This turn is immediate and includes pitch. Other attack types are not turned here;
    // RotateTowardPlayer offers a gradual turn on request.
    if (_AI == Ai_type::follow_attack && player) transform()->LookAt(player->position());
}

void heli_controller::on_fps_main() {
    for (const Ref<GameObject>& effect : MyParticals)
        if (effect) effect->SetActive(true);
    if (!weapon) return;
    // The target is set before the weapon is switched on, so the gun can already aim on its first
    // update.
    if (auto* gun = weapon->GetComponent<hi_qm_Turret>())
        gun->Target = player;
    else
        Log::Warning("heli_controller: the gun '", weapon->name, "' of '", gameObject()->name,
                     "' has no hi_qm_Turret to aim.");
    // Reached even after the warning: a weapon without hi_qm_Turret still appears, but gets no
    // target from here.
    weapon->SetActive(true);
}

// Removes the helicopter with neither wreck nor explosion; those belong to damage_is.
void heli_controller::explode() {
    if (is_destroyed) return;
    is_destroyed = true;
    Object::Destroy(gameObject());
}

void heli_controller::damage_is(int damage_amount) {
    if (is_destroyed) return;
    total_health -= damage_amount;
    // Exactly zero still flies: from 100, two hits of 50 leave 0, and a further hit of 1 brings it
    // down.
    if (total_health >= 0) return;
    // The object can still receive calls until its destruction takes effect, so the flag keeps a
    // second hit in the same frame from spawning another wreck.
    is_destroyed = true;
    // Done before the wreck is created, because that appears at the very spot this body still
    // occupies.
    vehicle_wreck::StopBeingSolid(gameObject());
    const Vector3 at = transform()->position();
    if (air_strike_explosion) Object::Instantiate(air_strike_explosion.get(), at, Quaternion::identity());
    // The wreck takes over the helicopter's rotation so that it continues its pose, while the
    // explosion above is spawned unrotated.
    if (Destroyed_Heli_Prefab) Object::Instantiate(Destroyed_Heli_Prefab.get(), at, transform()->rotation());
    Object::Destroy(gameObject());
}

// Each call covers a fixed share of the remaining angle, with no frame time involved, so the pace
// depends on how often it is called. With turnSpeed 0.1 and 90 degrees to go, the first call turns
// 9 degrees and the next 8.1.
void heli_controller::RotateTowardPlayer() {
    if (!player) return;
    const Vector3 to = player->position() - transform()->position();
    // Standing on the player there is no way to face: keep the current rotation.
    if (to.magnitude() <= 1e-5f) {
        // The zero vector marks that there is no direction; rotGoal keeps its last value.
        direction = Vector3::zero();
        return;
    }
    direction = to.normalized();
    rotGoal = Quaternion::LookRotation(direction);
    // Capping the share at 1 means a large turnSpeed faces the player in one call and does not ask
    // for more than the full turn.
    transform()->SetRotation(Quaternion::Slerp(transform()->rotation(), rotGoal, std::min(turnSpeed, 1.0f)));
}
