// The menu's small panel components: a pausing panel, a close button, the chest and gift
// animations' ends and the rate panel.
#pragma once

#include "engine/core/Core.h"

// Holds the game paused while its panel is shown.
class TimeScaleOnEnableDisable : public Behaviour {
    HARROW_CLASS(TimeScaleOnEnableDisable, Behaviour)
public:
    void Update() override;
    void OnDisable() override;

    static void Reflect(ClassBuilder<TimeScaleOnEnableDisable>& c);
};

// A close button's target: switches its own panel off.
class SwitchPanelHandler : public Behaviour {
    HARROW_CLASS(SwitchPanelHandler, Behaviour)
public:
    void OffThisPanel();

    static void Reflect(ClassBuilder<SwitchPanelHandler>& c);
};

// The chest animation's last event shows the panel behind it.
class chest : public Behaviour {
    HARROW_CLASS(chest, Behaviour)
public:
    Ref<GameObject> panel;

    void End();

    static void Reflect(ClassBuilder<chest>& c);
};

// Shows the crate and opens it a while later.
class GiftPanelController : public Behaviour {
    HARROW_CLASS(GiftPanelController, Behaviour)
public:
    Ref<GameObject> Crate;
    float time = 0; // game seconds before the crate opens

    void OnEnable() override;
    void OpenCrate();

    static void Reflect(ClassBuilder<GiftPanelController>& c);
};

// The rate panel's buttons, in the menu and in a level.
class rate_us_panel : public Behaviour {
    HARROW_CLASS(rate_us_panel, Behaviour)
public:
    Ref<GameObject> main_menu;

    void rate_us_pressed();
    void rate_us_ingame_pressed();
    void close_ingame_pressed();
    void close_main_menu_pressed();

    static void Reflect(ClassBuilder<rate_us_panel>& c);
};
