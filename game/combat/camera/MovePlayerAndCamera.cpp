// The view placement at the posts, the teleport and the free-camera tools.
#include "game/combat/camera/MovePlayerAndCamera.h"

void MovePlayerAndCamera::Reflect(ClassBuilder<MovePlayerAndCamera>& c) {
    c.Field("CinemaCameraObj", &MovePlayerAndCamera::CinemaCameraObj);
    c.Field("movePos", &MovePlayerAndCamera::movePos);
    c.Field("moveCamPitch", &MovePlayerAndCamera::moveCamPitch);
    c.Field("moveCamYaw", &MovePlayerAndCamera::moveCamYaw);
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

void MovePlayerAndCamera::Start() {}

void MovePlayerAndCamera::Update() {}

void MovePlayerAndCamera::MovePlayerNew(Vector3, Quaternion, float, float) {}

void MovePlayerAndCamera::MovePlayer(Vector3, float, float) {}

void MovePlayerAndCamera::ToggleCinemaCamera() {}

void MovePlayerAndCamera::ReleaseMainCamera() {}

void MovePlayerAndCamera::ReleaseMainCameraAndMovePlayer() {}

void MovePlayerAndCamera::ToggleGuiDisplay() {}

void MovePlayerAndCamera::TogglePlayerCharacterVisibility() {}

void MovePlayerAndCamera::CancelPlayerActions() {}
