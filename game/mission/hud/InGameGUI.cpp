// The level's HUD controller.
#include "game/mission/hud/InGameGUI.h"

#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "game/mission/start/game_starter.h"

void InGameGUI::Reflect(ClassBuilder<InGameGUI>& c) {
    c.Field("GamePlayCanvas", &InGameGUI::GamePlayCanvas);
    c.Field("GamePLayUiCanvas", &InGameGUI::GamePLayUiCanvas);
    c.Field("pause_panel", &InGameGUI::pause_panel);
    c.Field("AutoShootImage", &InGameGUI::AutoShootImage);
    c.Field("OffAutoShootSprite", &InGameGUI::OffAutoShootSprite);
    c.Field("OnAutoShootSprite", &InGameGUI::OnAutoShootSprite);
    c.Field("StarterScript", &InGameGUI::StarterScript);
    c.Op("game_is_ended", &InGameGUI::game_is_ended);
    c.Op("UpdateDeathCounts", &InGameGUI::UpdateDeathCounts);
    c.Op("PlayHeadShot", &InGameGUI::PlayHeadShot);
    c.Op("UpdateLoadOutGui", &InGameGUI::UpdateLoadOutGui);
}

void InGameGUI::game_is_ended(bool status) {
    if (is_game_ended) return;
    is_game_ended = true;
    game_status = status;
    Log::Info("level", status ? "level won" : "level lost");
}

void InGameGUI::UpdateDeathCounts() {}
