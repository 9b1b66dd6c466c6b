// The soldier the third-person view shows in the player's place: it stands at the feet of the
// player's physics body, turns to the view's heading (not while the view orbits an idle player),
// and plays the soldier's animations from what the walker and the weapon do (a reload too; a
// thrown weapon's lob comes from the weapon's own "Throw"), and flinches when the player is hurt. It
// draws only while the view is in third person; the first-person view keeps its arms and weapon.
#pragma once

#include "engine/core/Core.h"

#include <vector>

class Animator;
class CameraControl;
class FPSPlayer;
class FPSRigidBodyWalker;
class HitFlinch;
class Renderer;

class ThirdPersonBody : public Behaviour {
    HARROW_CLASS(ThirdPersonBody, Behaviour)
public:
    // The animator's "AnimState" values.
    enum State { Idle = 0, Walk = 1, Run = 2, Aim = 3, Crouch = 4, CrouchWalk = 5, Prone = 6, Reload = 7 };

    Ref<GameObject> playerObj; // the player's physics body
    float turnSpeed = 10;      // share of the heading's difference made up per second

    void Start() override;
    void LateUpdate() override;

    bool Shown() const { return shown_; }
    int CurrentState() const { return state_; }

    static void Reflect(ClassBuilder<ThirdPersonBody>& c);

private:
    void Show(bool on);
    int StateNow() const;

    Ref<FPSPlayer> player_;
    Ref<FPSRigidBodyWalker> walker_;
    Ref<CameraControl> view_;
    Ref<Animator> animator_;
    Ref<HitFlinch> flinch_;
    std::vector<Ref<Renderer>> parts_;
    bool shown_ = true;
    int state_ = -1;
    double lastShot_ = 0;
    float lastHitPoints_ = 0;
    bool placed_ = false;
};
