// The level's HUD controller: the in-level buttons, counters and badge.
#include "game/mission/hud/InGameGUI.h"

void InGameGUI::PlayHeadShot() {}
void InGameGUI::OffHeadShot() {}
void InGameGUI::UpdateDeathCounts() {}
void InGameGUI::set_items_gui_values(int, int, int) {}
void InGameGUI::UpdateLoadOutGui() {}
void InGameGUI::paused_btn_pressed() {}
void InGameGUI::resume_pressed() {}
void InGameGUI::restart_btn_pressed() {}
void InGameGUI::home_btn_pressed() {}
void InGameGUI::next_button_pressed() {}
void InGameGUI::AutoShootButtonPressed() {}
void InGameGUI::air_strike_pressed() {}
void InGameGUI::medi_kit_pressed() {}
void InGameGUI::buy_button_pressed() {}
void InGameGUI::close_reward_panel() {}
void InGameGUI::coins_add_pressed() {}
void InGameGUI::GiftOkPressed(GameObject*) {}
void InGameGUI::update_soldier_killed() {}
void InGameGUI::refresh_values() {}
void InGameGUI::start_play() {}
