// A vehicle weapon that opens fire once the player comes within range and sends bullets, or in
// turns bullets and rockets, at points around him.
#pragma once

#include "engine/core/Core.h"

#include <memory>
#include <vector>

class AudioClip;
class InGameGUI;
class interactive_sound_player;

class enemy_weapon_controller : public Behaviour {
    HARROW_CLASS(enemy_weapon_controller, Behaviour)
public:
    Ref<Transform> player;                      // the object tagged "Player"
    Ref<Transform> player_pos;                  // the same: aim and distance reference
    bool heli = false;                          // a helicopter weapon: no announcer fire sound
    int counter = 0;                            // frame counter of the range check
    bool can_fire = false;                      // the player has come into range
    float next_fire_time = 0;                   // time of the last shot
    float simple_fire_rate = 0;                 // bullet interval
    float rocket_fire_rate = 0;                 // rocket interval
    bool fire_rocket_on = false;                // rocket mode
    int number_of_fire = 0;                     // shots since the last mode draw
    Ref<InGameGUI> gui_script;                  // the HUD controller
    int bullet_counter = 0;                     // bullets fired by a rocket-capable weapon
    float fire_rate = 0.04f;                    // current interval between shots, seconds
    float min_distance = 0;                     // range at which firing starts
    Ref<GameObject> bullet_prefab;              // template with enemy_bullet_mover
    std::vector<Ref<Transform>> bullet_pos;     // muzzles; each shot uses a random one
    bool has_rocket = false;                    // alternates bullets and rockets
    Ref<GameObject> rocket_prefab;              // template with enemy_bullet_mover (is_rocket)
    Ref<interactive_sound_player> sound_player; // the in-level sound player
    std::shared_ptr<AudioClip> SoundOfReached;  // kept for the scenes

    void Start() override;
    void Update() override;
    // Opens fire from now on.
    void start_firing();
    // After `limit` shots since the last draw, a coin picks bullets or rockets.
    void can_fire_change(int limit);

    static void Reflect(ClassBuilder<enemy_weapon_controller>& c);

private:
    void Shoot();
};
