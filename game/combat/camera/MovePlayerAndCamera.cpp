// The view placement at the posts, the teleport and the free-camera tools.
#include "game/combat/camera/MovePlayerAndCamera.h"

#include "engine/input/Input.h"
#include "engine/physics/Colliders.h"
#include "engine/render/Camera.h"
#include "game/combat/camera/CameraControl.h"
#include "game/combat/camera/SmoothMouseLook.h"
#include "game/combat/player/FPSPlayer.h"
#include "game/combat/player/FPSRigidBodyWalker.h"
#include "game/combat/player/Ironsights.h"
#include "game/combat/weapons/PlayerWeapons.h"
#include "game/combat/weapons/WeaponBehavior.h"

// Moves the player, the view rig, the weapons object and the body together to a given place, turns
// the view at a post, and swaps the playing rig for a free scene camera and back. The placement
// and switching methods first call FindRig, which refreshes the shared object and component
// fields; the smaller toggles work with what it last stored. Update maps three keys to the same
// methods that are registered here. SwitchCamera flips one state, so two calls in a row return to
// play, and it must reactivate the player before MovePlayer will accept a move.
void MovePlayerAndCamera::Reflect(ClassBuilder<MovePlayerAndCamera>& c) {
    c.Field("CinemaCameraObj", &MovePlayerAndCamera::CinemaCameraObj);
    c.Field("movePos", &MovePlayerAndCamera::movePos);
    c.Field("moveCamPitch", &MovePlayerAndCamera::moveCamPitch);
    c.Field("moveCamYaw", &MovePlayerAndCamera::moveCamYaw);
    c.Field("PlayerCharacterObj", &MovePlayerAndCamera::PlayerCharacterObj);
    c.Field("SeelctedString", &MovePlayerAndCamera::SeelctedString);
    c.Field("SelectedGunner", &MovePlayerAndCamera::SelectedGunner);
    c.Field("SelectedSniper", &MovePlayerAndCamera::SelectedSniper);
    c.Field("GunnerPointView", &MovePlayerAndCamera::GunnerPointView);
    c.Field("SniperPointView", &MovePlayerAndCamera::SniperPointView);
    c.Op("DUmmy", &MovePlayerAndCamera::DUmmy);
    c.Op("ToggleCinemaCamera", &MovePlayerAndCamera::ToggleCinemaCamera);
    c.Op("ReleaseMainCamera", &MovePlayerAndCamera::ReleaseMainCamera);
    c.Op("ReleaseMainCameraAndMovePlayer", &MovePlayerAndCamera::ReleaseMainCameraAndMovePlayer);
    c.Op("ToggleGuiDisplay", &MovePlayerAndCamera::ToggleGuiDisplay);
    c.Op("TogglePlayerCharacterVisibility", &MovePlayerAndCamera::TogglePlayerCharacterVisibility);
    c.Op("CancelPlayerActions", &MovePlayerAndCamera::CancelPlayerActions);
}

void MovePlayerAndCamera::Awake() { FindRig(); }

// The camera control is searched for while its field is empty and then kept; the other fields are
// read again from it on each call. A missing link ends the chain early and leaves the later fields
// as they were, so callers test each one before use.
void MovePlayerAndCamera::FindRig() {
    if (!CameraControlComponent) {
        CameraControl* camera = nullptr;
        if (Camera* main = Camera::main()) camera = main->GetComponent<CameraControl>();
        // Fallback for when there is no main camera, or it carries no CameraControl: search below
        // this object.
        if (!camera) camera = GetComponentInChildren<CameraControl>(true);
        CameraControlComponent = camera;
    }
    CameraControl* camera = CameraControlComponent;
    if (!camera) return;
    MainCameraObj = camera->gameObject();
    // The rig is the camera's parent. It carries the look component, and turning it turns the
    // camera with it.
    if (Transform* rig = camera->transform()->parent()) {
        FPSCameraObj = rig->gameObject();
        MouseLookComponent = rig->GetComponent<SmoothMouseLook>();
    }
    FPSPlayerObj = camera->playerObj;
    if (!FPSPlayerObj) return;
    FPSPlayerComponent = FPSPlayerObj->GetComponent<FPSPlayer>();
    FPSWalkerComponent = FPSPlayerObj->GetComponent<FPSRigidBodyWalker>();
    IronsightsComponent = FPSPlayerObj->GetComponent<Ironsights>();
    // The weapons object is known through the player component, so this has to come before the
    // PlayerWeapons lookup.
    if (FPSPlayerComponent) FPSWeaponsObj = FPSPlayerComponent->weaponObj;
    if (FPSWeaponsObj) PlayerWeaponsComponent = FPSWeaponsObj->GetComponent<PlayerWeapons>();
}

void MovePlayerAndCamera::Start() {
    if (CinemaCameraObj) CinemaCameraObj->SetActive(false);
    FindRig();
    // Remembered once, before anything is hidden, so that ToggleGuiDisplay does not switch on a
    // crosshair that was off from the beginning.
    if (FPSPlayerComponent && !FPSPlayerComponent->crosshairEnabled) noCrosshair = true;
}

void MovePlayerAndCamera::Update() {
    if (Time::timeSinceLevelLoad() < 0.2f) return;
    // movePos marks the point under the feet, while MovePlayer expects the capsule's middle, hence
    // the lift. With a capsule 2 high and movePos at y 0, the player goes to y 1.
    if (Input::GetKeyDown(KeyCode::Insert) && movePos)
        MovePlayer(movePos->position() + Vector3::up() * HalfCapsuleHeight(), moveCamYaw, moveCamPitch);
    if (Input::GetKeyDown(KeyCode::Delete) && CinemaCameraObj) ReleaseMainCamera();
    if (Input::GetKeyDown(KeyCode::End) && movePos && CinemaCameraObj) ReleaseMainCameraAndMovePlayer();
}

float MovePlayerAndCamera::HalfCapsuleHeight() const {
    FPSRigidBodyWalker* walker = FPSWalkerComponent;
    // Without a walker or capsule the result is 1, as for a capsule 2 high.
    return walker && walker->capsule ? walker->capsule->height / 2 : 1;
}

void MovePlayerAndCamera::ResetLook(float yaw, float pitch) {
    if (MouseLookComponent) MouseLookComponent->ResetView(yaw, pitch);
}

// Turns the view and moves nothing. The yaw comes from the table of the chosen post and the pitch
// from the caller.
void MovePlayerAndCamera::MovePlayerNew(Vector3, Quaternion DummyAngle, float, float camPitch) {
    FindRig();
    const std::vector<float>& table = SeelctedString == "Gunner" ? GunnerPointView : SniperPointView;
    // With "Sniper" selected, post 2 and a table of 0, 90, 180, the yaw is 180; post 3 would fall
    // outside and take the heading of DummyAngle.
    int index = SeelctedString == "Gunner" ? SelectedGunner : SelectedSniper;
    // A post without a stored view keeps the post's own heading rather than reading past the table.
    float yaw = index >= 0 && index < int(table.size()) ? table[size_t(index)] : DummyAngle.eulerAngles().y;
    if (index < 0 || index >= int(table.size()))
        Log::Warning("MovePlayerAndCamera: no stored view for " + SeelctedString + " post " + std::to_string(index) +
                     "; the post's heading is used");
    // The rig takes the post's rotation now. ResetLook stores the yaw and pitch without turning
    // the rig, and SmoothMouseLook turns towards them at the next look input.
    if (FPSCameraObj) FPSCameraObj->transform()->SetRotation(DummyAngle);
    if (FPSWeaponsObj && FPSCameraObj) FPSWeaponsObj->transform()->SetRotation(FPSCameraObj->transform()->rotation());
    ResetLook(yaw, camPitch);
}

// The position is the capsule's middle. Player, rig, weapons and body are placed separately,
// because each is its own object here; a missing one is skipped.
void MovePlayerAndCamera::MovePlayer(Vector3 position, float camYaw, float camPitch) {
    FindRig();
    // An inactive player is not moved at all, which is why SwitchCamera activates the player
    // first.
    if (!FPSPlayerObj || !FPSPlayerObj->activeInHierarchy()) {
        Log::Info("Movend Not PlayerNotActive");
        return;
    }
    CancelPlayerActions();
    Log::Info("ChangingPos");
    float now = Time::time();
    CameraControl* camera = CameraControlComponent;
    if (camera) camera->movingTime = now;
    // For a short time after this stamp a look input sets the view directly instead of easing from
    // the old heading.
    if (MouseLookComponent) MouseLookComponent->playerMovedTime = now;
    float eye = FPSWalkerComponent ? FPSWalkerComponent->standingCamHeight : 0;
    Vector3 e = position + Vector3::up() * eye;
    // All the stored camera points take the new eye position together, so none of them still holds
    // the old place.
    if (camera) camera->tempLerpPos = camera->camPos = camera->targetPos = e;
    Transform* player = FPSPlayerObj->transform();
    player->SetPosition(position);
    Transform* rig = FPSCameraObj ? FPSCameraObj->transform() : nullptr;
    if (rig) rig->SetPosition(e);
    if (rig && FPSWeaponsObj) FPSWeaponsObj->transform()->SetPosition(rig->position());
    // The body's origin is at its feet, so the half height is taken off again: a player at y 1
    // with a capsule 2 high gets a body at y 0.
    if (PlayerCharacterObj)
        PlayerCharacterObj->transform()->SetPositionAndRotation(position - Vector3::up() * HalfCapsuleHeight(),
                                                                player->rotation());
    // A yaw of 0 means "keep the present view", and the pitch is then ignored too.
    if (camYaw == 0) return;
    // Positive pitch looks up, but a positive x angle tilts down, so the sign is turned: pitch 10
    // becomes x -10.
    if (rig) rig->SetRotation(Quaternion::Euler(-camPitch, camYaw, 0));
    if (rig && FPSWeaponsObj) FPSWeaponsObj->transform()->SetRotation(rig->rotation());
    ResetLook(camYaw, camPitch);
}

// Uses the stored components without looking them up, and handles each part separately, so a
// missing weapon does not keep the walker's state from being cleared.
void MovePlayerAndCamera::CancelPlayerActions() {
    PlayerWeapons* weapons = PlayerWeaponsComponent;
    WeaponBehavior* gun = weapons ? weapons->CurrentWeaponBehaviorComponent.get() : nullptr;
    if (gun) {
        gun->StopAllCoroutines();
        gun->CancelWeaponPull(true);
    }
    // A stopped coroutine does not run on to its end, so the grenade flags are cleared by hand,
    // after the stop.
    if (weapons) {
        weapons->StopAllCoroutines();
        weapons->pullGrenadeState = false;
        weapons->grenadeThrownState = false;
        weapons->offhandThrowActive = false;
    }
    if (FPSRigidBodyWalker* walker = FPSWalkerComponent) {
        walker->crouched = walker->crouchState = false;
        walker->prone = walker->proneState = false;
        walker->jumping = false;
        walker->landState = false;
        walker->sprintActive = false;
        walker->zoomSpeed = false;
    }
    if (FPSPlayerComponent) FPSPlayerComponent->zoomed = false;
}

void MovePlayerAndCamera::ToggleCinemaCamera() {
    if (CinemaCameraObj) ReleaseMainCamera();
}

void MovePlayerAndCamera::ReleaseMainCamera() { SwitchCamera(false); }

void MovePlayerAndCamera::ReleaseMainCameraAndMovePlayer() { SwitchCamera(true); }

// The direction depends on toggleState alone; movePlayer has an effect on the way back only.
void MovePlayerAndCamera::SwitchCamera(bool movePlayer) {
    FindRig();
    toggleState = !toggleState;
    Transform* camera = MainCameraObj ? MainCameraObj->transform() : nullptr;
    if (toggleState) {
        // Tested first, since a plain toggle would bring back a display that was already hidden.
        if (!toggleGuiState) ToggleGuiDisplay();
        if (FPSWeaponsObj) FPSWeaponsObj->SetActive(false);
        if (FPSPlayerObj) FPSPlayerObj->SetActive(false);
        if (PlayerCharacterObj) {
            playerModelToggleState = false;
            PlayerCharacterObj->SetActive(false);
        }
        if (CameraControlComponent) CameraControlComponent->enabled = false;
        // The main camera hangs below the rig, so a look left running would turn it away from the
        // scene camera's pose.
        if (MouseLookComponent) MouseLookComponent->enabled = false;
        if (CinemaCameraObj) CinemaCameraObj->SetActive(true);
        if (camera && CinemaCameraObj) {
            camera->SetPositionAndRotation(CinemaCameraObj->transform()->position(),
                                           CinemaCameraObj->transform()->rotation());
            // Drops a zoom that was active at the moment of the switch.
            if (Camera* cam = MainCameraObj->GetComponent<Camera>(); cam && IronsightsComponent)
                cam->fieldOfView = IronsightsComponent->defaultFov;
        }
        return;
    }
    if (CinemaCameraObj) CinemaCameraObj->SetActive(false);
    // The main camera was moved by itself on the way out, so it is put back onto the rig before
    // its controls run again.
    if (camera && FPSCameraObj)
        camera->SetPositionAndRotation(FPSCameraObj->transform()->position(), FPSCameraObj->transform()->rotation());
    if (CameraControlComponent) CameraControlComponent->enabled = true;
    if (MouseLookComponent) MouseLookComponent->enabled = true;
    if (FPSWeaponsObj) FPSWeaponsObj->SetActive(true);
    if (FPSPlayerObj) FPSPlayerObj->SetActive(true);
    if (PlayerCharacterObj) PlayerCharacterObj->SetActive(true);
    if (movePlayer && movePos)
        MovePlayer(movePos->position() + Vector3::up() * HalfCapsuleHeight(), moveCamYaw, moveCamPitch);
    CancelPlayerActions();
    // Shows the display again even if it was hidden before the free camera came on.
    if (toggleGuiState) ToggleGuiDisplay();
}

void MovePlayerAndCamera::ToggleGuiDisplay() {
    toggleGuiState = !toggleGuiState;
    GameObject* canvas = FPSPlayerComponent ? FPSPlayerComponent->canvasObj.get() : nullptr;
    if (canvas) canvas->SetActive(!toggleGuiState);
    if (FPSPlayerComponent && !noCrosshair) FPSPlayerComponent->crosshairEnabled = !toggleGuiState;
}

void MovePlayerAndCamera::TogglePlayerCharacterVisibility() {
    // Without a body the state stays as it is, so it does not flip for nothing.
    if (!PlayerCharacterObj) return;
    playerModelToggleState = !playerModelToggleState;
    PlayerCharacterObj->SetActive(playerModelToggleState);
}
