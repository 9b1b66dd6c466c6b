// The combined arsenal-and-store screen's tabs.
#include "game/frontend/arsenal/WeaponStoreCombined.h"

#include "engine/render/Camera.h"

// Switches the tabs of the combined screen. The assault, sniper and gunner handlers go through
// Open, which clears everything with OffAll and then shows one page and marks one button. OffAll
// reaches only what AllButtons and Weapons list, so a page or button left out of them would stay
// on beside the next tab.
void WeaponStoreCombined::Reflect(ClassBuilder<WeaponStoreCombined>& c) {
    c.Field("SelectedPanel", &WeaponStoreCombined::SelectedPanel);
    c.Field("AllButtons", &WeaponStoreCombined::AllButtons);
    c.Field("MedkitButton", &WeaponStoreCombined::MedkitButton);
    c.Field("AirSTrikeButton", &WeaponStoreCombined::AirSTrikeButton);
    c.Field("AssaultButton", &WeaponStoreCombined::AssaultButton);
    c.Field("SniperButton", &WeaponStoreCombined::SniperButton);
    c.Field("GunnerButton", &WeaponStoreCombined::GunnerButton);
    c.Field("Weapons", &WeaponStoreCombined::Weapons);
    c.Field("Assault", &WeaponStoreCombined::Assault);
    c.Field("Sniper", &WeaponStoreCombined::Sniper);
    c.Field("Gunner", &WeaponStoreCombined::Gunner);
    c.Field("MedicKit", &WeaponStoreCombined::MedicKit);
    c.Field("Airstrike", &WeaponStoreCombined::Airstrike);
    c.Field("MainMenuPanel", &WeaponStoreCombined::MainMenuPanel);
    c.Op("AssaultPressed", &WeaponStoreCombined::AssaultPressed);
    c.Op("SniperPressed", &WeaponStoreCombined::SniperPressed);
    c.Op("GunnerPressed", &WeaponStoreCombined::GunnerPressed);
    c.Op("OffAll", &WeaponStoreCombined::OffAll);
    c.Op("MedKitPressed", &WeaponStoreCombined::MedKitPressed);
    c.Op("AirSTrikePressd", &WeaponStoreCombined::AirSTrikePressd);
    c.Op("BackPressed", &WeaponStoreCombined::BackPressed);
}

namespace {

// Plays nothing when the scene has no main camera.
void Click() {
    if (Camera* cam = Camera::main()) cam->gameObject()->SendMessage("Click");
}

// The selection mark is the button's first child, so the order of a button's children matters; a
// missing button or one without children is skipped.
void SelectedLook(GameObject* button, bool on) {
    if (button && button->transform()->childCount() > 0) button->transform()->GetChild(0)->gameObject()->SetActive(on);
}

} // namespace

// The value 1 brings the assault tab back each time the screen is enabled, even if another tab was
// open before. It goes through the ordinary handler, so the click is sent too.
void WeaponStoreCombined::OnEnable() {
    // The store's own opening (2) leaves the tabs as they were.
    if (SelectedPanel == 1) AssaultPressed();
}

void WeaponStoreCombined::Open(GameObject* page, GameObject* button) {
    // Clearing has to come first: the page about to open is normally listed in Weapons as well,
    // and clearing afterwards would hide it again.
    OffAll();
    // A tab without a page still gets its button marked, leaving the page area empty.
    if (page) page->SetActive(true);
    SelectedLook(button, true);
    Click();
}

void WeaponStoreCombined::AssaultPressed() { Open(Assault, AssaultButton); }

void WeaponStoreCombined::SniperPressed() { Open(Sniper, SniperButton); }

void WeaponStoreCombined::GunnerPressed() { Open(Gunner, GunnerButton); }

// Also registered as an operation, so it can be called without Open; the screen is then left with
// no listed page showing and no listed button marked.
void WeaponStoreCombined::OffAll() {
    // Goes through the whole list rather than remembering the last tab, so it also clears pages
    // and marks that the scene had switched on from the start.
    for (const Ref<GameObject>& button : AllButtons) SelectedLook(button, false);
    for (const Ref<GameObject>& page : Weapons)
        if (page) page->SetActive(false);
    Click();
}

void WeaponStoreCombined::BackPressed() {
    gameObject()->SetActive(false);
    if (MainMenuPanel) MainMenuPanel->SetActive(true);
    // The message goes to the camera's object, not to this screen, so switching the screen off
    // first does not hold it back.
    Click();
}
