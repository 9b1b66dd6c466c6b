// Swaps the weapon's magazine for the one in the hand during the reload animation.
#pragma once

#include "engine/core/Core.h"

class DummyMagHadler : public Behaviour {
    HARROW_CLASS(DummyMagHadler, Behaviour)
public:
    Ref<GameObject> MyMag, MyDummyMag; // the weapon's real magazine; the one held in the hand

    void OnDummyMag();
    void OffDummyMag();

    static void Reflect(ClassBuilder<DummyMagHadler>& c);
};
