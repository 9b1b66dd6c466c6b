// The player's reader of the touch controls.
#include "game/combat/player/InputControl.h"
