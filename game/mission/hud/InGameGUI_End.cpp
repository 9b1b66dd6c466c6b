// The level's HUD controller: the end of a level (coins, progress, end panels, rate prompt, rewards).
#include "game/mission/hud/InGameGUI.h"

void InGameGUI::game_is_ended(bool status) {
    if (is_game_ended) return;
    is_game_ended = true;
    game_status = status;
    Log::Info("level", status ? "level won" : "level lost");
}

Routine InGameGUI::calculate_scores() {
    co_return;
}

void InGameGUI::failed_panel() {}
void InGameGUI::OffAllEnemies() {}
void InGameGUI::failedOffAllEnemies() {}
void InGameGUI::ContinuePressed() {}
void InGameGUI::oprn_rate_check() {}
void InGameGUI::check_is_rate_avail() {}
void InGameGUI::yes_or_no(int) {}
void InGameGUI::rate_us_pressed() {}
void InGameGUI::success_effect_completed() {}
void InGameGUI::reward_video_add_coins() {}
void InGameGUI::share_game() {}
void InGameGUI::simple_share() {}
void InGameGUI::share_close_btn() {}
void InGameGUI::ok_pressed_doubled() {}
void InGameGUI::ok_pressed_share_added_coins() {}
void InGameGUI::open_more_games() {}
