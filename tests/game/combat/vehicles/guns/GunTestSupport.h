// What the vehicle-gun tests share: a level's player to shoot at, walls, template holders and the
// match statics put back after every test.
#pragma once

#include "CoreTestSupport.h"

#include "engine/physics/Colliders.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/PlayerPrefs.h"
#include "game/combat/player/FPSPlayer.h"
#include "game/mission/match/GameManager.h"
#include "game/mission/start/game_starter.h"

#include <string>

namespace guntest {

inline constexpr float kArmour = 400;

class GunTest : public coretest::CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        ResetStatics();
        // The level start always writes the tutorial key, so a raw hit costs a quarter of itself.
        PlayerPrefs::SetInt("TutFirstLevel", 1);
        PlayerPrefs::SetFloat("PlayerArmour", kArmour);
        Random::InitState(11);
        templates_ = GameObject::Create("Templates");
        templates_->SetActive(false);
    }
    void TearDown() override {
        ResetStatics();
        CoreTest::TearDown();
    }

    static void ResetStatics() {
        PlayerPrefs::DeleteAll();
        GameStatics::Reset();
        Time::setTimeScale(1);
    }

    // The player's body as the level has it: tagged "Player" on layer 11, a capsule 2 high on a
    // body that stays put.
    FPSPlayer* Player(const Vector3& at) {
        GameObject* body = GameObject::Create("FpsPlayer");
        body->tag = "Player";
        body->layer = 11;
        body->transform()->SetPosition(at);
        body->AddComponent<CapsuleCollider>();
        auto* rb = body->AddComponent<Rigidbody>();
        rb->isKinematic = true;
        rb->useGravity = false;
        return body->AddComponent<FPSPlayer>();
    }

    static float Lost(const FPSPlayer* player) { return kArmour - player->hitPoints; }

    // A static wall: a box of the given size.
    static GameObject* Wall(const Vector3& at, const Vector3& size, const std::string& tag = "Untagged") {
        GameObject* wall = GameObject::Create("Wall");
        wall->tag = tag;
        wall->transform()->SetPosition(at);
        wall->AddComponent<BoxCollider>()->size = size;
        return wall;
    }

    // An object that copies of it start from: it waits under an inactive holder, so it runs nothing
    // itself while its copies come out active.
    GameObject* Template(const std::string& name) {
        GameObject* t = GameObject::Create(name);
        t->transform()->SetParent(templates_->transform(), false);
        return t;
    }

    // A small projectile body that reports contacts: a trigger sphere on a kinematic body.
    static void ProjectileBody(GameObject* go, float radius = 0.1f) {
        auto* sphere = go->AddComponent<SphereCollider>();
        sphere->radius = radius;
        sphere->setIsTrigger(true);
        auto* rb = go->AddComponent<Rigidbody>();
        rb->isKinematic = true;
        rb->useGravity = false;
    }

    // Copies in the running scene whose name holds `part` (effects, wrecks), only those at the top
    // of the hierarchy when asked.
    static int CopiesNamed(const std::string& part, bool topOnly = false) {
        int n = 0;
        for (GameObject* go : GameObject::FindGameObjectsWithTag("Untagged"))
            n += go->name.find(part) != std::string::npos && (!topOnly || !go->transform()->parent());
        return n;
    }

    static void Seconds(float s) { Frames(static_cast<int>(s * 60 + 0.5f)); }

    GameObject* templates_ = nullptr;
};

} // namespace guntest
