// The gunner module of the gameplay scene played out headless: a level whose bunker fight brings a
// humvee (and its replacement), a helicopter, a tank and a soldier; the view is turned to the
// nearest enemy every frame and the crosshair's auto-fire does the shooting, until the director
// ends the module. Every vehicle drives or flies in, is shot down, leaves its wreck and is counted
// once; the enemy car, which drives its loop behind the bunker, takes none of the shots.
#include "../../mission/LevelSceneSupport.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "game/combat/ai/AI.h"
#include "game/combat/ai/CharacterDamage.h"
#include "game/combat/hud/MakeCrossHairRed.h"
#include "game/combat/player/FPSPlayer.h"
#include "game/combat/vehicles/EnemyVehicleHealth.h"
#include "game/combat/vehicles/HeliController.h"
#include "game/combat/vehicles/hi_EnemyVehicleHealth.h"
#include "game/mission/director/EnemyWaveSystem.h"
#include "game/mission/hud/InGameGUI.h"

#include <map>
#include <set>
#include <string>
#include <vector>

using VehicleType = EnemyVehicleHealth::VehicleType;

namespace {

constexpr int kLevel = 15;                                    // "Armour": the bunker first, then on foot
constexpr int kSwitchFrames = static_cast<int>(2.8 * 60) + 6; // the director's hand-over, and a little
constexpr int kMostFrames = 240 * 60;                         // four minutes of play at the most

class GunnerModuleVehicles : public LevelSceneFixture {
protected:
    // Where to aim at a vehicle: the middle of its body, or, when cover hides that, the first of
    // its other parts (a turret over a wall, the top of the body) that the eye can see.
    static Vector3 VisiblePart(const Vector3& eye, EnemyVehicleHealth* v) {
        std::vector<Vector3> parts;
        for (Collider* c : v->GetComponents<Collider>()) {
            const Bounds b = c->bounds();
            parts.push_back(b.center);
            parts.push_back(b.center + Vector3(0, b.extents.y * 0.7f, 0));
        }
        if (parts.empty()) return v->transform()->position();
        for (const Vector3& p : parts) {
            RaycastHit hit;
            if (Physics::Raycast(eye, (p - eye).normalized(), hit, 1000, ~(1 << Physics::kIgnoreRaycastLayer),
                                 QueryTriggerInteraction::Ignore) &&
                hit.collider->gameObject() == v->gameObject())
                return p;
        }
        return parts.front();
    }

    // The nearest living enemy: a vehicle first, then a soldier; the point to aim at.
    static bool NearestTarget(Vector3 from, Vector3& aimAt, bool& soldier) {
        soldier = false;
        float best = 1e9f;
        bool found = false;
        for (EnemyVehicleHealth* v : Object::FindObjectsOfType<EnemyVehicleHealth>()) {
            if (v->destroyed()) continue;
            const Vector3 at = VisiblePart(from, v);
            const float d = Vector3::Distance(from, at);
            if (d < best) {
                best = d;
                aimAt = at;
                found = true;
            }
        }
        if (found) return true;
        soldier = true;
        for (AI* ai : Object::FindObjectsOfType<AI>()) {
            auto* hp = ai->GetComponent<CharacterDamage>();
            if (!ai->enabled || !hp || hp->IsCompanion || !ai->gameObject()->CompareTag("Flesh")) continue;
            const Vector3 at = ai->transform()->position() + Vector3(0, 1.3f, 0);
            const float d = Vector3::Distance(from, at);
            if (d < best) {
                best = d;
                aimAt = at;
                found = true;
            }
        }
        return found;
    }

    // Turns the camera rig to the nearest enemy; the crosshair's auto-fire does the shooting. The
    // gun follows the rig, not the camera: a shot's kick tilts the view alone, and the shots fly
    // where the rig points.
    static void AimAtNearest() {
        Camera* cam = Camera::main();
        if (!cam) return;
        Transform* camT = cam->transform();
        Transform* rig = camT->parent();
        Vector3 target;
        bool soldier = false;
        const bool found = rig && NearestTarget(camT->position(), target, soldier);
        // Bursts, as a player fires a machine gun: sustained fire climbs off the target.
        const bool burst = Time::frameCount() % 48 < 24;
        if (auto* crosshair = Object::FindObjectOfType<MakeCrossHairRed>(true)) crosshair->IsAutoShootAllowed = burst;
        if (!found) return;
        const Vector3 dir = target - camT->position();
        if (dir.magnitude() < 0.01f) return;
        rig->SetRotation(Quaternion::LookRotation(dir.normalized()));
    }
};

TEST_F(GunnerModuleVehicles, AutoFireBringsDownEveryVehicleOnceAndTheDirectorEndsTheModule) {
    ASSERT_TRUE(LoadLevel(kLevel));
    auto* director = Object::FindObjectOfType<EnemyWaveSystem>();
    auto* starter = Object::FindObjectOfType<game_starter>();
    auto* hud = Object::FindObjectOfType<InGameGUI>();
    auto* player = Object::FindObjectOfType<FPSPlayer>(true);
    auto* crosshair = Object::FindObjectOfType<MakeCrossHairRed>(true);
    ASSERT_TRUE(director && starter && hud && crosshair && player);
    const CombinedGamePlayLevels& record = *director->CurrentRecord();
    const MachineGunWaveInfo& g = record.MachineGunners;
    ASSERT_GT(record.MachineGunModuleChance, record.AssaultModuleChance) << "the bunker comes first";
    ASSERT_GT(g.NumOfPreSpawnHumvees, 0);
    ASSERT_GT(g.NumOfPreSpawnHelies, 0);
    ASSERT_GT(g.NumOfPreSpawnTanks, 0);
    EXPECT_TRUE(starter->IsGunner);

    // A short fight: one soldier, and of each kind one vehicle; one humvee comes back.
    MachineGunWaveInfo& counts = director->CurrentRecord()->MachineGunners;
    counts = {0, 1, 0, 0, 1, 1, 1, 1};
    director->TotalGunnerEnemiesInThisLevel = 1;
    director->TotalGunnerHumveeInThisLevel = 2;
    director->TotalGunnerHelisInThisLevel = 1;
    director->TotalGunnerTanksInThisLevel = 1;
    player->invulnerable = true; // the test is about the vehicles, not about surviving them
    crosshair->IsAutoShootAllowed = true;
    Hook(EnginePhase::Input, [] { AimAtNearest(); });

    auto* car = Object::FindObjectOfType<hi_EnemyVehicleHealth>();
    ASSERT_TRUE(car);
    const Ref<hi_EnemyVehicleHealth> carHealth = car;
    const float carHitPoints = car->hitPoints;

    ASSERT_TRUE(TapToStart());
    Frames(1);
    ASSERT_TRUE(director->InGunnerModule);

    // Every vehicle seen, by kind, and whether its health ran the destruction.
    std::map<int64_t, VehicleType> seen;
    std::set<int64_t> destroyed;
    std::map<VehicleType, int> armed;
    std::map<int64_t, Ref<EnemyVehicleHealth>> alive;
    // The module runs until the last of its four counts reaches zero: a last soldier killed
    // before the vehicles only stops the soldiers coming, the last vehicle then ends it.
    const auto fightLeft = [director] {
        return director->TotalGunnerEnemiesInThisLevel > 0 || director->TotalGunnerHumveeInThisLevel > 0 ||
               director->TotalGunnerHelisInThisLevel > 0 || director->TotalGunnerTanksInThisLevel > 0;
    };
    const auto look = [&] {
        for (EnemyVehicleHealth* v : Object::FindObjectsOfType<EnemyVehicleHealth>()) {
            const int64_t id = v->GetInstanceID();
            if (seen.emplace(id, v->Type).second) alive[id] = v;
        }
        for (auto it = alive.begin(); it != alive.end();) {
            EnemyVehicleHealth* v = it->second.get();
            if (!v || v->destroyed()) {
                destroyed.insert(it->first);
                it = alive.erase(it);
                continue;
            }
            if (auto* mover = v->GetComponent<HeliController>(); mover && !mover->StartMove) ++armed[v->Type];
            ++it;
        }
    };
    int frames = 0;
    for (; frames < kMostFrames && fightLeft(); ++frames) {
        look();
        Frames(1);
    }
    look();
    ASSERT_FALSE(fightLeft()) << "the module is still running after " << frames << " frames";
    EXPECT_FALSE(director->InGunnerModule);

    std::map<VehicleType, int> kinds;
    for (const auto& [id, type] : seen) ++kinds[type];
    EXPECT_EQ(kinds[VehicleType::Humvee], g.NumOfPreSpawnHumvees + g.NumOfHumvees);
    EXPECT_EQ(kinds[VehicleType::Heli], g.NumOfPreSpawnHelies + g.NumOfHelis);
    EXPECT_EQ(kinds[VehicleType::EnemyCar], g.NumOfPreSpawnTanks + g.NumOfTanks);
    EXPECT_EQ(destroyed.size(), seen.size()) << "every vehicle was brought down";
    EXPECT_GT(armed[VehicleType::Humvee], 0) << "humvees reached their attack points";
    EXPECT_GT(armed[VehicleType::Heli], 0) << "helicopters reached their attack points";
    ASSERT_TRUE(carHealth) << "the enemy car is still there";
    EXPECT_EQ(carHealth->hitPoints, carHitPoints) << "no shot at the road strays into the enemy car";
    EXPECT_EQ(director->TotalGunnerHumveeInThisLevel, 0);
    EXPECT_EQ(director->TotalGunnerHelisInThisLevel, 0);
    EXPECT_EQ(director->TotalGunnerTanksInThisLevel, 0);
    EXPECT_EQ(director->HumveeesSpawned, g.NumOfPreSpawnHumvees + g.NumOfHumvees);
    EXPECT_EQ(director->HelisSpawned, g.NumOfPreSpawnHelies + g.NumOfHelis);

    // The hand-over: the fight moves on foot.
    Frames(kSwitchFrames);
    EXPECT_TRUE(starter->IsAssault);
    EXPECT_TRUE(director->InAssaulterModule);
    EXPECT_FALSE(hud->is_game_ended);
    EXPECT_EQ(log.Count(LogLevel::Error), 0) << (log.entries().empty() ? "" : log.entries()[0].message);
}

} // namespace
