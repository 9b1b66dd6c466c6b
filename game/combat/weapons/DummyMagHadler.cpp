// The magazine swap of the reload animation (its events call these).
#include "game/combat/weapons/DummyMagHadler.h"

// Two animation events switch a pair of objects in opposite directions, so one magazine is hidden
// as the other appears; an empty reference is skipped and the other object still switches.
void DummyMagHadler::Reflect(ClassBuilder<DummyMagHadler>& c) {
    c.Field("MyMag", &DummyMagHadler::MyMag);
    c.Field("MyDummyMag", &DummyMagHadler::MyDummyMag);
    c.Op("OnDummyMag", &DummyMagHadler::OnDummyMag);
    c.Op("OffDummyMag", &DummyMagHadler::OffDummyMag);
}

void DummyMagHadler::OnDummyMag() {
    if (MyDummyMag) MyDummyMag->SetActive(true);
    if (MyMag) MyMag->SetActive(false);
}

void DummyMagHadler::OffDummyMag() {
    if (MyDummyMag) MyDummyMag->SetActive(false);
    if (MyMag) MyMag->SetActive(true);
}
