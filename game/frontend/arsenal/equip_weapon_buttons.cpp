// The equip buttons of a weapon card.
#include "game/frontend/arsenal/equip_weapon_buttons.h"

#include "engine/render/Camera.h"

#include "game/frontend/arsenal/game_data.h"
#include "game/frontend/arsenal/guns.h"
#include "game/frontend/arsenal/weapon_selection.h"

// Decides which buttons beside a weapon card are visible, by comparing the card's number with the
// weapon selected for its type in game_data. A press on equip does not write the selection here:
// it sends set_game_data_values to an arsenal screen, which equips the weapon it is showing. The
// buttons are then worked out again from the record.
void equip_weapon_buttons::Reflect(ClassBuilder<equip_weapon_buttons>& c) {
    c.Field("MyWeaponType", &equip_weapon_buttons::MyWeaponType);
    c.Field("equip_btn_obj", &equip_weapon_buttons::equip_btn_obj);
    c.Field("equiped_btn_obj", &equip_weapon_buttons::equiped_btn_obj);
    c.Field("play_button", &equip_weapon_buttons::play_button);
    c.Field("gun", &equip_weapon_buttons::gun);
    c.Field("my_weapon_no", &equip_weapon_buttons::my_weapon_no);
    c.Field("weapon_no", &equip_weapon_buttons::weapon_no);
    c.Op("activate_equip_btn", &equip_weapon_buttons::activate_equip_btn);
    c.Op("btn_equip", &equip_weapon_buttons::btn_equip);
}

void equip_weapon_buttons::Start() { activate_equip_btn(); }

// The selection may have changed while the card was hidden, so the buttons are worked out at each
// enable as well as at Start.
void equip_weapon_buttons::OnEnable() { activate_equip_btn(); }

void equip_weapon_buttons::activate_equip_btn() {
    weapon_no = game_data::Instance()->get_ist_weapon_no(MyWeaponType);
    // A guns card, when there is one, overrides the number set in my_weapon_no; without one that
    // number stands.
    if (auto* card = GetComponent<guns>()) my_weapon_no = card->this_weapon_no;
    const bool selected = weapon_no == my_weapon_no;
    if (equiped_btn_obj) equiped_btn_obj->SetActive(false);
    // Equip and play are opposites: the selected weapon can be played, another one has to be
    // equipped first.
    if (equip_btn_obj) equip_btn_obj->SetActive(!selected);
    if (play_button) play_button->SetActive(selected);
}

namespace {

// The screen this card sits on; else a screen of the card's type; else the first one found.
weapon_selection* ScreenOf(const equip_weapon_buttons& buttons) {
    if (auto* own = buttons.gameObject()->GetComponentInParent<weapon_selection>()) return own;
    std::vector<weapon_selection*> screens = Object::FindObjectsOfType<weapon_selection>();
    for (weapon_selection* s : screens)
        if (s->MyWeaponType == buttons.MyWeaponType) return s;
    return screens.empty() ? nullptr : screens.front();
}

} // namespace

void equip_weapon_buttons::btn_equip() {
    if (weapon_selection* screen = ScreenOf(*this))
        screen->gameObject()->SendMessage("set_game_data_values");
    else
        Log::Error("equip_weapon_buttons: no arsenal screen in the scene to equip weapon ", my_weapon_no, " on");
    // Reads the selection back instead of assuming success, so if the screen refuses the weapon
    // the equip button stays.
    activate_equip_btn();
    if (Camera* cam = Camera::main()) cam->gameObject()->SendMessage("Click");
}
