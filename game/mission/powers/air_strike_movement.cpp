// The air-strike jet: its flight, its missiles and its end.
#include "game/mission/powers/air_strike_movement.h"

#include "game/mission/powers/MissileMovement.h"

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

void air_strike_movement::OnEnable() {}
void air_strike_movement::Start() {}
void air_strike_movement::Update() {}
void air_strike_movement::OnDestroy() {}
void air_strike_movement::DistroyIt() {}

Routine air_strike_movement::ThrowMissilesOnEnemies() {
    co_return;
}
