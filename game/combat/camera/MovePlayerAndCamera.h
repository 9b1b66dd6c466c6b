// The view placement at the sniper and gunner posts, the teleport of the player, and keyboard
// tools for moving the player and for a free scene camera.
#pragma once

#include "engine/core/Core.h"

#include <string>
#include <vector>

class CameraControl;
class FPSPlayer;
class FPSRigidBodyWalker;
class Ironsights;
class PlayerWeapons;
class SmoothMouseLook;

class MovePlayerAndCamera : public Behaviour {
    HARROW_CLASS(MovePlayerAndCamera, Behaviour)
public:
    Ref<GameObject> CinemaCameraObj; // the free scene camera; off at start
    Ref<Transform> movePos;          // where the move-player key puts the player
    float moveCamPitch = 0, moveCamYaw = 0;
    bool toggleState = false;    // the free scene camera is on
    bool toggleGuiState = false; // the player's on-screen display is hidden
    bool noCrosshair = false;    // the player's crosshair was off at start
    Ref<GameObject> FPSWeaponsObj, FPSPlayerObj, FPSCameraObj, MainCameraObj, PlayerCharacterObj;
    Ref<CameraControl> CameraControlComponent;
    Ref<SmoothMouseLook> MouseLookComponent;
    Ref<FPSPlayer> FPSPlayerComponent;
    Ref<FPSRigidBodyWalker> FPSWalkerComponent;
    Ref<PlayerWeapons> PlayerWeaponsComponent;
    Ref<Ironsights> IronsightsComponent;
    bool playerModelToggleState = false;        // third-person body shown
    std::string SeelctedString = "Gunner";      // "Gunner" selects the gunner table, anything else the sniper's
    int SelectedGunner = 0, SelectedSniper = 0; // the chosen posts
    std::vector<float> GunnerPointView, SniperPointView; // stored yaw per post, degrees

    void Awake() override;
    void Start() override;
    void Update() override;

    void DUmmy() {}
    void MovePlayerNew(Vector3 position, Quaternion DummyAngle, float camYaw, float camPitch);
    void MovePlayer(Vector3 position, float camYaw, float camPitch);
    void ToggleCinemaCamera();
    void ReleaseMainCamera();
    void ReleaseMainCameraAndMovePlayer();
    void ToggleGuiDisplay();
    void TogglePlayerCharacterVisibility();
    void CancelPlayerActions();

    static void Reflect(ClassBuilder<MovePlayerAndCamera>& c);

private:
    // The rig's objects and components, from the camera that follows the player.
    void FindRig();
    float HalfCapsuleHeight() const;
    void ResetLook(float yaw, float pitch);
    // To the free camera and back; on the way back, optionally to movePos.
    void SwitchCamera(bool movePlayer);
};
