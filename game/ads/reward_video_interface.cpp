// A rewarded-video button.
#include "game/ads/reward_video_interface.h"

#include "engine/ui/Text.h"
#include "game/mission/hud/InGameGUI.h"

// Publishes the button's settings and handlers to the engine under string names. The fields cover
// what the reward is, how many videos it costs and which panels to switch, and their defaults come
// from the class's member initialisers. The handlers are registered as operations so that they can
// be called by name, though their bodies are empty for now.
void reward_video_interface::Reflect(ClassBuilder<reward_video_interface>& c) {
    c.Field("ifMedicKit", &reward_video_interface::ifMedicKit);
    c.Field("IfAirstrike", &reward_video_interface::IfAirstrike);
    c.Field("CalledFromWeaponNumber", &reward_video_interface::CalledFromWeaponNumber);
    c.Field("HowManyAds", &reward_video_interface::HowManyAds);
    c.Field("NumberText", &reward_video_interface::NumberText);
    c.Field("PanelForGetAmmo", &reward_video_interface::PanelForGetAmmo);
    c.Field("num", &reward_video_interface::num);
    c.Field("is_double_coins", &reward_video_interface::is_double_coins);
    c.Field("is_any_panel_to_enable", &reward_video_interface::is_any_panel_to_enable);
    c.Field("random_coins_or_not", &reward_video_interface::random_coins_or_not);
    c.Field("how_much_coins_to_give", &reward_video_interface::how_much_coins_to_give);
    // With the defaults 0 and 10, and the end left out, a draw gives 0 to 9.
    c.Field("random_range_start", &reward_video_interface::random_range_start);
    c.Field("random_range_end", &reward_video_interface::random_range_end);
    c.Field("panel_to_enable_for_reward", &reward_video_interface::panel_to_enable_for_reward);
    c.Field("coins_text", &reward_video_interface::coins_text);
    c.Field("IsUnlockLevels", &reward_video_interface::IsUnlockLevels);
    c.Field("IsUnlockCarsOrWeapons", &reward_video_interface::IsUnlockCarsOrWeapons);
    c.Field("IsGetAmmoButton", &reward_video_interface::IsGetAmmoButton);
    c.Field("PanelToOffAfterAd_GetAmmo", &reward_video_interface::PanelToOffAfterAd_GetAmmo);
    c.Field("LevelSelection", &reward_video_interface::LevelSelection);
    // CompleteMethod, which takes a bool and a string, is left out of the operations below, as are
    // the references ingameGUI_script, Ads_Obj and ScriptWeaponSelection among the fields.
    c.Op("double_coins_pressed", &reward_video_interface::double_coins_pressed);
    c.Op("VideoAdCompleted", &reward_video_interface::VideoAdCompleted);
    c.Op("OnMe", &reward_video_interface::OnMe);
    c.Op("OffMe", &reward_video_interface::OffMe);
    c.Op("panel_close_button", &reward_video_interface::panel_close_button);
    c.Op("Weaponpanel_close_button", &reward_video_interface::Weaponpanel_close_button);
    c.Op("OffPanelIfAdGetAmmoNotAvailable", &reward_video_interface::OffPanelIfAdGetAmmoNotAvailable);
    c.Op("MakeEnemiesAllowAttack", &reward_video_interface::MakeEnemiesAllowAttack);
}
