// The touch look.
#include "game/combat/camera/SmoothMouseLook.h"

#include "engine/input/Input.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/render/Camera.h"
#include "game/combat/camera/CameraControl.h"
#include "game/combat/player/FPSPlayer.h"
#include "game/combat/player/InputControl.h"
#include "game/mission/match/GameManager.h"
#include "game/mission/start/game_starter.h"
#include "game/frontend/startup/PrefKeys.h"

namespace {

// Turns look input into the rotation of the object that carries this component. Start finds the
// input through the player object of the camera and takes the parent's heading as the base; Update
// adds each frame's input to yaw and pitch, limits them, adds the recoil and eases the object
// towards the result. ResetView replaces the angles and the base from outside and may come before
// Start, which then leaves that base alone. While the tutorial preference is missing, look input
// also drives the tutorial steps.
void SwitchAll(const std::vector<Ref<GameObject>>& objects, bool on) {
    for (const Ref<GameObject>& o : objects)
        if (o) o->SetActive(on);
}

// Back into [-360, 360] after a turn past a full circle.
float WrapAngle(float angle) {
    // Takes off one full turn: 370 becomes 10 and -370 becomes -10, while 360 itself stays. After
    // a larger jump the caller's clamp sets the bound.
    if (angle < -360) angle += 360;
    if (angle > 360) angle -= 360;
    return angle;
}

} // namespace

void SmoothMouseLook::Reflect(ClassBuilder<SmoothMouseLook>& c) {
    c.Field("ThingsToOnAfterMoveTut", &SmoothMouseLook::ThingsToOnAfterMoveTut);
    c.Field("ThingsToOffAfterMoveTut", &SmoothMouseLook::ThingsToOffAfterMoveTut);
    c.Field("ThingsToOnAfterGunnerTut", &SmoothMouseLook::ThingsToOnAfterGunnerTut);
    c.Field("ThingsToOffAfterGunnerTut", &SmoothMouseLook::ThingsToOffAfterGunnerTut);
    c.Field("sensitivity", &SmoothMouseLook::sensitivity);
    c.Field("minimumX", &SmoothMouseLook::minimumX);
    c.Field("maximumX", &SmoothMouseLook::maximumX);
    c.Field("minimumY", &SmoothMouseLook::minimumY);
    c.Field("maximumY", &SmoothMouseLook::maximumY);
    c.Field("smoothSpeed", &SmoothMouseLook::smoothSpeed);
    c.Field("invertVerticalLook", &SmoothMouseLook::invertVerticalLook);
    c.Field("Hand", &SmoothMouseLook::Hand);
    c.Field("ThingsToOnAfterMoveTutSniper", &SmoothMouseLook::ThingsToOnAfterMoveTutSniper);
    c.Field("CanAutolock", &SmoothMouseLook::CanAutolock);
    c.Field("StarterScript", &SmoothMouseLook::StarterScript);
}

void SmoothMouseLook::Start() {
    myTransform = transform();
    sensitivity = 2 * GameManager::SensitivityNew;

    // The player object is the one the main camera follows; a rig without a main camera (a test
    // rig, or the free camera on) asks its own camera below it.
    CameraControl* camera = nullptr;
    if (Camera* main = Camera::main()) camera = main->GetComponent<CameraControl>();
    if (!camera) camera = GetComponentInChildren<CameraControl>();
    if (camera && camera->playerObj) playerObj = camera->playerObj;
    if (playerObj) {
        // A component that was assigned beforehand is kept.
        if (!InputComponent) InputComponent = playerObj->GetComponent<InputControl>();
        if (!FPSPlayerComponent) FPSPlayerComponent = playerObj->GetComponent<FPSPlayer>();
    }
    // Keeps physics from turning the body, since the rotation is written here.
    if (Rigidbody* body = GetComponent<Rigidbody>()) body->freezeRotation = true;

    // A post placement made while the level was set up, before this start, already gave the view
    // its yaw and a base of no rotation; taking the parent's heading as well would turn it twice.
    if (!placedBeforeStart_) {
        // The parent's roll is left out: angles of 10, 90, 5 give a base of 10, 90, 0. No parent
        // counts as no rotation.
        Vector3 parent = transform()->parent() ? transform()->parent()->eulerAngles() : Vector3(0, 0, 0);
        originalRotation = Quaternion::Euler(parent.x, parent.y, 0);
    }
    started_ = true;
    sensitivityAmt = sensitivity;
    Cursor::setVisible(true);
}

void SmoothMouseLook::Update() {
    float timeScale = Time::timeScale();
    // Nothing turns while the game is paused. The return also protects the division by timeScale
    // further down.
    if (timeScale <= 0 || Time::smoothDeltaTime() <= 0) {
        Cursor::setLockState(CursorLockMode::None);
        Cursor::setVisible(true);
        return;
    }
    Cursor::setLockState(CursorLockMode::None);
    Cursor::setVisible(true);

    bool gunner = StarterScript && StarterScript->IsGunner;
    // The gunner factor wins over the sniper's. With a shared factor of 2 the speeds are 3 for the
    // gunner, 1.5 for the sniper and 4 otherwise.
    sensitivityAmt = GameManager::SensitivityNew * (gunner ? 1.5f : (game_starter::IsSniperOn ? 0.75f : 2.0f));

    // Kept before the input is added, so that horizontalDelta can measure this update's turn.
    float oldYaw = rotationX;

    float lookX = InputComponent ? InputComponent->lookX : 0;
    float lookY = InputComponent ? InputComponent->lookY : 0;
    bool looking = lookX != 0 || lookY != 0;
    if (looking && !PlayerPrefs::HasKey(prefkeys::kCombinedGameplayTut)) TutorialStep();

    // Slow motion slows the look as well: at half time scale the same input turns half as far.
    float turn = sensitivityAmt * timeScale;
    if (!dzAiming) {
        rotationX += lookX * turn;
        rotationY += invertVerticalLook ? -lookY * turn : lookY * turn;
    }

    // Input on a single axis leaves the flag as it was.
    if (lookX != 0 && lookY != 0)
        PayAnimCallOnce = true;
    else if (lookX == 0 && lookY == 0)
        PayAnimCallOnce = false;
    if (game_starter::IsSniperOn) CanCalledOnce = true;

    // No look input: the view keeps the rotation it has, even part way through a smoothed turn, and
    // has turned by nothing this update.
    if (!looking) {
        horizontalDelta = 0;
        return;
    }

    // A look against the limit takes up the recoil at once, so the view cannot creep past it.
    if (maximumY - lookY * turn < recoilY) {
        rotationY += recoilY;
        recoilY = 0;
    }
    if (maximumX - lookX * turn < recoilX) {
        rotationX += recoilX;
        recoilX = 0;
    }

    rotationX = Mathf::Clamp(WrapAngle(rotationX), minimumX, maximumX);
    // The limits move against the recoil so that the sum stays in range: with a recoil of 5 and
    // limits of -85 and 85, rotationY may run from -90 to 80.
    rotationY = Mathf::Clamp(WrapAngle(rotationY), minimumY - recoilY, maximumY - recoilY);
    inputY = rotationY + recoilY;

    xQuaternion = Quaternion::AngleAxis(rotationX + recoilX, Vector3::up());
    yQuaternion = Quaternion::AngleAxis(rotationY + recoilY, -Vector3::right());
    // Measured the short way round, so a wrap does not show as a huge turn: from 355 to 5 is 10,
    // not -350.
    horizontalDelta = Mathf::DeltaAngle(oldYaw, rotationX);

    // The angles above stay current in third person, but the object's own rotation is left alone.
    if (thirdPerson) return;

    // Base first, then yaw, then pitch, so the pitch tilts about the axis already turned by the
    // yaw.
    Quaternion target = originalRotation * xQuaternion * yQuaternion;
    if (Time::time() < playerMovedTime + 0.1f) {
        myTransform->SetRotation(target);
    } else {
        // Dividing by timeScale makes the easing follow real time. With smoothSpeed 0.35 the share
        // is 0.35 at 60 frames a second and 0.7 at 30.
        float t = smoothSpeed * Time::smoothDeltaTime() * 60.0f / timeScale;
        myTransform->SetRotation(Quaternion::Slerp(myTransform->rotation(), target, t));
    }
    // Easing between two rotations can bring in some roll; it is removed here to keep the horizon
    // level.
    Vector3 e = myTransform->eulerAngles();
    myTransform->SetRotation(Quaternion::Euler(e.x, e.y, 0));
}

// The else chain allows one step per call. The first look completes the assault step at any post;
// the gunner and sniper steps wait for a later look at their post.
void SmoothMouseLook::TutorialStep() {
    game_starter* controller = FPSPlayerComponent ? FPSPlayerComponent->StarterScript.get() : nullptr;
    if (!IsDOneForAssault) {
        IsDOneForAssault = true;
        if (controller) controller->MakeEnemiesTtackAfrrAssaultTut();
        SwitchAll(ThingsToOffAfterMoveTut, false);
        SwitchAll(ThingsToOnAfterMoveTut, true);
    } else if (!IsDoneForGunner && controller && controller->IsGunner) {
        IsDoneForGunner = true;
        controller->AllowEnemies();
        SwitchAll(ThingsToOffAfterGunnerTut, false);
        SwitchAll(ThingsToOnAfterGunnerTut, true);
    } else if (!IsDoneForSniper && game_starter::IsSniperOn) {
        IsDoneForSniper = true;
        if (StarterScript) StarterScript->CanCheckEnemyReaching = true;
        if (controller) controller->AllowEnemies();
    }
}

// Changes the stored values and not the object's rotation, so a caller who wants the view turned
// at once does that itself. With the base at identity, yaw is a world heading.
void SmoothMouseLook::ResetView(float yaw, float pitch) {
    rotationX = yaw;
    rotationY = pitch;
    horizontalDelta = 0;
    recoilX = recoilY = 0;
    xQuaternion = yQuaternion = originalRotation = Quaternion::identity();
    if (!started_) placedBeforeStart_ = true;
}
