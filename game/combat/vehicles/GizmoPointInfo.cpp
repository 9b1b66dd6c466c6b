// Registers the point pair of the enemy car.
#include "game/combat/vehicles/GizmoPointInfo.h"
