// A hint that tells how to fire the weapon in hand: one text for an automatic weapon (hold FIRE),
// another for a semi-automatic one (tap FIRE), switched whenever the weapon in hand changes.
#pragma once

#include "engine/core/Core.h"

#include <string>

class PlayerWeapons;
class Text;

class FireModeHint : public Behaviour {
    HARROW_CLASS(FireModeHint, Behaviour)
public:
    Ref<PlayerWeapons> weapons;
    std::string autoText; // shown while an automatic weapon (or none) is in hand
    std::string semiText; // shown while a semi-automatic one is
    Ref<Text> label;      // the text on this object when not set

    void OnEnable() override;
    void Update() override;

    static void Reflect(ClassBuilder<FireModeHint>& c);

private:
    void Show();
};
