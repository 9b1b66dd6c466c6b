// show_interstitial_ad: registered with the engine.
#include "game/ads/show_interstitial_ad.h"
