// A small player rig for the aiming, sway and pivot tests: the player object, the camera rig with
// the main camera, the weapons object with its pivot and one weapon. The other player components
// are present but switched off, so a test sets their fields by hand.
#pragma once

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/render/Camera.h"
#include "game/combat/camera/CamAndWeapAnims.h"
#include "game/combat/camera/CameraControl.h"
#include "game/combat/camera/SmoothMouseLook.h"
#include "game/combat/player/FPSPlayer.h"
#include "game/combat/player/FPSRigidBodyWalker.h"
#include "game/combat/player/InputControl.h"
#include "game/combat/player/Ironsights.h"
#include "game/combat/weapons/GunSway.h"
#include "game/combat/weapons/PlayerWeapons.h"
#include "game/combat/weapons/WeaponBehavior.h"
#include "game/combat/weapons/WeaponPivot.h"
#include "tests/engine/CoreTestSupport.h"

namespace aimtest {

// Builds two separate object trees, the player's body and a camera rig carrying the weapons, and
// wires their components together by hand. The sway, pivot, sights and camera animation components
// stay enabled and run as frames are stepped, while the player, walker, input, look, camera
// control, inventory and weapon are switched off and serve as plain fields for a test to set. The
// two animator controllers only declare parameters over a single state, so setting a parameter
// leads to no other state. A derived fixture has to run this set-up before it touches any of the
// pointers.
inline std::shared_ptr<AnimatorController> BobController() {
    auto c = std::make_shared<AnimatorController>();
    for (const char* p : {"Idle", "Walking", "Sprinting"}) c->AddParameter(p, AnimatorControllerParameterType::Bool);
    c->AddState("Idle");
    return c;
}

// These are triggers, where the camera's parameters are bools that hold their value. With one
// state and no transitions, firing either one moves to no other pose.
inline std::shared_ptr<AnimatorController> PivotController() {
    auto c = std::make_shared<AnimatorController>();
    for (const char* p : {"WeaponJump", "WeaponLand"}) c->AddParameter(p, AnimatorControllerParameterType::Trigger);
    c->AddState("Rest");
    return c;
}

class AimRig : public coretest::CoreTest {
protected:
    GameObject* body = nullptr;
    FPSPlayer* player = nullptr;
    FPSRigidBodyWalker* walker = nullptr;
    InputControl* input = nullptr;
    Ironsights* sights = nullptr;
    // Root of the camera tree: the main camera hangs under it, then the weapons, the pivot, the
    // models and the gun, so turning the rig turns them all. The body is not its parent, so moving
    // the body leaves the rig where it is.
    GameObject* rig = nullptr;
    SmoothMouseLook* look = nullptr;
    CamAndWeapAnims* anims = nullptr;
    Animator* camAnimator = nullptr;
    GameObject* mainCamObj = nullptr;
    Camera* cam = nullptr;
    CameraControl* control = nullptr;
    Camera* weapCam = nullptr;
    GameObject* weapons = nullptr;
    PlayerWeapons* inventory = nullptr;
    GunSway* sway = nullptr;
    GameObject* pivotObj = nullptr;
    WeaponPivot* pivot = nullptr;
    Animator* pivotAnimator = nullptr;
    GameObject* models = nullptr;
    GameObject* gunObj = nullptr;
    WeaponBehavior* weapon = nullptr;

    // The component is disabled only once AddComponent has returned, on an active object, so this
    // doesn't hold back anything that adding it sets off. It returns its argument so that creation
    // and switching off fit in one assignment.
    template <typename T> static T* Off(T* b) {
        b->enabled = false;
        return b;
    }

    void SetUp() override {
        CoreTest::SetUp();
        body = GameObject::Create("FpsPlayer");
        body->tag = "Player";
        player = Off(body->AddComponent<FPSPlayer>());
        walker = Off(body->AddComponent<FPSRigidBodyWalker>());
        input = Off(body->AddComponent<InputControl>());

        rig = GameObject::Create("CameraRig");
        rig->transform()->SetPosition(Vector3(0, 1, 0));
        look = Off(rig->AddComponent<SmoothMouseLook>());
        anims = rig->AddComponent<CamAndWeapAnims>();
        camAnimator = rig->AddComponent<Animator>();
        camAnimator->runtimeAnimatorController = BobController();

        mainCamObj = GameObject::Create("Main Camera");
        mainCamObj->tag = "MainCamera";
        // Passing false keeps the local position, so the new camera lands on the rig at (0, 1, 0)
        // instead of staying at the world origin. The other parent links here work the same way.
        mainCamObj->transform()->SetParent(rig->transform(), false);
        cam = mainCamObj->AddComponent<Camera>();
        cam->fieldOfView = 75;
        control = Off(mainCamObj->AddComponent<CameraControl>());
        control->playerObj = body;

        GameObject* weapCamObj = GameObject::Create("WeaponCamera");
        weapCamObj->transform()->SetParent(mainCamObj->transform(), false);
        weapCam = weapCamObj->AddComponent<Camera>();
        weapCam->depth = 1;

        weapons = GameObject::Create("Weapons");
        weapons->transform()->SetParent(mainCamObj->transform(), false);
        inventory = Off(weapons->AddComponent<PlayerWeapons>());
        sway = weapons->AddComponent<GunSway>();

        pivotObj = GameObject::Create("WeaponPivot");
        pivotObj->transform()->SetParent(weapons->transform(), false);
        // Right, down and forward of the camera. With the rig at height 1 and nothing turned, the
        // pivot starts at (0.2, 0.78, 0.4) in the world, and the models and gun, having no offset
        // of their own, start there too.
        pivotObj->transform()->SetLocalPosition(Vector3(0.2f, -0.22f, 0.4f));
        pivotAnimator = pivotObj->AddComponent<Animator>();
        pivotAnimator->runtimeAnimatorController = PivotController();
        pivot = pivotObj->AddComponent<WeaponPivot>();
        pivot->pivot = pivotObj->transform();
        models = GameObject::Create("WeaponModels");
        models->transform()->SetParent(pivotObj->transform(), false);
        gunObj = GameObject::Create("Rifle");
        gunObj->transform()->SetParent(models->transform(), false);
        weapon = Off(gunObj->AddComponent<WeaponBehavior>());

        // Added last because its links point at objects from both trees. They are all filled in
        // before any frame is stepped, so its first update finds them set.
        sights = body->AddComponent<Ironsights>();
        sights->playerObj = body;
        sights->weaponObj = weapons;
        sights->CameraObj = rig;
        // Takes the Camera component, while CameraObj above takes the rig's object and not the
        // main camera's.
        sights->WeapCameraObj = weapCam;
        sights->pivot = pivotObj->transform();
        sights->gun = gunObj->transform();
        sights->gunObj = gunObj;
        sights->WeaponBehaviorComponent = weapon;

        // The sights, the inventory and the player each hold their own link to the weapon, so a
        // test that swaps weapons has to change all three.
        inventory->CurrentWeaponBehaviorComponent = weapon;
        player->WeaponBehaviorComponent = weapon;
        player->hitPoints = 100;
        // A time before the clock starts makes the last look movement old: at time 0.5 it is 10.5
        // seconds ago. The weapon switch and the last shot below are dated the same way, so none
        // of them counts as recent when a test begins.
        look->playerMovedTime = -10;
        look->sensitivity = 4;
        walker->grounded = true;
        // Starts the camera height at its standing value; the walker is switched off, so it won't
        // bring it there itself.
        walker->midPos = walker->standingCamHeight;
        walker->canRun = false;
        inventory->switchTime = -10;
        weapon->shootStartTime = -10;
    }

    // Steps frames at 60 per second.
    static void Run(float seconds) { Frames(static_cast<int>(seconds * 60.0f + 0.5f)); }
};

} // namespace aimtest
