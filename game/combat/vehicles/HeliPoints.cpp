// Registers the helicopter point list.
#include "game/combat/vehicles/HeliPoints.h"
