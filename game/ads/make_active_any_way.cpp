// make_active_any_way: registered with the engine.
#include "game/ads/make_active_any_way.h"
