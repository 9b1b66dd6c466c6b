// The magazine swap of the reload animation.
#include "game/combat/weapons/DummyMagHadler.h"

void DummyMagHadler::Reflect(ClassBuilder<DummyMagHadler>& c) {
    c.Field("MyMag", &DummyMagHadler::MyMag);
    c.Field("MyDummyMag", &DummyMagHadler::MyDummyMag);
    c.Op("OnDummyMag", &DummyMagHadler::OnDummyMag);
    c.Op("OffDummyMag", &DummyMagHadler::OffDummyMag);
}

void DummyMagHadler::OnDummyMag() {}
void DummyMagHadler::OffDummyMag() {}
