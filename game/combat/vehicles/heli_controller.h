// A helicopter's (or humvee's) behaviour at its attack point: faces the player, switches its gun
// and effects on when it arrives, and its own ways to be destroyed.
#pragma once

#include "engine/core/Core.h"

#include <vector>

class heli_controller : public Behaviour {
    HARROW_CLASS(heli_controller, Behaviour)
public:
    // direct_attack makes the helicopter gun fire rockets.
    enum class Ai_type : int { follow_attack = 0, direct_attack = 1 };

    Ref<Transform> PlayerDetectArea; // not used
    bool PlayerDetect = false;       // not used
    float DetectAreaRadius = 0;      // not used
    int whatisPlayerLayer = 0;       // not used
    float timer = 0.5f;              // not used
    Ai_type _AI = Ai_type::follow_attack;
    bool can_move = false; // not used
    Ref<Transform> direct_heli_start_pos, direct_heli_end_pos, follow_heli_start_pos, follow_heli_end_pos;
    Vector3 temp_heli_end_points;                                                 // own position when enabled
    bool use_random_speed = false;                                                // not used
    Ref<Transform> player;                                                        // the object tagged "Player"
    bool is_player_moved = false;                                                 // not used
    float dir_follow = 0;                                                         // not used
    Ref<GameObject> Destroyed_Heli_Prefab;                                        // wreck of damage_is
    bool can_shoot = false, flying = false, follow = false, start_moving = false; // not used
    int frame_counter = 0;                                                        // not used
    bool need_rotation = false;                                                   // not used
    bool is_destroyed = false;                                                    // removed by explode or damage_is
    int speed = 20;                                                               // not used
    int total_health = 0;                                                         // health of damage_is
    float turnSpeed = 15;                                                         // factor of RotateTowardPlayer
    Quaternion rotGoal = Quaternion::identity();
    Vector3 direction;
    Vector3 temp_target;                  // end point at the helicopter's height; not used
    Ref<GameObject> weapon;               // the gun object carrying hi_qm_Turret
    Ref<GameObject> air_strike_explosion; // explosion of damage_is
    float dis = 0;                        // not used
    int layerMask = 2048;                 // not used
    float x_distance_from_player = 0, y_distance_from_player = 0, z_distance_from_player = 0; // not used
    int counter1 = 0;                                                                         // not used
    Vector3 spawnPos;                                                                         // not used
    float spawnDistance = 1;                                                                  // not used
    bool returning = false;                                                                   // not used
    std::vector<Ref<GameObject>> MyParticals;                                                 // switched on at arrival

    void OnEnable() override;
    void Start() override;
    void Update() override;

    // Arrival at the attack point: arms the gun.
    void on_fps_main();
    void explode();
    void damage_is(int damage_amount);
    void RotateTowardPlayer();

    static void Reflect(ClassBuilder<heli_controller>& c);
};
