// The ammunition label: "Ammo : " and the count, with the magazines when they are shown.
#pragma once

#include "engine/core/Core.h"

class Text;

class AmmoText : public Behaviour {
    HARROW_CLASS(AmmoText, Behaviour)
public:
    int ammoGui = 0;      // rounds in the weapon, written by the weapon
    int ammoGui2 = 0;     // magazines or rounds in reserve
    bool showMags = true; // add " / " and the magazines
    Ref<Text> label;      // the text on this object when not set

    void Update() override;

    static void Reflect(ClassBuilder<AmmoText>& c);

private:
    int shownAmmo_ = -512, shownMags_ = -512; // so the first frame always writes
    bool shownWithMags_ = true;
};
