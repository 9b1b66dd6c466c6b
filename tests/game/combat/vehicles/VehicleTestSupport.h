// What the vehicle tests share: a main camera whose shakes are counted, and a director tagged
// "wavesystem" running a gunner record, so that a kill report shows as its kind's count going down
// and a replacement appearing at that kind's spawn point 0.
#pragma once

#include "CoreTestSupport.h"

#include "engine/render/Camera.h"
#include "game/combat/effects/Kesh_CameraShake.h"
#include "game/mission/director/EnemyWaveSystem.h"
#include "game/mission/hud/InGameGUI.h"
#include "game/mission/match/GameManager.h"
#include "game/mission/start/game_starter.h"

#include <string>
#include <vector>

namespace vehicletest {

// Counts its enablings: each one is a shake.
class VehicleShakeCounter : public Kesh_CameraShake {
    HARROW_CLASS(VehicleShakeCounter, Kesh_CameraShake)
public:
    int shakes = 0;
    void OnEnable() override { ++shakes; }
    static void Reflect(ClassBuilder<VehicleShakeCounter>&) {}
};

inline VehicleShakeCounter* MainCamera() {
    GameObject* cam = GameObject::Create("MainCamera");
    cam->tag = "MainCamera";
    cam->AddComponent<Camera>();
    auto* shake = cam->AddComponent<VehicleShakeCounter>();
    shake->enabled = false;
    shake->shakes = 0;
    return shake;
}

// An empty object in the template scene, to be copied as a wreck, an explosion or a vehicle.
inline GameObject* Template(const std::string& name) {
    SceneBuildScope scope(SceneManager::GetTemplateScene());
    return GameObject::Create(name);
}

inline GameObject* Point(const std::string& name, Vector3 at) {
    GameObject* p = GameObject::Create(name);
    p->transform()->SetPosition(at);
    return p;
}

// Copies of a template in the running scene.
inline std::vector<GameObject*> Copies(const std::string& templateName) {
    std::vector<GameObject*> out;
    for (Transform* t : Object::FindObjectsOfType<Transform>())
        if (t->gameObject()->name == templateName + "(Clone)") out.push_back(t->gameObject());
    return out;
}

// The director with two vehicles of each kind to come (one out, one replacement) and two spawn
// points per kind, point 0 of each at a known place.
struct Director {
    EnemyWaveSystem* system = nullptr;
    game_starter* starter = nullptr;
    Vector3 humveePoint0{100, 0, 0}, heliPoint0{0, 30, 100}, tankPoint0{-100, 0, 0};

    int humveesLeft() const { return system->TotalGunnerHumveeInThisLevel; }
    int helisLeft() const { return system->TotalGunnerHelisInThisLevel; }
    int tanksLeft() const { return system->TotalGunnerTanksInThisLevel; }
};

inline Director MakeDirector() {
    Director d;
    GameManager::level_no = 1;
    GameObject* starterObject = GameObject::Create("Starter");
    starterObject->SetActive(false);
    d.starter = starterObject->AddComponent<game_starter>();
    GunnerSpawningInfo& base = d.starter->SelectedGunnerSpawningInfo;
    base.Name = "test base";
    base.HumveeSpawningPoints = {Point("HumveeSpawn0", d.humveePoint0), Point("HumveeSpawn1", {110, 0, 0})};
    base.HumveeAttackingPoints = {Point("HumveeAttack0", {50, 0, 0}), Point("HumveeAttack1", {60, 0, 0})};
    base.HeliSpawningPoints = {Point("HeliSpawn0", d.heliPoint0), Point("HeliSpawn1", {0, 30, 110})};
    base.HeliAttackingPoints = {Point("HeliAttack0", {0, 20, 50}), Point("HeliAttack1", {0, 20, 60})};
    base.TankSpawningPoints = {Point("TankSpawn0", d.tankPoint0), Point("TankSpawn1", {-110, 0, 0})};
    base.TankAttackingPoints = {Point("TankAttack0", {-50, 0, 0}), Point("TankAttack1", {-60, 0, 0})};

    GameObject* hud = GameObject::Create("HUD");
    hud->tag = "ingamegui";
    hud->SetActive(false);
    GameManager* gameManager = hud->AddComponent<GameManager>();
    InGameGUI* gui = hud->AddComponent<InGameGUI>();

    CombinedGamePlayLevels assault;
    assault.Name = "assault";
    assault.AssaultModuleChance = 1;
    assault.Assaulters = {1, 1};
    CombinedGamePlayLevels gunner;
    gunner.Name = "gunner";
    gunner.MachineGunModuleChance = 1;
    // One soldier, and per kind one vehicle first and one replacement.
    gunner.MachineGunners = {0, 1, 1, 1, 1, 1, 1, 1};

    GameObject* go = GameObject::Create("Director");
    go->tag = "wavesystem";
    go->SetActive(false);
    d.system = go->AddComponent<EnemyWaveSystem>();
    d.system->IsCombinedGamePlay = true;
    d.system->CombinedNewGamePlayLevels = {assault, gunner};
    d.system->Humvee = Template("Humvee");
    d.system->Heli = Template("Heli");
    d.system->Tank = Template("Tank");
    d.system->StarterScript = d.starter;
    d.system->GameManagerScript = gameManager;
    d.system->InGameGuiScript = gui;
    d.system->Player = GameObject::Create("Player");
    go->SetActive(true);
    return d;
}

} // namespace vehicletest
