// A small player rig for the weapon tests: the player body, the camera rig, the main camera, the
// weapon holder with its three audio sources and one weapon. The rig's other components are there
// for the weapon to read and stay switched off, so each test sets their fields by hand.
#pragma once

#include "CoreTestSupport.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/Colliders.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "game/combat/Layers.h"
#include "game/combat/camera/CameraControl.h"
#include "game/combat/camera/SmoothMouseLook.h"
#include "game/combat/player/FPSPlayer.h"
#include "game/combat/player/FPSRigidBodyWalker.h"
#include "game/combat/player/InputControl.h"
#include "game/combat/player/Ironsights.h"
#include "game/combat/weapons/PlayerWeapons.h"
#include "game/combat/weapons/WeaponBehavior.h"

#include <memory>
#include <string>
#include <vector>

namespace weapontest {

constexpr int kPlayerLayer = layers::kPlayer;
constexpr int kNpcLayer = layers::kNpc;
constexpr int kWaterLayer = layers::kWater;
const Vector3 kEye(0, 1.6f, 0);

// A short clip named for what the test looks for in the audio probe.
inline std::shared_ptr<AudioClip> Clip(const std::string& name, float seconds = 0.05f) {
    std::vector<float> samples(static_cast<size_t>(44100 * seconds), 0.25f);
    return AudioClip::Create(name, samples, 1, 44100);
}

template <typename T> T* Off(GameObject* obj) {
    T* c = obj->AddComponent<T>();
    c->enabled = false;
    return c;
}

struct Rig {
    GameObject* player = nullptr;
    FPSPlayer* fpsPlayer = nullptr;
    FPSRigidBodyWalker* walker = nullptr;
    InputControl* input = nullptr;
    Ironsights* sights = nullptr;
    GameObject* camRig = nullptr;
    SmoothMouseLook* look = nullptr;
    GameObject* cam = nullptr;
    CameraControl* camControl = nullptr;
    GameObject* holder = nullptr;
    PlayerWeapons* inventory = nullptr;
    std::vector<AudioSource*> sources;
    GameObject* weaponObj = nullptr;
    WeaponBehavior* weapon = nullptr;

    // A box on `layer` whose near face is `distance` ahead of the eye.
    GameObject* Box(const std::string& name, float distance, int layer, const std::string& tag = "Untagged",
                    float depth = 1) const {
        GameObject* box = GameObject::Create(name);
        box->layer = layer;
        box->tag = tag;
        box->transform()->SetPosition(kEye + Vector3(0, 0, distance + depth / 2));
        box->AddComponent<BoxCollider>()->size = Vector3(4, 4, depth);
        Physics::SyncTransforms();
        return box;
    }

    // The nearest hit straight ahead of the eye.
    RaycastHit Ahead(int mask = ~0) const {
        RaycastHit hit;
        Physics::Raycast(kEye, Vector3::forward(), hit, 100, mask);
        return hit;
    }
};

// Builds the rig in the active scene. The weapon starts with the first frame the test steps.
inline Rig BuildRig() {
    Rig r;
    r.player = GameObject::Create("Player");
    r.player->tag = "Player";
    r.player->layer = kPlayerLayer;
    r.player->AddComponent<CapsuleCollider>();
    r.fpsPlayer = Off<FPSPlayer>(r.player);
    r.walker = Off<FPSRigidBodyWalker>(r.player);
    r.input = Off<InputControl>(r.player);
    r.sights = Off<Ironsights>(r.player);

    r.camRig = GameObject::Create("CameraRig");
    r.camRig->transform()->SetPosition(kEye);
    r.look = Off<SmoothMouseLook>(r.camRig);

    r.cam = GameObject::Create("MainCamera");
    r.cam->tag = "MainCamera";
    r.cam->transform()->SetParent(r.camRig->transform(), false);
    r.cam->AddComponent<Camera>();
    r.camControl = Off<CameraControl>(r.cam);
    r.camControl->playerObj = r.player;

    r.holder = GameObject::Create("Weapons");
    r.holder->transform()->SetParent(r.cam->transform(), false);
    r.inventory = Off<PlayerWeapons>(r.holder);
    for (int i = 0; i < 3; ++i) {
        AudioSource* s = r.holder->AddComponent<AudioSource>();
        s->playOnAwake = false;
        r.sources.push_back(s);
    }
    r.fpsPlayer->weaponObj = r.holder;

    r.weaponObj = GameObject::Create("Rifle");
    r.weaponObj->transform()->SetParent(r.holder->transform(), false);
    r.weapon = r.weaponObj->AddComponent<WeaponBehavior>();
    r.weapon->bulletMask = ~(1 << kPlayerLayer);
    r.weapon->fireSnd = Clip("shot");
    r.weapon->noammoSnd = Clip("click");
    r.weapon->reloadSnd = Clip("reload");
    r.weapon->reloadLastSnd = Clip("reloadLast");
    r.weapon->meleeSnd = Clip("swing");
    r.weapon->bulletsPerClip = 30;
    r.weapon->bulletsToReload = 30;
    r.weapon->bulletsLeft = 30;
    r.weapon->shotSpread = 0;
    r.weapon->useWeaponKick = false;
    r.weapon->useTracers = false;
    return r;
}

} // namespace weapontest
