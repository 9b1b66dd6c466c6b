// The older upgrade bar.
#include "game/frontend/arsenal/bar_fill.h"

#include "engine/platform/PlayerPrefs.h"
#include "engine/ui/Image.h"

#include "game/frontend/arsenal/game_data.h"
#include "game/frontend/startup/PrefKeys.h"

#include <algorithm>

// Shows one stored upgrade level as a bar. Awake builds the preference key and writes the initial
// level if the key is missing; OnEnable reads the level through that key, so the key must be built
// first. The level then goes into the shared game_data record as well as the image.
void bar_fill::Reflect(ClassBuilder<bar_fill>& c) {
    c.Field("inventory_name", &bar_fill::inventory_name);
    c.Field("weapon_number", &bar_fill::weapon_number);
    c.Field("initial_value", &bar_fill::initial_value);
    c.Field("final_value", &bar_fill::final_value);
    c.Field("bar_image", &bar_fill::bar_image);
    c.Field("weapon_name", &bar_fill::weapon_name);
}

void bar_fill::Awake() {
    weapon_name = prefkeys::WeaponUpgrade(weapon_number, inventory_name);
    if (!PlayerPrefs::HasKey(weapon_name)) PlayerPrefs::SetInt(weapon_name, initial_value);
}

// Whatever kind it shows, its level becomes the load-out's clip size.
void bar_fill::OnEnable() {
    const int level = PlayerPrefs::GetInt(weapon_name, initial_value);
    game_data::Instance()->ist_clip_size = level;
    // One level is a fifth of the bar: level 3 fills 0.6, and levels above 5 stay at full.
    if (bar_image) bar_image->fillAmount = std::clamp(static_cast<float>(level) * 0.2f, 0.0f, 1.0f);
}
