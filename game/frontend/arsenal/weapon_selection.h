// One arsenal screen: the three weapons of a weapon type with their button strip; buys at the
// printed price, equips, browses, and opens the upgrade, skin, store and test screens.
#pragma once

#include "engine/core/Core.h"

#include "game/ads/AdTypes.h"
#include "game/frontend/arsenal/WeaponTypes.h"

#include <string>
#include <vector>

class Text;

class weapon_selection : public Behaviour {
    HARROW_CLASS(weapon_selection, Behaviour)
public:
    WeaponTypes MyWeaponType = WeaponTypes::Assault;
    int total_weapons = 6;             // last screen index; guns length - 1 once enabled
    int current_weapon = 0;            // screen index (1-3) of the weapon shown
    std::vector<Ref<GameObject>> guns; // weapon models by screen index (0 unused), each with a guns card
    std::vector<Ref<GameObject>> guns_activated_blip;
    Ref<GameObject> loading_panel;      // the scene loader's panel
    Ref<GameObject> not_enough_coinobj; // the not-enough-coins panel
    Ref<GameObject> level_sel_panel, store_panel;
    Ref<GameObject> weapon_button;              // the screen's button strip
    std::vector<Ref<GameObject>> upgrade_guns;  // upgrade rows of each weapon, by index
    Ref<GameObject> ads_obj;                    // found by tag "ads_obj"
    Ref<GameObject> WeaponPanel;                // hidden while skins are shown
    std::vector<Ref<GameObject>> WeaponButtons; // strip button per screen index: child 1 highlight, child 2 lock
    int level_no = 0;
    Ref<GameObject> CharacterPanel, Parent, MainMenuPanel; // next screen, this screen's container, main panel

    // Read by the developers' test screen; nothing sets it.
    inline static bool is_weapon_selection = false;

    void Awake() override;
    void OnEnable() override;

    void activate_weapon();
    void disable_all();
    // Browses to screen index wep_no (the strip's buttons).
    void next_weapon_btn_click(int wep_no);
    void next_weapon_btn_click();
    void prev_weapon_btn_click();
    // Buys the shown weapon at the price printed in coins_req.
    void buy_weapon(Text* coins_req);
    // The rewarded-video reward: unlocks and equips weapon Pr_WeaponNum without coins.
    void BuyThisWeapon(int Pr_WeaponNum);
    void set_game_data_values();
    void next_pressed();
    void back_pressed();
    void Test_Weapon(int weapon_no);
    void rate_us_pressed();
    void open_store();
    void upgrade_weapon(int n);
    void back_of_upgrade();
    void SkinsPressed(int GunNum);
    void BackOfSkinsPressed();
    void Show_Banner(BANNERTYPE type);
    void Hide_Banner();

    // The number (1-9) of the weapon shown: its card's, when the card is of this screen's type.
    int ShownWeaponNumber() const;
    // Whole decimal numbers only ("250", " 250 "); false for anything else.
    static bool ParsePrice(const std::string& text, int& price);

    static void Reflect(ClassBuilder<weapon_selection>& c);

private:
    GameObject* Model(int index) const;
    void ShowModel(int index, bool on) const;
    // Unlocks the shown weapon and selects it for this type.
    void Unlock();
    void Sound(const char* message) const;
};
