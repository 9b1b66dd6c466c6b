// AdLabel: registered with the engine.
#include "game/ads/AdLabel.h"
