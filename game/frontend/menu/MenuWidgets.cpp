// The menu's small panel components.
#include "game/frontend/menu/MenuWidgets.h"

#include "engine/anim/Animator.h"
#include "engine/platform/Application.h"
#include "engine/platform/PlayerPrefs.h"
#include "game/ads/links.h"
#include "game/frontend/menu/MenuCommon.h"
#include "game/frontend/startup/PrefKeys.h"

// Small panel components that mostly switch objects on and off. The pausing panel drives the
// global time scale while it is active, the gift panel schedules its own OpenCrate, and the rate
// panel's handlers hide the panel, open the rating link or quit the application.
void TimeScaleOnEnableDisable::Reflect(ClassBuilder<TimeScaleOnEnableDisable>&) {}

void TimeScaleOnEnableDisable::Update() { Time::setTimeScale(0); }

void TimeScaleOnEnableDisable::OnDisable() { Time::setTimeScale(1); }

void SwitchPanelHandler::Reflect(ClassBuilder<SwitchPanelHandler>& c) {
    c.Op("OffThisPanel", &SwitchPanelHandler::OffThisPanel);
}

void SwitchPanelHandler::OffThisPanel() { gameObject()->SetActive(false); }

void chest::Reflect(ClassBuilder<chest>& c) {
    c.Field("panel", &chest::panel);
    c.Op("End", &chest::End);
}

void chest::End() {
    menu::Show(panel, true);
    gameObject()->SetActive(false);
}

void GiftPanelController::Reflect(ClassBuilder<GiftPanelController>& c) {
    c.Field("Crate", &GiftPanelController::Crate);
    c.Field("time", &GiftPanelController::time);
    c.Op("OpenCrate", &GiftPanelController::OpenCrate);
}

void GiftPanelController::OnEnable() {
    menu::Show(Crate, true);
    // OpenCrate is given by name, so renaming the method means changing this string too.
    Invoke("OpenCrate", time);
}

void GiftPanelController::OpenCrate() {
    // The panel's own animator stops as the crate's starts; either may be missing without blocking
    // the other step.
    if (Animator* own = GetComponent<Animator>()) own->enabled = false;
    if (Crate)
        if (Animator* crate = Crate->GetComponent<Animator>()) crate->enabled = true;
}

void rate_us_panel::Reflect(ClassBuilder<rate_us_panel>& c) {
    c.Field("main_menu", &rate_us_panel::main_menu);
    c.Op("rate_us_pressed", &rate_us_panel::rate_us_pressed);
    c.Op("rate_us_ingame_pressed", &rate_us_panel::rate_us_ingame_pressed);
    c.Op("close_ingame_pressed", &rate_us_panel::close_ingame_pressed);
    c.Op("close_main_menu_pressed", &rate_us_panel::close_main_menu_pressed);
}

void rate_us_panel::rate_us_pressed() {
    menu::Sound("Click", false);
    gameObject()->SetActive(false);
    menu::Show(main_menu, true);
}

void rate_us_panel::rate_us_ingame_pressed() {
    menu::Sound("Click", false);
    links::Open(links::rate_us_link);
    PlayerPrefs::SetInt(prefkeys::kRateUsPressed, 1);
    gameObject()->SetActive(false);
}

void rate_us_panel::close_ingame_pressed() {
    menu::Sound("Click", false);
    gameObject()->SetActive(false);
}

void rate_us_panel::close_main_menu_pressed() { Application::Quit(); }
