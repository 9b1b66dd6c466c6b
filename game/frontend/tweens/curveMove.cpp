// The sliding tween held back by the rate-us panel.
#include "game/frontend/tweens/curveMove.h"

void curveMove::Reflect(ClassBuilder<curveMove>& c) { c.Field("RateUsPanel", &curveMove::RateUsPanel); }

bool curveMove::Frozen() const { return CurveMoveNew::Frozen() || (RateUsPanel && RateUsPanel->activeInHierarchy()); }
