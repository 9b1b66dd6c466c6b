// What the air-strike and med-kit tests share: a small level with the player, the HUD controller,
// the consumables controller, the jet and missile templates, and targets for a strike.
#pragma once

#include "../../../engine/CoreTestSupport.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioTestProbe.h"
#include "engine/platform/PlayerPrefs.h"
#include "game/combat/ai/AI.h"
#include "game/combat/ai/CharacterDamage.h"
#include "game/combat/player/FPSPlayer.h"
#include "game/combat/vehicles/EnemyVehicleHealth.h"
#include "game/mission/hud/InGameGUI.h"
#include "game/mission/powers/MissileMovement.h"
#include "game/mission/powers/air_strike_movement.h"
#include "game/mission/powers/store_item_controller.h"

#include <string>
#include <vector>

namespace powerstest {

using coretest::kFrame;

class PowersTest : public coretest::CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        PlayerPrefs::DeleteAll();
        Time::setTimeScale(1);
        Random::InitState(3);
        AudioTestProbe::Start();
        MissileMovement::Once = false;
    }
    void TearDown() override {
        Time::setTimeScale(1);
        PlayerPrefs::DeleteAll();
        CoreTest::TearDown();
    }

    // The player tagged "Player" with the health component; switched off, so that only healing
    // and damage run on it.
    FPSPlayer* Player(float hitPoints = 100, float maximumHitPoints = 400) {
        GameObject* p = GameObject::Create("Player");
        p->tag = "Player";
        health = p->AddComponent<FPSPlayer>();
        health->enabled = false;
        health->hitPoints = hitPoints;
        health->maximumHitPoints = maximumHitPoints;
        return health;
    }

    // The HUD controller on the object tagged "ingamegui".
    InGameGUI* Hud() {
        GameObject* go = GameObject::Create("GameManager");
        go->tag = "ingamegui";
        hud = go->AddComponent<InGameGUI>();
        return hud;
    }

    // A missile template: a visible body, an audio source for its boom and the homing component.
    GameObject* MissileTemplate() {
        SceneBuildScope scope(SceneManager::GetTemplateScene());
        GameObject* t = GameObject::Create("AirStrikeMissile");
        t->AddComponent<AudioSource>()->playOnAwake = false;
        auto* m = t->AddComponent<MissileMovement>();
        m->BoomSound = AudioClip::Create("missile_boom", std::vector<float>(4410, 0.2f), 1, 44100);
        return t;
    }

    // A jet template with its launch point under the nose.
    GameObject* JetTemplate() {
        SceneBuildScope scope(SceneManager::GetTemplateScene());
        GameObject* t = GameObject::Create("AirStrikeJet");
        auto* flight = t->AddComponent<air_strike_movement>();
        GameObject* launch = GameObject::Create("MissileSpawnPos");
        launch->transform()->SetParent(t->transform(), false);
        launch->transform()->SetLocalPosition(Vector3(0, -1, 2));
        flight->MissileSpawnPos = launch;
        flight->MissileToThrow = MissileTemplate();
        return t;
    }

    // The consumables controller with the jet's markers: it spawns at (0, 80, -200) heading +z and
    // flies to (0, 80, 200).
    store_item_controller* Controller() {
        GameObject* go = GameObject::Create("StoreItemController");
        go->tag = "store_item_controller";
        GameObject* from = GameObject::Create("HeliAirStrikeSpawnPos");
        from->transform()->SetPosition(Vector3(0, 80, -200));
        GameObject* to = GameObject::Create("HeliAirStrikeDestPos");
        to->transform()->SetPosition(Vector3(0, 80, 200));
        GameObject* panel = GameObject::Create("MedicMessagePanel");
        panel->SetActive(false);
        controller = go->AddComponent<store_item_controller>();
        controller->player = health ? health->gameObject() : nullptr;
        controller->gui_script = hud;
        controller->jet = JetTemplate();
        controller->HeliAirStrikeSpawnPos = from;
        controller->HeliAirStrikeDestPos = to;
        controller->MedicMessagePanel = panel;
        return controller;
    }

    // An enemy vehicle with its health.
    static EnemyVehicleHealth* Vehicle(const std::string& name, const Vector3& at) {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetPosition(at);
        return go->AddComponent<EnemyVehicleHealth>();
    }

    // A soldier: hit points and a brain, enabled while it fights.
    static CharacterDamage* Soldier(const std::string& name, const Vector3& at, bool companion = false,
                                    bool active = true) {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetPosition(at);
        auto* ai = go->AddComponent<AI>();
        auto* damage = go->AddComponent<CharacterDamage>();
        damage->AIComponent = ai;
        damage->IsCompanion = companion;
        ai->enabled = active;
        return damage;
    }

    // The missiles in the scene, in the order they were made.
    static std::vector<MissileMovement*> Missiles() { return Object::FindObjectsOfType<MissileMovement>(); }

    static int Booms() { return static_cast<int>(AudioTestProbe::PlaysOf("missile_boom").size()); }

    FPSPlayer* health = nullptr;
    InGameGUI* hud = nullptr;
    store_item_controller* controller = nullptr;
};

} // namespace powerstest
