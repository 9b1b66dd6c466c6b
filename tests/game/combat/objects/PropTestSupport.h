// Small scenes for the projectile and prop tests: static boxes, barrels, a bare player body and
// a pool, all placed by hand on a fixed clock.
#pragma once

#include "CoreTestSupport.h"

#include "engine/physics/Colliders.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/render/MeshRenderer.h"
#include "game/combat/Layers.h"
#include "game/combat/effects/OrvObjectPool.h"
#include "game/combat/objects/BreakableObject.h"
#include "game/combat/objects/ExplosiveObject.h"
#include "game/combat/player/FPSPlayer.h"
#include "game/mission/match/GameManager.h"

namespace proptest {

constexpr int kPropLayer = layers::kDefault;
constexpr int kBreakableLayer = layers::kBreakable;
constexpr int kPlayerLayer = layers::kPlayer;
constexpr int kNpcLayer = layers::kNpc;

class PropTest : public coretest::CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        PlayerPrefs::DeleteAll();
        GameManager::ModeNum = 0;
        Time::setTimeScale(1);
        Random::InitState(7);
    }
    void TearDown() override {
        PlayerPrefs::DeleteAll();
        CoreTest::TearDown();
    }

    // A static box of `size` on `layer` centred at `pos`.
    static GameObject* Box(const std::string& name, const Vector3& pos, int layer = kPropLayer,
                           const Vector3& size = Vector3(1, 1, 1)) {
        GameObject* go = GameObject::Create(name);
        go->layer = layer;
        go->transform()->SetPosition(pos);
        go->AddComponent<BoxCollider>()->size = size;
        return go;
    }

    // An explosive barrel: its collider and renderer on the root, the visible model its first child.
    static ExplosiveObject* Barrel(const Vector3& pos, float hitPoints = 100) {
        GameObject* go = Box("Barrel", pos);
        go->AddComponent<MeshRenderer>();
        GameObject* model = GameObject::Create("Model");
        model->transform()->SetParent(go->transform(), false);
        auto* e = go->AddComponent<ExplosiveObject>();
        e->hitPoints = hitPoints;
        return e;
    }

    // A crate that keeps count of the blast damage it takes (it never breaks in these tests).
    static BreakableObject* Witness(const Vector3& pos, float hitPoints = 10000) {
        auto* b = Box("Witness", pos)->AddComponent<BreakableObject>();
        b->hitPoints = hitPoints;
        return b;
    }

    // The player's body: a capsule on the player layer; its component idles (the tests set its
    // health by hand). A hit of d removes d / 8 (no tutorial key).
    static FPSPlayer* PlayerBody(const Vector3& pos) {
        GameObject* go = GameObject::Create("FpsPlayer");
        go->tag = "Player";
        go->layer = kPlayerLayer;
        go->transform()->SetPosition(pos);
        auto* capsule = go->AddComponent<CapsuleCollider>();
        capsule->radius = 0.4f;
        capsule->height = 2;
        auto* player = go->AddComponent<FPSPlayer>();
        player->enabled = false;
        return player;
    }

    // A pool with one entry (index 1) of `size` copies of `original`; entry 0 stays empty.
    static OrvObjectPool* Pool(GameObject* original, int size) {
        original->SetActive(false);
        auto* pool = GameObject::Create("Pool")->AddComponent<OrvObjectPool>();
        pool->objRegistry.resize(2);
        pool->objRegistry[1].obj = original;
        pool->objRegistry[1].poolSize = size;
        return pool;
    }

    static void Seconds(float s) { Frames(static_cast<int>(s * 60 + 0.5f)); }
};

} // namespace proptest
