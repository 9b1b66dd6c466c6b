// What the movement and footstep tests share: a floor, a player body with the rig's components,
// controls set on the input component every frame, and one physics step per frame.
#pragma once

#include "../../../engine/PhysicsTestSupport.h"

#include "engine/audio/Audio.h"
#include "engine/audio/AudioTestProbe.h"
#include "engine/platform/PlayerPrefs.h"
#include "game/combat/player/FPSPlayer.h"
#include "game/combat/player/FPSRigidBodyWalker.h"
#include "game/combat/player/Footsteps.h"
#include "game/combat/player/InputControl.h"

#include <cmath>
#include <memory>
#include <string>

namespace walkertest {

using coretest::Driver;

// The controls a test holds; copied onto the input component before the player's components read it.
struct Pad {
    float moveX = 0, moveY = 0;
    bool crouch = false, prone = false, jump = false, sprint = false, fire = false, zoom = false;
    bool leanLeft = false, leanRight = false;
    bool jumpPressed = false; // the press flag for the next frame only
};

class WalkerTest : public phystest::PhysicsTest {
protected:
    static constexpr float kStep = 0.02f;
    static constexpr int kPerSecond = 50;

    void SetUp() override {
        PhysicsTest::SetUp();
        PlayerPrefs::DeleteAll();
        // The movement tutorial is over for these tests unless one says otherwise.
        PlayerPrefs::SetInt("CombinedGameplayTut", 1);
    }
    void TearDown() override {
        PlayerPrefs::DeleteAll();
        PhysicsTest::TearDown();
    }

    // A player standing with its feet at `feet`; its components start in the first frame.
    // With `feedPad` clear the input component reads the named controls itself.
    void MakePlayer(const Vector3& feet = Vector3(0, 0, 0), float capsuleHeight = 2, float radius = 0.4f,
                    bool feedPad = true) {
        root = GameObject::Create("Player");
        body = GameObject::Create("FpsPlayer");
        body->tag = "Player";
        body->layer = 11;
        body->transform()->SetParent(root->transform(), false);
        body->transform()->SetPosition(feet + Vector3(0, capsuleHeight / 2, 0));
        rb = body->AddComponent<Rigidbody>();
        rb->mass = 80;
        capsule = body->AddComponent<CapsuleCollider>();
        capsule->radius = radius;
        capsule->height = capsuleHeight;
        player = body->AddComponent<FPSPlayer>();
        input = body->AddComponent<InputControl>();
        walker = body->AddComponent<FPSRigidBodyWalker>();
        walker->standingCapsuleheight = capsuleHeight;
        walker->crouchingCapsuleHeight = capsuleHeight * 0.625f;
        walker->mainObj = root;
        pad = std::make_shared<Pad>();
        if (!feedPad) return;
        // Runs after the input component and before the walker in every phase.
        driver = root->AddComponent<Driver>();
        auto feed = [in = Ref<InputControl>(input), p = pad] {
            if (!in) return;
            in->moveX = p->moveX;
            in->moveY = p->moveY;
            in->crouchHold = p->crouch;
            in->proneHold = p->prone;
            in->jumpHold = p->jump;
            in->jumpPress = p->jumpPressed;
            in->sprintHold = p->sprint;
            in->fireHold = p->fire;
            in->zoomHold = p->zoom;
            in->leanLeftHold = p->leanLeft;
            in->leanRightHold = p->leanRight;
        };
        driver->onFixedUpdate = feed;
        driver->onUpdate = feed;
        driver->onLateUpdate = [p = pad] { p->jumpPressed = false; };
    }

    // A static box with its top face at `top`.
    static GameObject* Slab(const std::string& name, const Vector3& centre, const Vector3& size,
                            const std::string& tag = "Untagged") {
        GameObject* g = Box(name, centre, size);
        g->tag = tag;
        return g;
    }

    static void Seconds(float s) { Steps(static_cast<int>(std::lround(s * kPerSecond))); }

    void PressJump() {
        pad->jump = true;
        pad->jumpPressed = true;
        Steps(1);
        pad->jump = false;
    }

    float HorizontalSpeed() const {
        Vector3 v = rb->velocity();
        return std::sqrt(v.x * v.x + v.z * v.z);
    }
    float Feet() const { return body->transform()->position().y - capsule->height / 2; }

    GameObject* root = nullptr;
    GameObject* body = nullptr;
    Rigidbody* rb = nullptr;
    CapsuleCollider* capsule = nullptr;
    FPSPlayer* player = nullptr;
    InputControl* input = nullptr;
    FPSRigidBodyWalker* walker = nullptr;
    Driver* driver = nullptr;
    std::shared_ptr<Pad> pad;
};

// A short tone named after its surface, so the audio record tells the steps apart.
inline std::shared_ptr<AudioClip> Tone(const std::string& name) {
    std::vector<float> s(2205, 0.25f);
    return AudioClip::Create(name, s, 1, 44100);
}

} // namespace walkertest
