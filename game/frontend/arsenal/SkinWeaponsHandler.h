// The skin chooser of one weapon: marks a skin button and shows that skin on the model.
#pragma once

#include "engine/core/Core.h"

#include <vector>

class SkinWeaponsHandler : public Behaviour {
    HARROW_CLASS(SkinWeaponsHandler, Behaviour)
public:
    int WeaponNum = 1;
    std::vector<Ref<GameObject>> SkinButtons; // child 0 of each: its selection mark
    std::vector<Ref<GameObject>> SkinPanels;

    void OnEnable() override;

    // Shows skin SKinNum (a look only: nothing is applied).
    void SkinButtonClicked(int SKinNum);

    // Marks button `skin` and shows panel `skin`; a number outside the arrays shows none of them.
    void Show(int skin);

    static void Reflect(ClassBuilder<SkinWeaponsHandler>& c);
};
