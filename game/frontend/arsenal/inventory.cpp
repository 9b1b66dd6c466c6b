// An upgrade row of the arsenal: one weapon and one kind (clip size, damage, stability): its serialised fields and operations.
#include "game/frontend/arsenal/inventory.h"

#include "engine/ui/Text.h"
#include "engine/ui/Image.h"

// Binds an upgrade row's data and operations to the class builder by name: the weapon and kind it
// stands for, its level range and prices, and the widgets for price, bar and missing coins.
void inventory::Reflect(ClassBuilder<inventory>& c) {
    c.Field("TextForPercent", &inventory::TextForPercent);
    c.Field("inventory_name", &inventory::inventory_name);
    c.Field("weapon_number", &inventory::weapon_number);
    c.Field("initial_value", &inventory::initial_value);
    c.Field("final_value", &inventory::final_value);
    c.Field("upgrade_price_text", &inventory::upgrade_price_text);
    c.Field("upgrade_btn", &inventory::upgrade_btn);
    c.Field("not_enough_coinobj", &inventory::not_enough_coinobj);
    c.Field("bar_image", &inventory::bar_image);
    c.Field("upgrade_prices", &inventory::upgrade_prices);
    // The key has the form weapon_selection builds in LevelKey, such as weapon_4_damage; both must
    // keep the same form for the equipped levels to be found.
    c.Field("weapon_name", &inventory::weapon_name);
    c.Field("next_invent_no", &inventory::next_invent_no);
    c.Field("UpgradePartical", &inventory::UpgradePartical);
    c.Op("set_player_prefs", &inventory::set_player_prefs);
    c.Op("fill_bar", &inventory::fill_bar);
    c.Op("upgrade_pressed", &inventory::upgrade_pressed);
    c.Op("show_total_coins", &inventory::show_total_coins);
}
