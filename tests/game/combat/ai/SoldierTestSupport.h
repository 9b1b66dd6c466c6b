// What the soldier tests share: a stand-in for the player rig (body with its capsule and lean
// parts, the main camera, the weapons with a current weapon), soldiers with a brain, a gun, hit
// points and body parts, walls, and an inert mission director that counts the reports it gets.
#pragma once

#include "../../../engine/CoreTestSupport.h"

#include "engine/physics/Colliders.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "game/combat/Layers.h"
#include "game/combat/ai/AI.h"
#include "game/combat/ai/CharacterDamage.h"
#include "game/combat/ai/LocationDamage.h"
#include "game/combat/ai/NPCAttack.h"
#include "game/combat/ai/NPCRegistry.h"
#include "game/combat/ai/RemoveBody.h"
#include "game/combat/camera/CameraControl.h"
#include "game/combat/effects/WeaponEffects.h"
#include "game/combat/player/FPSPlayer.h"
#include "game/combat/player/FPSRigidBodyWalker.h"
#include "game/combat/weapons/PlayerWeapons.h"
#include "game/combat/weapons/WeaponBehavior.h"
#include "game/mission/director/EnemyWaveSystem.h"
#include "game/mission/match/GameManager.h"
#include "game/mission/start/game_starter.h"

#include <string>

namespace bodytest {

constexpr int kPlayerLayer = layers::kPlayer;
constexpr int kNpcLayer = layers::kNpc;

// Adds a behaviour that stays switched off: only the fields and calls the test makes count.
template <typename T> T* Asleep(GameObject* go) {
    const bool was = go->activeSelf();
    go->SetActive(false);
    T* c = go->AddComponent<T>();
    c->enabled = false;
    go->SetActive(was);
    return c;
}

inline GameObject* Child(GameObject* parent, const std::string& name, Vector3 local = {}) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetParent(parent->transform(), false);
    go->transform()->SetLocalPosition(local);
    return go;
}

inline GameObject* Wall(Vector3 center, Vector3 size, int layer = 0) {
    GameObject* w = GameObject::Create("Wall");
    w->layer = layer;
    w->transform()->SetPosition(center);
    w->AddComponent<BoxCollider>()->size = size;
    return w;
}

// The player: a body standing on the ground at `feet` (capsule 2 high), a lean object beside it,
// the main camera that names the body as the player, and the weapons with one current weapon.
struct PlayerRig {
    GameObject* body = nullptr;
    CapsuleCollider* capsule = nullptr;
    FPSRigidBodyWalker* walker = nullptr;
    FPSPlayer* player = nullptr;
    GameObject* lean = nullptr;
    CapsuleCollider* leanCol = nullptr;
    PlayerWeapons* weapons = nullptr;
    WeaponBehavior* weapon = nullptr;

    void MoveTo(Vector3 feet) {
        body->transform()->SetPosition(feet + Vector3(0, 1, 0));
        Physics::SyncTransforms();
    }
    Vector3 chest() const { return body->transform()->position() + Vector3(0, 0.5f, 0); }
};

inline PlayerRig MakePlayer(Vector3 feet) {
    PlayerRig r;
    r.body = GameObject::Create("FpsPlayer");
    r.body->tag = "Player";
    r.body->layer = kPlayerLayer;
    r.capsule = r.body->AddComponent<CapsuleCollider>();
    r.capsule->height = 2;
    r.capsule->radius = 0.4f;
    r.walker = Asleep<FPSRigidBodyWalker>(r.body);
    r.player = Asleep<FPSPlayer>(r.body);
    r.lean = Child(r.body, "LeanCol", Vector3(0.9f, 0.6f, 0));
    r.lean->layer = kPlayerLayer;
    r.leanCol = r.lean->AddComponent<CapsuleCollider>();
    r.leanCol->height = 0.6f;
    r.leanCol->radius = 0.2f;
    r.walker->capsule = r.capsule;
    r.walker->leanObj = r.lean;
    r.walker->leanCol = r.leanCol;
    r.walker->dropTime = -100;

    GameObject* cam = GameObject::Create("Main Camera");
    cam->tag = "MainCamera";
    cam->AddComponent<Camera>();
    Asleep<CameraControl>(cam)->playerObj = r.body;
    GameObject* weapons = Child(cam, "Weapons");
    weapons->layer = 8;
    r.weapons = Asleep<PlayerWeapons>(weapons);
    Asleep<WeaponEffects>(weapons);
    r.weapon = Asleep<WeaponBehavior>(Child(weapons, "Rifle"));
    r.weapon->shootStartTime = -100;
    r.weapons->CurrentWeaponBehaviorComponent = r.weapon;
    r.weapons->FPSPlayerComponent = r.player;
    r.player->weaponObj = weapons;
    r.MoveTo(feet);
    return r;
}

// A soldier standing at `feet`, facing `yaw` degrees: a brain, a gun and hit points on the root,
// and body parts with hit zones (a chest, a head and, with `ragdoll`, a second body so that it dies
// as a ragdoll). The brain's links are set here as its start-up would set them.
struct Soldier {
    GameObject* root = nullptr;
    AI* ai = nullptr;
    NPCAttack* gun = nullptr;
    CharacterDamage* hp = nullptr;
    LocationDamage* chest = nullptr;
    LocationDamage* head = nullptr;
};

inline LocationDamage* BodyPart(GameObject* root, AI* ai, const std::string& name, Vector3 local, Vector3 size,
                                bool body) {
    GameObject* part = Child(root, name, local);
    part->layer = kNpcLayer;
    part->tag = "Flesh";
    part->AddComponent<BoxCollider>()->size = size;
    if (body) {
        Rigidbody* rb = part->AddComponent<Rigidbody>();
        rb->isKinematic = true;
    }
    LocationDamage* zone = part->AddComponent<LocationDamage>();
    zone->AIComponent = ai;
    return zone;
}

inline Soldier MakeSoldier(const std::string& name, Vector3 feet, float yaw, int faction, const PlayerRig* player,
                           bool ragdoll = true) {
    Soldier s;
    s.root = GameObject::Create(name);
    s.root->layer = kNpcLayer;
    s.root->tag = "Flesh";
    s.root->transform()->SetPosition(feet);
    s.root->transform()->SetRotation(Quaternion::Euler(0, yaw, 0));
    s.root->SetActive(false);
    s.ai = s.root->AddComponent<AI>();
    s.gun = s.root->AddComponent<NPCAttack>();
    s.hp = s.root->AddComponent<CharacterDamage>();
    s.chest = BodyPart(s.root, s.ai, "Chest", Vector3(0, 1.2f, 0), Vector3(0.4f, 0.6f, 0.3f), ragdoll);
    s.head = BodyPart(s.root, s.ai, "Head", Vector3(0, 1.7f, 0), Vector3(0.25f, 0.25f, 0.25f), ragdoll);
    s.root->SetActive(true);

    AI& ai = *s.ai;
    ai.factionNum = faction;
    ai.myTransform = s.root->transform();
    ai.upVec = Vector3::up();
    ai.eyeHeight = 1.6f;
    ai.searchMask = AI::kSearchMask;
    ai.attackRangeAmt = ai.attackRange;
    ai.spawnTime = -100;
    ai.timeout = 0;
    ai.attackedTime = -16;
    ai.CharacterDamageComponent = s.hp;
    ai.NPCAttackComponent = s.gun;
    if (player) {
        ai.playerObj = player->body;
        ai.playerTransform = player->body->transform();
        ai.FPSWalker = player->walker;
        ai.PlayerWeaponsComponent = player->weapons;
    }
    s.hp->AIComponent = s.ai;
    Physics::SyncTransforms();
    return s;
}

// A director that takes reports and nothing else: its object stays asleep, so it neither spawns
// nor chooses a level; each enemy report counts in GameManager::soldier_killed and each companion
// report in GameManager::player_killed.
struct Director {
    EnemyWaveSystem* waves = nullptr;
    game_starter* starter = nullptr;
};

inline Director MakeDirector() {
    Director d;
    GameObject* go = GameObject::Create("WaveSystem");
    go->tag = "wavesystem";
    go->SetActive(false);
    d.waves = go->AddComponent<EnemyWaveSystem>();
    d.waves->IsCombinedGamePlay = true;
    GameObject* st = GameObject::Create("LevelStarter");
    st->SetActive(false);
    d.starter = st->AddComponent<game_starter>();
    d.waves->StarterScript = d.starter;
    return d;
}

// The match statics the soldiers write, and the sniper post, back to a level's start.
inline void ResetStatics() { GameStatics::Reset(); }

// The soldier-test fixture: fresh statics of the match and the sniper post around every test.
class SoldierTest : public coretest::CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        Random::InitState(7);
        ResetStatics();
    }
    void TearDown() override {
        ResetStatics();
        CoreTest::TearDown();
    }
};

} // namespace bodytest
