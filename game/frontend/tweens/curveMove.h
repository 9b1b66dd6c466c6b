// The sliding tween that also waits while the rate-us panel is up.
#pragma once

#include "game/frontend/tweens/CurveMoveNew.h"

class curveMove : public CurveMoveNew {
    HARROW_CLASS(curveMove, CurveMoveNew)
public:
    Ref<GameObject> RateUsPanel;

    static void Reflect(ClassBuilder<curveMove>& c);

protected:
    bool Frozen() const override;
};
