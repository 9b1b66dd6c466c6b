// Hides other HUD pieces while its object shows (the sniper scope over the middle of the screen):
// what was showing when it appeared shows again when it goes, and what is switched on meanwhile
// stays hidden until then.
#pragma once

#include "engine/core/Core.h"

#include <vector>

class HideWhileShown : public Behaviour {
    HARROW_CLASS(HideWhileShown, Behaviour)
public:
    std::vector<Ref<GameObject>> hidden;

    void OnEnable() override;
    void LateUpdate() override;
    void OnDisable() override;

    static void Reflect(ClassBuilder<HideWhileShown>& c);

private:
    void HideShowing(bool remember);
    std::vector<Ref<GameObject>> restore_;
};
