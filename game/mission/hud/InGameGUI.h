// The level's HUD controller. So far the end call (taken once: the first outcome stands), the
// death counters' refresh and the fields the level flow switches; the scoring, the panels and the
// HUD's buttons come with the rest of the HUD.
#pragma once

#include "engine/core/Core.h"

class Image;
class Sprite;
class game_starter;

class InGameGUI : public Behaviour {
    HARROW_CLASS(InGameGUI, Behaviour)
public:
    Ref<GameObject> GamePlayCanvas, GamePLayUiCanvas;
    Ref<GameObject> pause_panel;
    Ref<Image> AutoShootImage;
    std::shared_ptr<Sprite> OffAutoShootSprite, OnAutoShootSprite;
    Ref<game_starter> StarterScript;
    bool AirStrikePressed = false;

    bool is_game_ended = false; // set once
    bool game_status = false;   // true: won

    // The level is over: acts only the first time in a scene.
    void game_is_ended(bool status);
    void UpdateDeathCounts();
    // A head-shot kill by the player.
    void PlayHeadShot() {}
    // Shows only the weapon button of the chosen team-deathmatch load-out.
    void UpdateLoadOutGui() {}

    static void Reflect(ClassBuilder<InGameGUI>& c);
};
