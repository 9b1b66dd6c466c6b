// A small player rig for the look and camera tests: the player object with its input reader, the
// camera rig with the look, the main camera with the camera component, and the weapons object.
// The other areas' components are there to be found and read, switched off so that only the look
// and the camera run.
#pragma once

#include "CoreTestSupport.h"

#include "engine/input/TouchControls.h"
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
#include "game/mission/match/GameManager.h"
#include "game/mission/start/game_starter.h"

namespace rigtest {

struct Rig {
    GameObject* root = nullptr;
    GameObject* body = nullptr;
    GameObject* rigObj = nullptr;
    GameObject* cameraObj = nullptr;
    GameObject* weapons = nullptr;
    FPSPlayer* player = nullptr;
    InputControl* input = nullptr;
    FPSRigidBodyWalker* walker = nullptr;
    Ironsights* sights = nullptr;
    SmoothMouseLook* look = nullptr;
    CamAndWeapAnims* anims = nullptr;
    CameraControl* camera = nullptr;
    PlayerWeapons* inventory = nullptr;
    GunSway* sway = nullptr;
    game_starter* starter = nullptr;
};

template <typename T> T* Idle(GameObject* go) {
    T* c = go->AddComponent<T>();
    c->enabled = false;
    return c;
}

// The body stands at `at`; the rig starts at eye height above it, as the level generator puts it.
inline Rig BuildRig(Vector3 at = Vector3(0, 0, 0), float rootYaw = 0) {
    Rig r;
    r.root = GameObject::Create("Player");
    r.root->transform()->SetPositionAndRotation(at, Quaternion::Euler(0, rootYaw, 0));

    r.body = GameObject::Create("FpsPlayer");
    r.body->tag = "Player";
    r.body->transform()->SetParent(r.root->transform(), false);
    r.player = Idle<FPSPlayer>(r.body);
    r.walker = Idle<FPSRigidBodyWalker>(r.body);
    r.sights = Idle<Ironsights>(r.body);
    r.input = r.body->AddComponent<InputControl>();

    r.rigObj = GameObject::Create("CameraRig");
    r.rigObj->transform()->SetParent(r.root->transform(), false);
    r.rigObj->transform()->SetLocalPosition(Vector3(0, 1.6f, 0));
    r.anims = r.rigObj->AddComponent<CamAndWeapAnims>();

    r.cameraObj = GameObject::Create("Main Camera");
    r.cameraObj->tag = "MainCamera";
    r.cameraObj->transform()->SetParent(r.rigObj->transform(), false);
    r.cameraObj->AddComponent<Camera>();

    r.weapons = GameObject::Create("Weapons");
    r.weapons->transform()->SetParent(r.cameraObj->transform(), false);
    r.inventory = Idle<PlayerWeapons>(r.weapons);
    r.sway = Idle<GunSway>(r.weapons);
    r.player->weaponObj = r.weapons;

    // The level-start controller is only read here; kept off so that it sets up no level.
    GameObject* level = GameObject::Create("LevelStarter");
    level->SetActive(false);
    r.starter = level->AddComponent<game_starter>();
    r.player->StarterScript = r.starter;

    // The camera comes after the body's fields are set: both components look the rig up at start.
    r.camera = r.cameraObj->AddComponent<CameraControl>();
    r.camera->playerObj = r.body;
    r.look = r.rigObj->AddComponent<SmoothMouseLook>();
    r.look->StarterScript = r.starter;
    return r;
}

inline void Look(float x, float y) {
    TouchControls::SetAxis("Mouse X", x, TouchControls::Script);
    TouchControls::SetAxis("Mouse Y", y, TouchControls::Script);
}

inline void ResetLevelStatics() {
    GameStatics::Reset();
    Time::setTimeScale(1);
}

} // namespace rigtest
