// reward_coins: registered with the engine.
#include "game/ads/reward_coins.h"
