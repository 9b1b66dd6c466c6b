// Auto aim on or off.
#include "game/frontend/settings/AutoAimHandler.h"

#include "engine/platform/PlayerPrefs.h"
#include "game/frontend/menu/MenuCommon.h"
#include "game/frontend/startup/PrefKeys.h"

// Keeps a stored preference, a static flag for the whole run and two switch faces in step.
// Enabling loads the stored choice, or stores "on" at the first run, while a click inverts it;
// both paths finish by redrawing the faces.
void AutoAimHandler::Reflect(ClassBuilder<AutoAimHandler>& c) {
    c.Field("ON", &AutoAimHandler::ON);
    c.Field("OFF", &AutoAimHandler::OFF);
    c.Op("AutoAimClicked", &AutoAimHandler::AutoAimClicked);
}

void AutoAimHandler::OnEnable() {
    if (PlayerPrefs::HasKey(prefkeys::kAutoAim)) {
        AutoAImAllowed = PlayerPrefs::GetInt(prefkeys::kAutoAim) == 1;
    } else {
        PlayerPrefs::SetInt(prefkeys::kAutoAim, 1);
        AutoAImAllowed = true;
    }
    ShowFaces(PlayerPrefs::GetInt(prefkeys::kAutoAim) == 1);
}

void AutoAimHandler::AutoAimClicked() {
    menu::Sound("Click");
    // Inverts the stored number, not the static flag: 1 becomes 0, and anything else, such as 0 or
    // 5, becomes 1.
    const bool on = PlayerPrefs::GetInt(prefkeys::kAutoAim) != 1;
    PlayerPrefs::SetInt(prefkeys::kAutoAim, on ? 1 : 0);
    AutoAImAllowed = on;
    ShowFaces(on);
}

void AutoAimHandler::ShowFaces(bool on) {
    if (ON) ON->SetActive(on);
    if (OFF) OFF->SetActive(!on);
}
