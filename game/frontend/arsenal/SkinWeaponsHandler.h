// The skin chooser of one weapon. Shell: skins come later.
#pragma once

#include "engine/core/Core.h"

#include <vector>

class SkinWeaponsHandler : public Behaviour {
    HARROW_CLASS(SkinWeaponsHandler, Behaviour)
public:
    int WeaponNum = 1;
    std::vector<Ref<GameObject>> SkinButtons; // child 0 of each: its selection mark
    std::vector<Ref<GameObject>> SkinPanels;

    void SkinButtonClicked(int) {}

    static void Reflect(ClassBuilder<SkinWeaponsHandler>& c);
};
