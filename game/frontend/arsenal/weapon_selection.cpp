// The arsenal screen of one weapon type.
#include "game/frontend/arsenal/weapon_selection.h"

#include "engine/platform/PlayerPrefs.h"
#include "engine/render/Camera.h"
#include "engine/ui/Text.h"

#include "game/ads/AdManager.h"
#include "game/ads/links.h"
#include "game/frontend/arsenal/game_data.h"
#include "game/frontend/arsenal/guns.h"
#include "game/frontend/store/show_values.h"
#include "game/frontend/startup/PrefKeys.h"

#include <cctype>
#include <climits>

// Runs the arsenal screen of one weapon type: browsing, buying, equipping and leaving. Browsing
// moves current_weapon, a screen index from 1, while the stores hold weapon numbers;
// ShownWeaponNumber turns the first into the second, and activate_weapon turns the stored
// selection back into an index. Purchases and rewards for a weapon on this screen meet in Unlock,
// which stores ownership, selects the weapon and redraws. Equipping goes through
// set_game_data_values, which also copies the weapon's upgrade levels into game_data.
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
    // One name cannot carry both buttons: the strip's takes an index, the arrow's nothing.
    c.Op("next_weapon_btn_click_index",
         static_cast<void (weapon_selection::*)(int)>(&weapon_selection::next_weapon_btn_click));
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

namespace {

// An unset reference is passed over, so a scene may leave out panels it does not use.
void Switch(GameObject* o, bool on) {
    if (o) o->SetActive(on);
}

// Child i of a strip button: 1 its highlight, 2 its lock look.
void SwitchChild(const std::vector<Ref<GameObject>>& buttons, int index, int child, bool on) {
    // Callers loop over lists of differing length or pass a button's index straight in, so the
    // range and the empty slot are both checked here.
    if (index < 0 || index >= static_cast<int>(buttons.size()) || !buttons[static_cast<size_t>(index)]) return;
    Transform* t = buttons[static_cast<size_t>(index)]->transform();
    // A button with fewer children simply lacks that look.
    if (child < t->childCount()) Switch(t->GetChild(child)->gameObject(), on);
}

std::string LevelKey(int weapon_number, const char* kind) { return prefkeys::WeaponUpgrade(weapon_number, kind); }

void RefreshWallet() { show_values::ShowAll(); }

} // namespace

// ---------------------------------------------------------------- looks

GameObject* weapon_selection::Model(int index) const {
    // Index 0 is refused even though the list has an element 0, because screen indexes start at 1.
    if (index < 1 || index >= static_cast<int>(guns.size())) return nullptr;
    return guns[static_cast<size_t>(index)].get();
}

void weapon_selection::ShowModel(int index, bool on) const { Switch(Model(index), on); }

int weapon_selection::ShownWeaponNumber() const {
    // The card on the model decides, provided its number is of this type; otherwise the position
    // does, so sniper index 2 gives 5. An index outside 1 to 3 with no usable card gives 0, which
    // IsOfType rejects in the callers. The type is written ::guns because the member list guns
    // hides its name.
    if (GameObject* model = Model(current_weapon))
        if (auto* card = model->GetComponent<::guns>();
            card && weapon_types::IsOfType(card->this_weapon_no, MyWeaponType))
            return card->this_weapon_no;
    return weapon_types::WeaponOnScreen(MyWeaponType, current_weapon);
}

void weapon_selection::Sound(const char* message) const {
    // A camera with no handler for the message is accepted, so a missing sound does not stop a
    // button from working.
    if (Camera* cam = Camera::main()) cam->gameObject()->SendMessage(message, SendMessageOptions::DontRequireReceiver);
}

void weapon_selection::Awake() {
    Switch(weapon_button, true);
    activate_weapon();
}

void weapon_selection::OnEnable() {
    // Looked up at each enable; Show_Banner and Hide_Banner use the result and do nothing if it
    // was not found.
    ads_obj = GameObject::FindWithTag("ads_obj");
    RefreshWallet();
    activate_weapon();
    // Element 0 is not counted: a list of four entries means three weapons. The arrow buttons wrap
    // at this number.
    total_weapons = static_cast<int>(guns.size()) - 1;
}

void weapon_selection::activate_weapon() {
    const int selected = game_data::Instance()->get_ist_weapon_no(MyWeaponType);
    const int models = static_cast<int>(guns.size());
    // Highlights are cleared before one is set below, otherwise the previous selection would stay
    // lit beside the new one.
    for (int b = 0; b < models; ++b) SwitchChild(WeaponButtons, b, 1, false);

    // The lock looks follow this screen's own type, whatever the stored selection holds.
    for (int b = 1; b < static_cast<int>(WeaponButtons.size()); ++b)
        SwitchChild(WeaponButtons, b, 2, !weapon_types::IsOwned(weapon_types::WeaponOnScreen(MyWeaponType, b)));

    // Turns the stored weapon number into this screen's index: sniper weapon 5 becomes 2.
    int w = weapon_types::IsOfType(selected, MyWeaponType) ? weapon_types::ScreenIndex(selected) : selected;
    // A selection this screen cannot show (a damaged key) opens on the first weapon.
    if (w < 1 || w >= models) w = 1;
    SwitchChild(WeaponButtons, w, 1, true);
    // Switches the other models off in the same pass, so whatever was being browsed gives way to
    // the selection.
    for (int j = 1; j < models; ++j) ShowModel(j, j == w);
    current_weapon = w;
    // The value stored is the screen index, not the weapon number.
    PlayerPrefs::SetInt(prefkeys::kCurrentWeapon, w);
}

void weapon_selection::disable_all() {
    for (int j = 1; j < static_cast<int>(guns.size()); ++j) ShowModel(j, false);
}

// ---------------------------------------------------------------- browsing

void weapon_selection::next_weapon_btn_click(int wep_no) {
    // A press on the weapon already shown changes nothing and makes no sound.
    if (wep_no == current_weapon) return;
    ShowModel(current_weapon, false);
    for (int b = 0; b < static_cast<int>(WeaponButtons.size()); ++b) SwitchChild(WeaponButtons, b, 1, false);
    disable_all();
    // The highlight goes to an owned weapon; a locked one is shown without it.
    if (weapon_types::IsOwned(weapon_types::WeaponOnScreen(MyWeaponType, wep_no)))
        SwitchChild(WeaponButtons, wep_no, 1, true);
    // An index outside the list falls back to 1: on a screen of three weapons, 4 shows the first
    // model.
    current_weapon = wep_no > total_weapons || wep_no < 1 ? 1 : wep_no;
    ShowModel(current_weapon, true);
    Sound("Click");
}

void weapon_selection::next_weapon_btn_click() {
    // The old model is hidden before the index moves, since afterwards its index is no longer
    // known.
    ShowModel(current_weapon, false);
    current_weapon += 1;
    // With three weapons, going on from 3 gives 4 and wraps to 1.
    if (current_weapon > total_weapons) current_weapon = 1;
    ShowModel(current_weapon, true);
    Sound("Click");
}

void weapon_selection::prev_weapon_btn_click() {
    ShowModel(current_weapon, false);
    current_weapon -= 1;
    // Going back from 1 gives 0 and wraps to the last weapon.
    if (current_weapon < 1) current_weapon = total_weapons;
    ShowModel(current_weapon, true);
    Sound("Click");
}

// ---------------------------------------------------------------- buying and equipping

bool weapon_selection::ParsePrice(const std::string& text, int& price) {
    // Accepts a whole number with optional spaces around it and one sign: \" 250 \" and \"+250\"
    // both give 250, while \"1,000\" and \"12a\" fail. On failure price keeps its old value. A
    // negative number parses, so callers check the sign themselves.
    size_t i = 0, end = text.size();
    while (i < end && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    while (end > i && std::isspace(static_cast<unsigned char>(text[end - 1]))) --end;
    bool negative = false;
    if (i < end && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
    // Stops text that is empty, all spaces or a sign on its own, which would otherwise pass as 0.
    if (i == end) return false;
    long long value = 0;
    for (; i < end; ++i) {
        // The cast matters because isdigit is undefined for negative char values, which letters
        // outside ASCII can have.
        if (!std::isdigit(static_cast<unsigned char>(text[i]))) return false;
        value = value * 10 + (text[i] - '0');
        // Checked after each digit, so a long run of digits is refused before the long long itself
        // could overflow.
        if (value > INT_MAX) return false;
    }
    price = static_cast<int>(negative ? -value : value);
    return true;
}

void weapon_selection::Unlock() {
    // Taken before anything else, because activate_weapon at the end may change current_weapon and
    // with it the weapon shown.
    const int n = ShownWeaponNumber();
    // Ownership has to be stored before set_ist_weapon_no, which refuses a weapon that is not
    // owned.
    PlayerPrefs::SetInt(weapon_types::OwnedKey(n), 1);
    switch (MyWeaponType) {
    case WeaponTypes::Sniper:
        PlayerPrefs::SetInt(prefkeys::kSecondCurrentWeapon, n);
        break;
    case WeaponTypes::Gunner:
        PlayerPrefs::SetInt(prefkeys::kGunnerCurrentWeapon, n);
        break;
    default:
        // For assault, the screen index and the weapon number are the same for 1 to 3.
        PlayerPrefs::SetInt(prefkeys::kCurrentWeapon, current_weapon);
        break;
    }
    game_data::Instance()->set_ist_weapon_no(n, MyWeaponType);
    disable_all();
    // Reads back the selection and ownership just stored, so the lock look goes and the new weapon
    // is highlighted.
    activate_weapon();
}

void weapon_selection::buy_weapon(Text* coins_req) {
    const int n = ShownWeaponNumber();
    // Catches the 0 that ShownWeaponNumber gives when the index matches no weapon, before any key
    // is built from it.
    if (!weapon_types::IsOfType(n, MyWeaponType)) {
        Log::Warning("weapon_selection: no weapon of this screen is shown (index ", current_weapon,
                     "); nothing bought");
        return;
    }
    // A weapon already owned is equipped, never paid for twice.
    if (weapon_types::IsOwned(n)) {
        // With the weapon already owned, this comes down to selecting it and redrawing the screen;
        // the coins are not touched.
        Unlock();
        Sound("Click");
        return;
    }
    int price = 0;
    if (!coins_req || !ParsePrice(coins_req->text, price)) {
        Log::Warning("weapon_selection: the price of weapon ", n, " is not a whole number (\"",
                     coins_req ? coins_req->text : std::string(), "\"); nothing bought");
        return;
    }
    if (price < 0) {
        Log::Warning("weapon_selection: weapon ", n, " has a negative price (", price, "); nothing bought");
        return;
    }
    const int coins = PlayerPrefs::GetInt(prefkeys::kTotalCoins, 0);
    // A balance equal to the price is enough, and a price of 0 is accepted too.
    if (coins >= price) {
        Unlock();
        Sound("PurchaseButton");
        PlayerPrefs::SetInt(prefkeys::kTotalCoins, coins - price);
        // Comes after the new total is stored, so that a display reading the store finds the
        // reduced sum.
        RefreshWallet();
        return;
    }
    if (not_enough_coinobj) {
        not_enough_coinobj->SetActive(true);
        // Hands this screen's object to the panel as the previous one.
        not_enough_coinobj->SendMessage("set_prev_panel", Value(gameObject()));
        Sound("Click");
    }
}

// The reward is for weapon Pr_WeaponNum: that weapon is granted, whichever weapon is on screen.
void weapon_selection::BuyThisWeapon(int Pr_WeaponNum) {
    const int n = Pr_WeaponNum;
    if (!weapon_types::IsWeapon(n)) {
        Log::Warning("weapon_selection: there is no weapon ", n, " to reward");
        return;
    }
    if (weapon_types::IsOfType(n, MyWeaponType)) {
        // Unlock works on the weapon shown, so current_weapon is moved to the rewarded one for the
        // call. For weapon 5 on the sniper screen the index becomes 2.
        const int shown = current_weapon;
        current_weapon = weapon_types::ScreenIndex(n);
        // The card at that position may carry another number, or the position may have no matching
        // weapon; then the reward must not go through Unlock.
        if (ShownWeaponNumber() == n) {
            Unlock();
            return;
        }
        // Puts the browsing position back, because the code below grants the weapon without
        // changing what is on screen.
        current_weapon = shown;
    }
    // A weapon this screen does not show is owned and selected for its own type all the same.
    const WeaponTypes type = weapon_types::TypeOfWeapon(n);
    PlayerPrefs::SetInt(weapon_types::OwnedKey(n), 1);
    // Sniper and gunner store the weapon number, assault the screen index, in line with Unlock.
    PlayerPrefs::SetInt(type == WeaponTypes::Sniper   ? prefkeys::kSecondCurrentWeapon
                        : type == WeaponTypes::Gunner ? prefkeys::kGunnerCurrentWeapon
                                                      : prefkeys::kCurrentWeapon,
                        type == WeaponTypes::Assault ? weapon_types::ScreenIndex(n) : n);
    // Comes after the ownership write, since an unowned weapon would be refused.
    game_data::Instance()->set_ist_weapon_no(n, type);
}

void weapon_selection::set_game_data_values() {
    const int n = ShownWeaponNumber();
    // Only an owned weapon of this screen's type is equipped; the upgrade levels follow it.
    if (!weapon_types::IsOfType(n, MyWeaponType) || !weapon_types::IsOwned(n)) {
        Log::Warning("weapon_selection: weapon ", n, " cannot be equipped here (not owned or not of this screen)");
        return;
    }
    game_data* data = game_data::Instance();
    // Selected together with the levels below, so the record does not pair one weapon with
    // another's upgrades.
    data->set_ist_weapon_no(n, MyWeaponType);
    // The keys the upgrade rows write; a weapon never upgraded is at its first level.
    data->ist_clip_size = PlayerPrefs::GetInt(LevelKey(n, "clipsize"), 1);
    data->ist_damage = PlayerPrefs::GetInt(LevelKey(n, "damage"), 1);
    data->zoom = PlayerPrefs::GetInt(LevelKey(n, "stability"), 1);
}

// ---------------------------------------------------------------- leaving the screen

void weapon_selection::next_pressed() {
    // The presence of the key is what counts, not its value. Until it exists, the module's weapon
    // is not written from here.
    if (PlayerPrefs::HasKey(prefkeys::kTutFirstLevel)) {
        const int n = ShownWeaponNumber();
        if (weapon_types::IsOfType(n, MyWeaponType) && weapon_types::IsOwned(n))
            PlayerPrefs::SetInt(weapon_types::ModuleKey(MyWeaponType), n);
    }
    // A weapon that is not owned is refused with a warning, but the panels below still change.
    set_game_data_values();
    Switch(Parent, false);
    Switch(CharacterPanel, true);
    Sound("Click");
}

void weapon_selection::back_pressed() {
    Hide_Banner();
    Switch(MainMenuPanel, true);
    Transform* up = transform()->parent();
    // The parent is switched off when there is one, which hides this screen along with its
    // siblings; a screen at the root hides itself.
    Switch(up ? up->gameObject() : gameObject(), false);
    Sound("Click");
}

void weapon_selection::Test_Weapon(int weapon_no) {
    if (!weapon_types::IsWeapon(weapon_no)) {
        Log::Warning("weapon_selection: there is no weapon ", weapon_no, " to try");
        return;
    }
    // Checked before the screen is switched off, so that without a panel the player stays here
    // instead of facing nothing.
    if (!loading_panel) {
        Log::Error("weapon_selection: no loading panel to take the player to the range");
        return;
    }
    // Stored before loading begins, so the number is in place by the time the scene starts.
    PlayerPrefs::SetInt(prefkeys::kTestWeaponNo, weapon_no);
    gameObject()->SetActive(false);
    loading_panel->SetActive(true);
    loading_panel->SendMessage("start_loading", Value(std::string("assult_scene")));
}

void weapon_selection::rate_us_pressed() {
    links::Open(links::rate_us_link);
    Sound("Click");
}

void weapon_selection::open_store() { Switch(store_panel, true); }

void weapon_selection::upgrade_weapon(int n) {
    Switch(weapon_button, false);
    // Closes all upgrade rows before opening one, so two are never open together. An index outside
    // the list leaves them all closed.
    for (const Ref<GameObject>& row : upgrade_guns) Switch(row, false);
    if (n >= 0 && n < static_cast<int>(upgrade_guns.size())) Switch(upgrade_guns[static_cast<size_t>(n)], true);
    Sound("Click");
}

void weapon_selection::back_of_upgrade() {
    Sound("Click");
    // Brings back the object that upgrade_weapon hid.
    Switch(weapon_button, true);
}

// The argument is ignored: whichever number a button sends, the weapon panel is hidden.
void weapon_selection::SkinsPressed(int) {
    Switch(WeaponPanel, false);
    Sound("Click");
}

void weapon_selection::BackOfSkinsPressed() {
    Switch(WeaponPanel, true);
    Sound("Click");
}

void weapon_selection::Show_Banner(BANNERTYPE type) {
    // With no ads object found, or none carrying an AdManager, no banner is asked for.
    if (AdManager* ads = ads_obj ? ads_obj->GetComponent<AdManager>() : nullptr) ads->ShowBanner(type);
}

void weapon_selection::Hide_Banner() {
    if (AdManager* ads = ads_obj ? ads_obj->GetComponent<AdManager>() : nullptr) ads->HideBanner();
}
