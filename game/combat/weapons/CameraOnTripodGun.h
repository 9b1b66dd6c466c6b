// The bunker's machine gun at the gunner post: while the player holds the post with the machine gun,
// the gun's head and cradle turn with the view, the view sits behind the gun's sights, the muzzle
// flashes and the gun kicks at each shot, and the hand-held copy of the gun is not drawn. The shots
// are still the player's weapon's, from the camera; this only places what is seen. Its name puts it
// just after CameraControl in each frame (same order, then by name): see Update.
#pragma once

#include "engine/core/Core.h"

class CameraControl;
class FPSPlayer;
class PlayerWeapons;
class Renderer;
class WeaponBehavior;
class game_starter;

class CameraOnTripodGun : public Behaviour {
    HARROW_CLASS(CameraOnTripodGun, Behaviour)
public:
    int MountedWeaponNumber = 7; // the player's weapon this gun stands for
    float traverseLimit = 75;    // degrees either side of the bunker's heading
    float elevationLimit = 40, depressionLimit = 25;
    // Where the gunner's eye sits, in the cradle's space: above and behind the sights.
    Vector3 eyeOffset = Vector3(0, 0.36f, -0.95f);
    float reach = 1.6f;      // the body further than this from the head (level) has left the gun
    float restSpeed = 120;   // degrees per second back to rest once left
    float flashTime = 0.05f; // how long a shot's flash shows
    float kickBack = 0.03f;  // the gun's jump back at a shot
    float kickPitch = 1.5f;  // and up, degrees
    float kickReturn = 14;   // per second

    Ref<Transform> head, cradle, weapon;
    Ref<Renderer> flash;
    Ref<game_starter> starter;
    Ref<PlayerWeapons> weapons;
    Ref<CameraControl> view;
    Ref<FPSPlayer> player;

    bool mounted = false; // the player fires this gun now
    float kick = 0;       // 1 at a shot, back to 0
    float flashLeft = 0;

    void Awake() override;
    void Update() override;
    void LateUpdate() override;
    void OnDisable() override;

    // The player's current weapon when it is the one this gun stands for and the player is at the
    // gun, in first person and alive; else null.
    WeaponBehavior* Gunner() const;
    // The held weapon's own tracer offset, put back when the player leaves the gun.
    Vector3 heldTracerOffset() const { return heldTracerOffset_; }

    static void Reflect(ClassBuilder<CameraOnTripodGun>& c);

private:
    void FindPlayer();
    void Mount(WeaponBehavior* held);
    void Dismount();
    void Aim(const Transform& camera);
    void ReturnToRest();

    Ref<WeaponBehavior> held_;
    float lastShot_ = 0;
    bool heldSpawnsShells_ = false;
    Vector3 heldTracerOffset_;
    Vector3 weaponRestPos_;
    Quaternion weaponRestRot_;
};
