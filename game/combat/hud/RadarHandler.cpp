// Holds the HUD radar for the HUD controller.
#include "game/combat/hud/RadarHandler.h"
