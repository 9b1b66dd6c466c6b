// The air-strike jet: its flight, its missiles and its end.
#include "game/mission/powers/air_strike_movement.h"

#include "game/combat/ai/AI.h"
#include "game/combat/ai/CharacterDamage.h"
#include "game/combat/vehicles/EnemyVehicleHealth.h"
#include "game/mission/hud/InGameGUI.h"
#include "game/mission/powers/MissileMovement.h"

// Flies the jet to a fixed point and fires its whole volley early in the flight. Start reads the
// destination and decides whether the jet flies at all; the first moving Update then starts the
// launch routine, which gives each missile its own target. Every jet has a timed end set in Start,
// and its destruction hands the strike button back to the HUD.
void air_strike_movement::Reflect(ClassBuilder<air_strike_movement>& c) {
    c.Field("can_move", &air_strike_movement::can_move);
    c.Field("MyDestPos", &air_strike_movement::MyDestPos);
    c.Field("MissileToThrow", &air_strike_movement::MissileToThrow);
    c.Field("MissileSpawnPos", &air_strike_movement::MissileSpawnPos);
    c.Field("DestPos", &air_strike_movement::DestPos);
    c.Field("ThrowMissilesCalled", &air_strike_movement::ThrowMissilesCalled);
    c.Op("DistroyIt", &air_strike_movement::DistroyIt);
    c.Op("ThrowMissilesOnEnemies", &air_strike_movement::ThrowMissilesOnEnemies);
}

void air_strike_movement::OnEnable() { MissileMovement::Once = false; }

void air_strike_movement::Start() {
    // Fetched before the early return below, so that even a jet that never flies can free the
    // strike button when it is destroyed.
    if (GameObject* hud = GameObject::FindWithTag("ingamegui")) gui_ = hud->GetComponent<InGameGUI>();
    if (!MyDestPos) {
        Object::Destroy(gameObject(), kIdleLifeTime);
        return;
    }
    DestPos = MyDestPos->transform()->position();
    if (GameObject::FindWithTag("Player")) {
        can_move = true;
        // At 40 units per second, ten seconds allow a flight of at most 400 units.
        Invoke("DistroyIt", kLifeTime);
    } else {
        Object::Destroy(gameObject(), kIdleLifeTime);
    }
}

void air_strike_movement::Update() {
    if (!can_move) return;
    transform()->SetPosition(Vector3::MoveTowards(transform()->position(), DestPos, kSpeed * Time::deltaTime()));
    // The routine raises ThrowMissilesCalled in its first line, before it waits, so later frames
    // don't start a second volley.
    if (!ThrowMissilesCalled) StartCoroutine(ThrowMissilesOnEnemies(), "ThrowMissilesOnEnemies");
}

void air_strike_movement::OnDestroy() {
    // The HUD's strike lock is otherwise freed only by a soldier dying to the strike: a strike
    // that killed nobody must not leave the button dead for the rest of the level.
    if (gui_) gui_->AirStrikePressed = false;
}

void air_strike_movement::DistroyIt() { Object::Destroy(gameObject()); }

std::vector<GameObject*> air_strike_movement::StrikeTargets() {
    std::vector<GameObject*> targets;
    for (EnemyVehicleHealth* vehicle : Object::FindObjectsOfType<EnemyVehicleHealth>())
        targets.push_back(vehicle->gameObject());
    for (CharacterDamage* soldier : Object::FindObjectsOfType<CharacterDamage>()) {
        // Uses the soldier's own AI reference and searches the object only if that is unset. A
        // soldier with no AI, or with it disabled, is no target; vehicles get no such test.
        AI* ai = soldier->AIComponent ? soldier->AIComponent.get() : soldier->GetComponent<AI>();
        if (ai && ai->enabled && !soldier->IsCompanion) targets.push_back(soldier->gameObject());
    }
    return targets;
}

Routine air_strike_movement::ThrowMissilesOnEnemies() {
    ThrowMissilesCalled = true;
    co_await WaitForSecondsRealtime(0);
    if (!MissileToThrow) {
        Log::Warning("air_strike_movement: no missile template on " + gameObject()->name);
        co_return;
    }
    Transform* launch = MissileSpawnPos ? MissileSpawnPos->transform() : transform();
    // The targets are raw pointers, good only because the loop runs through without a wait. A
    // co_await between launches could leave some pointing at destroyed objects.
    for (GameObject* target : StrikeTargets()) {
        GameObject* missile = Object::Instantiate(MissileToThrow.get(), launch->position(), launch->rotation());
        if (auto* flight = missile ? missile->GetComponent<MissileMovement>() : nullptr) flight->MyDestObj = target;
    }
}
