// The visible rocket's flight.
#include "game/combat/weapons/RocketMovementController.h"

void RocketMovementController::Start() {}

void RocketMovementController::Update() {}
