// The older three-entry mission list.
#include "game/frontend/menu/mission_sel_locking.h"

#include "engine/platform/PlayerPrefs.h"
#include "game/frontend/menu/MenuCommon.h"
#include "game/frontend/startup/PrefKeys.h"

// Shows each of three missions as open or locked, according to the saved number of unlocked
// levels. OnEnable() reads that number again whenever the list is enabled, so progress made in
// between shows up. The second class only registers its two button arrays.
void mission_sel_locking::Reflect(ClassBuilder<mission_sel_locking>& c) {
    c.Field("levels_unlocked", &mission_sel_locking::levels_unlocked);
    c.Field("mission_locked", &mission_sel_locking::mission_locked);
    c.Field("mission_unlocked", &mission_sel_locking::mission_unlocked);
}

void mission_sel_locking::OnEnable() {
    levels_unlocked = PlayerPrefs::GetInt(prefkeys::kLevelsUnlocked, 1);
    // Whole division gives the last open entry: 29 / 30 = 0 opens only entry 0, while 30 / 30 = 1
    // opens entry 1 too.
    const int open = levels_unlocked / levels_in_mission;
    for (int j = 0; j < 3; ++j) {
        const bool unlocked = j <= open;
        // Each array is checked by itself, so one with fewer than three entries is not read past
        // its end.
        if (j < static_cast<int>(mission_unlocked.size())) menu::Show(mission_unlocked[j], unlocked);
        if (j < static_cast<int>(mission_locked.size())) menu::Show(mission_locked[j], !unlocked);
        menu::Sound("Click");
    }
}

void level_selection_locking::Reflect(ClassBuilder<level_selection_locking>& c) {
    c.Field("unlocked_levels", &level_selection_locking::unlocked_levels);
    c.Field("locked_levels", &level_selection_locking::locked_levels);
}
