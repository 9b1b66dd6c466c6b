// The upgrade screen.
#include "game/frontend/arsenal/weapons_upgrade.h"

#include "game/frontend/arsenal/ArsenalLooks.h"
#include "game/frontend/store/show_values.h"
#include "game/mission/match/GameManager.h"


// Shows the one weapon model whose index equals GameManager::weapon_upgrade_no and hands back to
// the selection panel when the player leaves. The number is read when the screen is enabled, so it
// has to be set before the panel is switched on.
void weapons_upgrade::Reflect(ClassBuilder<weapons_upgrade>& c) {
    c.Field("current_weapon", &weapons_upgrade::current_weapon);
    c.Field("guns", &weapons_upgrade::guns);
    c.Field("weapons_selection_panel", &weapons_upgrade::weapons_selection_panel);
    c.Op("back_pressed", &weapons_upgrade::back_pressed);
    c.Op("show_total_coins", &weapons_upgrade::show_total_coins);
}

void weapons_upgrade::OnEnable() {
    // Every slot is switched, not just the chosen one, so a model left on earlier goes off; number
    // 2 of four slots turns 0, 1 and 3 off.
    for (int j = 0; j < static_cast<int>(guns.size()); ++j)
        arsenallooks::Switch(arsenallooks::At(guns, j), j == GameManager::weapon_upgrade_no);
    current_weapon = GameManager::weapon_upgrade_no;
}

void weapons_upgrade::back_pressed() {
    for (int j = 1; j < static_cast<int>(guns.size()); ++j) arsenallooks::Switch(arsenallooks::At(guns, j), false);
    gameObject()->SetActive(false);
    arsenallooks::Switch(weapons_selection_panel, true);
    arsenallooks::Sound("Click", true);
}

void weapons_upgrade::show_total_coins() { show_values::ShowAll(); }
