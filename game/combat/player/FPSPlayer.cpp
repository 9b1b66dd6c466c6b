// The player's health, damage and death.
#include "game/combat/player/FPSPlayer.h"

#include "engine/platform/PlayerPrefs.h"
#include "game/combat/camera/CameraControl.h"
#include "game/combat/camera/SmoothMouseLook.h"

void FPSPlayer::Reflect(ClassBuilder<FPSPlayer>& c) {
    c.Field("StartingPointforDeathCam", &FPSPlayer::StartingPointforDeathCam);
    c.Field("MyDeathReplyCam", &FPSPlayer::MyDeathReplyCam);
    c.Field("CameraControlComponent", &FPSPlayer::CameraControlComponent);
    c.Field("MouseLookComponent", &FPSPlayer::MouseLookComponent);
    c.Field("crosshairUiObj", &FPSPlayer::crosshairUiObj);
    c.Op("CallStart", &FPSPlayer::CallStart);
}

void FPSPlayer::Awake() {
    // Every level starts with one life.
    PlayerPrefs::SetInt("PlayerLives", 1);
    MyLifes = PlayerPrefs::GetInt("PlayerLives", 2);
}

void FPSPlayer::CallStart() {
    if (MyDeathReplyCam) MyDeathReplyCam->SetActive(false);
}
