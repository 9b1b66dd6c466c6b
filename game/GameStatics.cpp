// Every static of the game, back to its first value. A static added to a class belongs here too.
#include "game/GameStatics.h"

#include "game/ads/AdManager.h"
#include "engine/ads/AdNetwork.h"
#include "game/ads/CountryFromIP.h"
#include "game/ads/Custom_Interstitial.h"
#include "game/ads/Get_Data_From_Server.h"
#include "game/ads/Share.h"
#include "game/ads/links.h"
#include "game/ads/read_date.h"
#include "game/combat/camera/SmoothMouseLook.h"
#include "game/combat/effects/OrvObjectPool.h"
#include "game/combat/player/FPSPlayer.h"
#include "game/combat/vehicles/car/Vorn_AICarController.h"
#include "game/combat/weapons/FlameThrougher.h"
#include "game/combat/weapons/PlayerWeapons.h"
#include "game/frontend/arsenal/weapon_selection.h"
#include "game/frontend/menu/main_menu_1.h"
#include "game/frontend/scrolling/Level_Selection_Scroller_Controller.h"
#include "game/frontend/settings/AutoAimHandler.h"
#include "game/frontend/sounds/GameManager1.h"
#include "game/frontend/startup/LogController.h"
#include "game/frontend/startup/infinite_object.h"
#include "game/frontend/startup/preloadingscene.h"
#include "game/mission/match/GameManager.h"
#include "game/mission/powers/MissileMovement.h"
#include "game/mission/start/game_starter.h"
#include "game/mission/voice/interactive_sound_player.h"

// Puts the game's static state back by plain assignment, one class after another, so a second run
// in the same process does not inherit the first one's counters, switches or ad answers. The
// assignments do not depend on each other's order. Instance pointers are only set to null here;
// the objects they pointed to are not destroyed. Values kept in PlayerPrefs, such as the
// unlocked-level count that ad pacing reads, are not set here.
void GameStatics::Reset() {
    // The match state and the menu's choices.
    GameManager::EnemiesTdm = 40;
    GameManager::SoldiersKilledByPlayerTDM = 0;
    GameManager::ModeNum = 0;
    GameManager::weapon_upgrade_no = 0;
    // Levels and chapters count from 1, unlike the zero-based choices around them. Ad pacing reads
    // this number: at level 1 with an ad setting of 0, a level-start request ends without an ad.
    GameManager::level_no = 1;
    GameManager::ChapterNum = 1;
    GameManager::humvee_destroyed = 0;
    GameManager::heli_destroyed = 0;
    GameManager::soldier_killed = 0;
    GameManager::player_killed = 0;
    GameManager::waves_completed = false;
    GameManager::head_shot_count = 0;
    GameManager::game_end_bool = false;
    GameManager::MapSelected = 0;
    GameManager::SensitivityNew = 2.0f;
    GameManager::PlayerSpeed = 19;
    game_starter::IsSniperOn = false;
    game_starter::_heli_work_started = false;
    MissileMovement::Once = false;
    main_menu_1::mission_no = 0;
    main_menu_1::instance = nullptr;
    main_menu_1::IsCameDirect = false;
    weapon_selection::is_weapon_selection = false;

    // The player and his weapons.
    SmoothMouseLook::sensitivityAmt = 4;
    PlayerWeapons::WeaponNumLatest = 0;
    FPSPlayer::instance = nullptr;
    FlameThrougher::instance = nullptr;
    OrvObjectPool::instance = nullptr;
    // Assigning a fresh event drops the handlers added during the previous run, so none is called
    // for an object of that run.
    Vorn_AICarController::OnVornAISpawned = VornAIEvent();
    Vorn_AICarController::OnVornAIDestroyed = VornAIEvent();

    // Start-up, sound and logging switches.
    infinite_object::objCreated = false;
    preloadingscene::ignore_country = false;
    LogController::can_show_logs = false;
    LogController::server_down = false;
    GameManager1::isMusicMute = false;
    GameManager1::isSoundMute = false;
    GameManager1::music_volume = 0;
    GameManager1::sound_volume = 0;
    GameManager1::make_weapon_selection = false;
    interactive_sound_player::announcedAt.clear();

    // Ads and links.
    AdNetwork::ResetRecord();
    AdManager::IsBannerOnScreen = false;
    // Emptying the override makes AdManager::DebugBuild ask Application again; storing false would
    // instead force a non-debug answer.
    AdManager::debugBuildForTests.reset();
    // At 0 every AdLabel that runs its check hides its object, and pause, settings and exit
    // requests stop before any curtain.
    read_date::MyAdSettingValue = 0;
    read_date::dev_release = false;
    links::rate_us_link.clear();
    links::more_games_link.clear();
    links::more_games_link1.clear();
    links::privacy_link.clear();
    links::fb_link.clear();
    CountryFromIP::Status = 0;
    CountryFromIP::ISO2.clear();
    CountryFromIP::Attempted = false;
    Get_Data_From_Server::inst_counter = 1;
    Custom_Interstitial::custom_ins_started = false;
    Share::sharePluginLoaded = false;

    // The menu's level strip and the settings.
    Level_Selection_Scroller_Controller::levelButtons.clear();
    // The one switch in this function that starts on.
    AutoAimHandler::AutoAImAllowed = true;
}
