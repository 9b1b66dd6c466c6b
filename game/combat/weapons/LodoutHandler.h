// The team-deathmatch load-out chooser: open for a few seconds at the level start, then it equips
// the chosen load-out.
#pragma once

#include "engine/core/Core.h"
#include "engine/ui/Sprite.h"

#include <memory>
#include <vector>

class InGameGUI;
class PlayerWeapons;

class LodoutHandler : public Behaviour {
    HARROW_CLASS(LodoutHandler, Behaviour)
public:
    bool PlayerCanGetDamage = true;
    float TimerForLoadOut = 3;                    // seconds the chooser stays open
    std::vector<Ref<GameObject>> PanelsOfLoadOut; // one panel per load-out
    std::vector<Ref<GameObject>> LoadOutButtons;  // one button per load-out
    Ref<InGameGUI> InGameGuiScript;
    std::shared_ptr<Sprite> SelectedImage, DeSelectedImage;
    Ref<PlayerWeapons> PlayerWeaponScript;

    void OnEnable() override;
    void OnLoadOutsPanels(int PrNum);
    void OFFLoadOut();

    static void Reflect(ClassBuilder<LodoutHandler>& c);
};
