// The audio switches.
#include "game/frontend/sounds/GameManager1.h"

void GameManager1::Reflect(ClassBuilder<GameManager1>&) {}
