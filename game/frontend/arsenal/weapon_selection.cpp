// The arsenal screen of one weapon type.
#include "game/frontend/arsenal/weapon_selection.h"

#include "engine/ui/Text.h"

void weapon_selection::Reflect(ClassBuilder<weapon_selection>& c) {
    c.Field("MyWeaponType", &weapon_selection::MyWeaponType);
    c.Field("total_weapons", &weapon_selection::total_weapons);
    c.Field("current_weapon", &weapon_selection::current_weapon);
    c.Field("guns", &weapon_selection::guns);
    c.Field("guns_activated_blip", &weapon_selection::guns_activated_blip);
    c.Field("loading_panel", &weapon_selection::loading_panel);
    c.Field("not_enough_coinobj", &weapon_selection::not_enough_coinobj);
    c.Field("level_sel_panel", &weapon_selection::level_sel_panel);
    c.Field("store_panel", &weapon_selection::store_panel);
    c.Field("weapon_button", &weapon_selection::weapon_button);
    c.Field("upgrade_guns", &weapon_selection::upgrade_guns);
    c.Field("ads_obj", &weapon_selection::ads_obj);
    c.Field("WeaponPanel", &weapon_selection::WeaponPanel);
    c.Field("WeaponButtons", &weapon_selection::WeaponButtons);
    c.Field("level_no", &weapon_selection::level_no);
    c.Field("CharacterPanel", &weapon_selection::CharacterPanel);
    c.Field("Parent", &weapon_selection::Parent);
    c.Field("MainMenuPanel", &weapon_selection::MainMenuPanel);
    c.Op("activate_weapon", &weapon_selection::activate_weapon);
    c.Op("disable_all", &weapon_selection::disable_all);
    // Two buttons share the name in the screens: the strip's (an index) and the arrow (none).
    c.Op("next_weapon_btn_click_index", static_cast<void (weapon_selection::*)(int)>(&weapon_selection::next_weapon_btn_click));
    c.Op("next_weapon_btn_click", static_cast<void (weapon_selection::*)()>(&weapon_selection::next_weapon_btn_click));
    c.Op("prev_weapon_btn_click", &weapon_selection::prev_weapon_btn_click);
    c.Op("buy_weapon", &weapon_selection::buy_weapon);
    c.Op("BuyThisWeapon", &weapon_selection::BuyThisWeapon);
    c.Op("set_game_data_values", &weapon_selection::set_game_data_values);
    c.Op("next_pressed", &weapon_selection::next_pressed);
    c.Op("back_pressed", &weapon_selection::back_pressed);
    c.Op("Test_Weapon", &weapon_selection::Test_Weapon);
    c.Op("rate_us_pressed", &weapon_selection::rate_us_pressed);
    c.Op("open_store", &weapon_selection::open_store);
    c.Op("upgrade_weapon", &weapon_selection::upgrade_weapon);
    c.Op("back_of_upgrade", &weapon_selection::back_of_upgrade);
    c.Op("SkinsPressed", &weapon_selection::SkinsPressed);
    c.Op("BackOfSkinsPressed", &weapon_selection::BackOfSkinsPressed);
    c.Op("Show_Banner", &weapon_selection::Show_Banner);
    c.Op("Hide_Banner", &weapon_selection::Hide_Banner);
}

void weapon_selection::Awake() {}
void weapon_selection::OnEnable() {}
void weapon_selection::activate_weapon() {}
void weapon_selection::disable_all() {}
void weapon_selection::next_weapon_btn_click(int) {}
void weapon_selection::next_weapon_btn_click() {}
void weapon_selection::prev_weapon_btn_click() {}
void weapon_selection::buy_weapon(Text*) {}
void weapon_selection::BuyThisWeapon(int) {}
void weapon_selection::set_game_data_values() {}
void weapon_selection::next_pressed() {}
void weapon_selection::back_pressed() {}
void weapon_selection::Test_Weapon(int) {}
void weapon_selection::rate_us_pressed() {}
void weapon_selection::open_store() {}
void weapon_selection::upgrade_weapon(int) {}
void weapon_selection::back_of_upgrade() {}
void weapon_selection::SkinsPressed(int) {}
void weapon_selection::BackOfSkinsPressed() {}
void weapon_selection::Show_Banner(BANNERTYPE) {}
void weapon_selection::Hide_Banner() {}
