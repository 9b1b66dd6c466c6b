// The older clip-size row.
#include "game/frontend/arsenal/clip_size_controller.h"

#include "engine/platform/PlayerPrefs.h"
#include "engine/ui/Text.h"

#include "game/frontend/arsenal/ArsenalLooks.h"
#include "game/frontend/startup/PrefKeys.h"

// Shows the stored clip-size level of one weapon as a row of marks, together with the price of the
// next level. Awake makes sure the key exists, and OnEnable redraws the row from the store each
// time the object is enabled.
void clip_size_controller::Reflect(ClassBuilder<clip_size_controller>& c) {
    c.Field("weapon_number", &clip_size_controller::weapon_number);
    c.Field("initial_value", &clip_size_controller::initial_value);
    c.Field("final_value", &clip_size_controller::final_value);
    c.Field("upgrade_price_text", &clip_size_controller::upgrade_price_text);
    c.Field("upgrade_btn", &clip_size_controller::upgrade_btn);
    c.Field("blips", &clip_size_controller::blips);
    c.Field("upgrade_prices", &clip_size_controller::upgrade_prices);
    c.Field("weapon_name", &clip_size_controller::weapon_name);
}

namespace {

std::string ClipKey(int weapon_number) { return prefkeys::WeaponUpgrade(weapon_number, "clipsize"); }

} // namespace

void clip_size_controller::Awake() {
    weapon_name = std::to_string(weapon_number);
    // Writing just when the key is missing keeps a level that was already bought.
    if (!PlayerPrefs::HasKey(ClipKey(weapon_number))) PlayerPrefs::SetInt(ClipKey(weapon_number), initial_value);
}

void clip_size_controller::OnEnable() {
    const int level = PlayerPrefs::GetInt(ClipKey(weapon_number), initial_value);
    for (int j = 1; j < static_cast<int>(blips.size()); ++j)
        arsenallooks::Switch(arsenallooks::At(blips, j), j <= level);
    const int next = level + 1;
    // With final_value 3, level 2 is offered level 3 if the table has at least four entries; level
    // 3 is offered nothing. The size check also guards the indexing below.
    const bool offered = level < final_value && next >= 0 && next < static_cast<int>(upgrade_prices.size());
    arsenallooks::Switch(upgrade_btn, offered);
    if (upgrade_price_text)
        upgrade_price_text->text = offered ? std::to_string(upgrade_prices[static_cast<size_t>(next)]) : std::string();
}
