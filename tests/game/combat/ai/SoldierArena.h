// What the soldier-brain tests share: a flat floor with a navigation mesh, the player with a camera
// rig that names him, the "NPC Manager" with its registry, and soldiers built from parts.
#pragma once

#include "../../../engine/CoreTestSupport.h"

#include "engine/audio/AudioSource.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavigationStatic.h"
#include "engine/physics/Colliders.h"
#include "engine/render/Camera.h"
#include "game/combat/ai/AI.h"
#include "game/combat/ai/NPCAttack.h"
#include "game/combat/ai/NPCRegistry.h"
#include "game/combat/ai/WaypointGroup.h"
#include "game/combat/camera/CameraControl.h"

#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace soldiertest {

using coretest::kFrame;

class SoldierArena : public coretest::CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        static std::atomic<int> counter{0};
        cacheDir_ = (std::filesystem::temp_directory_path() /
                     ("harrow-soldier-nav-" + std::to_string(getpid()) + "-" + std::to_string(counter++)))
                        .string();
        NavMesh::SetCacheDirectory(cacheDir_);
        Random::InitState(7);
    }
    void TearDown() override {
        CoreTest::TearDown();
        std::error_code ec;
        std::filesystem::remove_all(cacheDir_, ec);
    }

    // A walkable floor whose top is at y = 0, centred on the origin.
    static GameObject* Floor(float size = 60) {
        GameObject* go = GameObject::Create("Floor");
        go->transform()->SetPosition({0, -0.5f, 0});
        go->AddComponent<BoxCollider>()->size = Vector3(size, 1, size);
        go->AddComponent<NavigationStatic>();
        return go;
    }

    // The player (a body on the player's layer, its centre a metre above the ground at `at`) and
    // the main camera whose rig names him.
    GameObject* Player(const Vector3& at) {
        player = GameObject::Create("Player");
        player->tag = "Player";
        player->layer = 11;
        player->transform()->SetPosition(at + Vector3(0, 1, 0));
        player->AddComponent<CapsuleCollider>();
        GameObject* cam = GameObject::Create("Main Camera");
        cam->tag = "MainCamera";
        cam->AddComponent<Camera>();
        cam->AddComponent<CameraControl>()->playerObj = player;
        return player;
    }

    NPCRegistry* Manager() {
        GameObject* go = GameObject::Create("NPC Manager");
        registry = go->AddComponent<NPCRegistry>();
        return registry;
    }

    // A route whose children are the waypoints, in order.
    static WaypointGroup* Route(const std::vector<Vector3>& points) {
        GameObject* go = GameObject::Create("Route");
        for (size_t i = 0; i < points.size(); ++i) {
            GameObject* wp = GameObject::Create("Waypoint" + std::to_string(i + 1));
            wp->transform()->SetParent(go->transform(), false);
            wp->transform()->SetPosition(points[i]);
        }
        return go->AddComponent<WaypointGroup>();
    }

    // A soldier standing at `at`; `setup` runs before its brain wakes (the fields a template sets).
    static AI* Soldier(const Vector3& at, const std::function<void(AI&)>& setup = {},
                       const std::string& name = "Soldier") {
        GameObject* go = GameObject::Create(name);
        go->SetActive(false);
        go->transform()->SetPosition(at);
        NavMeshAgent* agent = go->AddComponent<NavMeshAgent>();
        agent->radius = 0.35f;
        agent->stoppingDistance = 1;
        go->AddComponent<AudioSource>()->playOnAwake = false; // the gun's voice, as on the templates
        go->AddComponent<NPCAttack>();
        AI* ai = go->AddComponent<AI>();
        if (setup) setup(*ai);
        go->SetActive(true);
        return ai;
    }

    // A hostile soldier guarding `at`, free to fire: eyes 1.6 m up, fires within 20 m, sees 30 m.
    static AI* Guard(const Vector3& at) {
        return Soldier(at, [](AI& a) {
            a.factionNum = 2;
            a.standWatch = true;
            a.IsAllowToAttack = true;
            a.eyeHeight = 1.6f;
            a.shootRange = 20;
            a.attackRange = 30;
        });
    }

    // Steps frames until the condition holds or the time runs out; true when it held.
    static bool RunUntil(const std::function<bool()>& done, float seconds) {
        for (float t = 0; t < seconds; t += static_cast<float>(kFrame)) {
            if (done()) return true;
            Engine::Step(kFrame);
        }
        return done();
    }
    static void Run(float seconds) {
        for (float t = 0; t < seconds; t += static_cast<float>(kFrame)) Engine::Step(kFrame);
    }

    static float Flat(const Vector3& a, const Vector3& b) { return Vector3::Distance({a.x, 0, a.z}, {b.x, 0, b.z}); }

    GameObject* player = nullptr;
    NPCRegistry* registry = nullptr;

private:
    std::string cacheDir_;
};

} // namespace soldiertest
