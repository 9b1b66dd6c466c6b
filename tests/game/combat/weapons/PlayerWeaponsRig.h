// A small player rig for the inventory tests: the player object with its walker, health, input and
// aiming; the main camera with its control; the weapon holder with the inventory and one weapon
// object per slot. The other areas' components are switched off so that only the inventory runs.
#pragma once

#include "../../../engine/CoreTestSupport.h"

#include "engine/audio/AudioSource.h"
#include "engine/render/Camera.h"
#include "game/combat/camera/CameraControl.h"
#include "game/combat/player/FPSPlayer.h"
#include "game/combat/player/FPSRigidBodyWalker.h"
#include "game/combat/player/InputControl.h"
#include "game/combat/player/Ironsights.h"
#include "game/combat/weapons/PlayerWeapons.h"
#include "game/combat/weapons/WeaponBehavior.h"

#include <string>
#include <vector>

namespace invtest {

// 60 frames a second.
inline int FramesFor(double seconds) { return static_cast<int>(seconds * 60 + 0.5); }

class InventoryRig : public coretest::CoreTest {
protected:
    GameObject* player = nullptr;
    FPSRigidBodyWalker* walker = nullptr;
    FPSPlayer* health = nullptr;
    InputControl* input = nullptr;
    Ironsights* sights = nullptr;
    CameraControl* control = nullptr;
    GameObject* holder = nullptr;
    PlayerWeapons* weapons = nullptr;
    std::vector<GameObject*> slots;

    template <typename T> static T* AddOff(GameObject* o) {
        T* c = o->AddComponent<T>();
        c->enabled = false;
        return c;
    }

    // Slots 0..slotCount-1; weapon number n sits in slot n. Slot 0 is empty hands.
    void Build(int slotCount = 11, std::vector<int> owned = {1, 2, 3}) {
        player = GameObject::Create("FpsPlayer");
        player->SetActive(false);
        walker = AddOff<FPSRigidBodyWalker>(player);
        health = AddOff<FPSPlayer>(player);
        input = AddOff<InputControl>(player);
        sights = AddOff<Ironsights>(player);
        player->SetActive(true);

        GameObject* cam = GameObject::Create("Main Camera");
        cam->tag = "MainCamera";
        cam->SetActive(false);
        cam->AddComponent<Camera>();
        control = AddOff<CameraControl>(cam);
        control->playerObj = player;
        cam->SetActive(true);

        holder = GameObject::Create("Weapons");
        holder->SetActive(false);
        holder->transform()->SetParent(cam->transform(), false);
        holder->AddComponent<AudioSource>()->playOnAwake = false;
        holder->AddComponent<AudioSource>()->playOnAwake = false; // the weapons' reload and click sounds
        weapons = holder->AddComponent<PlayerWeapons>();
        for (int i = 0; i < slotCount; ++i) {
            GameObject* s = GameObject::Create("Slot" + std::to_string(i));
            s->SetActive(false);
            s->transform()->SetParent(holder->transform(), false);
            auto* w = AddOff<WeaponBehavior>(s);
            w->haveWeapon = i == 0;
            for (int n : owned)
                if (n == i) w->haveWeapon = true;
            slots.push_back(s);
            weapons->weaponOrder.push_back(s);
            weapons->WeaponOrderNumber.push_back(i);
        }
    }

    void Begin() {
        holder->SetActive(true);
        Frames(1);
    }

    WeaponBehavior* Weapon(int slot) const { return slots[static_cast<size_t>(slot)]->GetComponent<WeaponBehavior>(); }

    // Only the slot's object is active.
    void ExpectHolding(int slot) const {
        EXPECT_EQ(weapons->currentWeapon, slot);
        for (size_t i = 0; i < slots.size(); ++i)
            EXPECT_EQ(slots[i]->activeSelf(), static_cast<int>(i) == slot) << "slot " << i;
    }

    // Past the level's first two seconds, when switches take their time.
    void SettleIn() { Frames(FramesFor(2.1)); }

    // A finished switch after the first two seconds: 0.2 s and a frame.
    void FinishSwitch() { Frames(FramesFor(0.25)); }
};

} // namespace invtest
