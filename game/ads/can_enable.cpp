// can_enable: registered with the engine.
#include "game/ads/can_enable.h"
