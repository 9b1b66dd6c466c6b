// The air-strike jet: flies straight to its destination and launches one homing missile at every
// enemy vehicle and every active enemy soldier.
#pragma once

#include "engine/core/Core.h"
#include "engine/math/Math.h"

#include <vector>

class InGameGUI;

class air_strike_movement : public Behaviour {
    HARROW_CLASS(air_strike_movement, Behaviour)
public:
    bool can_move = false;
    Ref<GameObject> MyDestPos;       // the destination marker, given by the consumables controller
    Ref<GameObject> MissileToThrow;  // template carrying MissileMovement and an audio source
    Ref<GameObject> MissileSpawnPos; // the launch point on the jet
    Vector3 DestPos;                 // the destination, taken when the jet starts
    bool ThrowMissilesCalled = false;

    static constexpr float kSpeed = 40;       // units per second
    static constexpr float kLifeTime = 10;    // seconds with a player to strike for
    static constexpr float kIdleLifeTime = 8; // seconds without a destination or a player

    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void DistroyIt();
    Routine ThrowMissilesOnEnemies();

    // What a strike aims at, in launch order: every vehicle, then every active enemy soldier.
    static std::vector<GameObject*> StrikeTargets();

    static void Reflect(ClassBuilder<air_strike_movement>& c);

private:
    Ref<InGameGUI> gui_; // the HUD whose strike button this jet holds down
};
