// The match state: lives, the death-replay camera and the end calls.
#include "game/mission/match/GameManager.h"

#include "game/combat/ai/AI.h"
#include "game/combat/camera/CameraControl.h"
#include "game/combat/player/FPSPlayer.h"
#include "game/mission/director/EnemyWaveSystem.h"
#include "game/mission/hud/InGameGUI.h"
#include "game/mission/start/game_starter.h"

void GameManager::Reflect(ClassBuilder<GameManager>& c) {
    c.Field("counter", &GameManager::counter);
    c.Field("is_game_end", &GameManager::is_game_end);
    c.Field("max_humvee", &GameManager::max_humvee);
    c.Field("max_heli", &GameManager::max_heli);
    c.Field("game_end_called", &GameManager::game_end_called);
    c.Field("once", &GameManager::once);
    c.Field("is_game_status", &GameManager::is_game_status);
    c.Field("is_game_ended_or_not", &GameManager::is_game_ended_or_not);
    c.Field("WaveSystem", &GameManager::WaveSystem);
    c.Field("PlayerCanvas", &GameManager::PlayerCanvas);
    c.Field("AllowMoveDeathCam", &GameManager::AllowMoveDeathCam);
    c.Field("startingPos", &GameManager::startingPos);
    c.Field("ParentPlayerCam", &GameManager::ParentPlayerCam);
    c.Field("GameEndedStopShooting", &GameManager::GameEndedStopShooting);
    c.Field("MyPlayer", &GameManager::MyPlayer);
    c.Field("SpeedOfDeathCam", &GameManager::SpeedOfDeathCam);
    c.Field("SelectedEnemy", &GameManager::SelectedEnemy);
    c.Field("Cam", &GameManager::Cam);
    c.Field("target", &GameManager::target);
    c.Field("AttackingEnemies", &GameManager::AttackingEnemies);
    c.Field("frames", &GameManager::frames);
    c.Field("time_Fac", &GameManager::time_Fac);
    c.Field("InitalPos", &GameManager::InitalPos);
    c.Field("DestPos", &GameManager::DestPos);
    c.Op("CallGameWon", &GameManager::CallGameWon);
    c.Op("CallGameFail", &GameManager::CallGameFail);
    c.Op("MoveDeathReplayCam", &GameManager::MoveDeathReplayCam);
    c.Op("player_dead", &GameManager::player_dead);
    c.Op("game_lost_called", &GameManager::game_lost_called);
    c.Op("game_won_called", &GameManager::game_won_called);
    c.Op("call_game_end", &GameManager::call_game_end);
    c.Op("send_msg_for_game_end", &GameManager::send_msg_for_game_end);
}

void GameManager::Awake() {}
void GameManager::OnEnable() {}
void GameManager::Start() {}
void GameManager::Update() {}
void GameManager::CallGameWon() {}
void GameManager::CallGameFail() {}
void GameManager::MoveDeathReplayCam() {}
void GameManager::player_dead() {}
void GameManager::game_lost_called() {}
void GameManager::game_won_called() {}
void GameManager::call_game_end() {}
void GameManager::send_msg_for_game_end() {}
InGameGUI* GameManager::Gui() const { return nullptr; }
game_starter* GameManager::Starter() const { return nullptr; }
void GameManager::SkipFlight() {}
