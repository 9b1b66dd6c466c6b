// The level start, the placement at the posts and the respawn.
#include "game/mission/start/game_starter.h"

#include "engine/platform/PlayerPrefs.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "game/ads/AdManager.h"
#include "game/ads/BannerHandlerScript.h"
#include "game/ads/read_date.h"
#include "game/combat/camera/MovePlayerAndCamera.h"
#include "game/combat/camera/SmoothMouseLook.h"
#include "game/combat/player/FPSPlayer.h"
#include "game/combat/weapons/PlayerWeapons.h"
#include "game/combat/weapons/WeaponBehavior.h"
#include "game/mission/director/EnemyWaveSystem.h"
#include "game/mission/hud/InGameGUI.h"
#include "game/mission/match/GameManager.h"

void Env::Reflect(StructBuilder<Env>& s) {
    s.Field("Gunners", &Env::Gunners);
    s.Field("SpawiningPoints", &Env::SpawiningPoints);
    s.Field("SniperSpawningPoints", &Env::SniperSpawningPoints);
    s.Field("SpawiningPointsPlayerTdm", &Env::SpawiningPointsPlayerTdm);
    s.Field("SpawningPointsEnemyTdm", &Env::SpawningPointsEnemyTdm);
    s.Field("SpawningPointsSniperEnemyTdm", &Env::SpawningPointsSniperEnemyTdm);
    s.Field("ExploisionBarrelSpawningPoints", &Env::ExploisionBarrelSpawningPoints);
    s.Field("ifScniperAllowed", &Env::ifScniperAllowed);
}

void AssaultSpawningInfo::Reflect(StructBuilder<AssaultSpawningInfo>& s) {
    s.Field("Name", &AssaultSpawningInfo::Name);
    s.Field("EnemiesSpawningPoints", &AssaultSpawningInfo::EnemiesSpawningPoints);
}

void SniperSpawningInfo::Reflect(StructBuilder<SniperSpawningInfo>& s) {
    s.Field("Name", &SniperSpawningInfo::Name);
    s.Field("PlayerSpawningPoint", &SniperSpawningInfo::PlayerSpawningPoint);
    s.Field("EnemiesSpawningPoints", &SniperSpawningInfo::EnemiesSpawningPoints);
}

void GunnerSpawningInfo::Reflect(StructBuilder<GunnerSpawningInfo>& s) {
    s.Field("Name", &GunnerSpawningInfo::Name);
    s.Field("PlayerSpawningPoint", &GunnerSpawningInfo::PlayerSpawningPoint);
    s.Field("EnemiesSpawningPoints", &GunnerSpawningInfo::EnemiesSpawningPoints);
    s.Field("HumveeSpawningPoints", &GunnerSpawningInfo::HumveeSpawningPoints);
    s.Field("HumveeAttackingPoints", &GunnerSpawningInfo::HumveeAttackingPoints);
    s.Field("HeliSpawningPoints", &GunnerSpawningInfo::HeliSpawningPoints);
    s.Field("HeliAttackingPoints", &GunnerSpawningInfo::HeliAttackingPoints);
    s.Field("TankSpawningPoints", &GunnerSpawningInfo::TankSpawningPoints);
    s.Field("TankAttackingPoints", &GunnerSpawningInfo::TankAttackingPoints);
}

void SpawningPointsOfBases::Reflect(StructBuilder<SpawningPointsOfBases>& s) {
    s.Field("SpawningInfoAssault", &SpawningPointsOfBases::SpawningInfoAssault);
    s.Field("SpawningInfoGunner", &SpawningPointsOfBases::SpawningInfoGunner);
    s.Field("SpawningInfoSniper", &SpawningPointsOfBases::SpawningInfoSniper);
}

void game_starter::Reflect(ClassBuilder<game_starter>& c) {
    c.Field("ThingsToOffAfterReachingEnemyInSniperTut", &game_starter::ThingsToOffAfterReachingEnemyInSniperTut);
    c.Field("ThingsToOnAfterReachingEnemySniperTut", &game_starter::ThingsToOnAfterReachingEnemySniperTut);
    c.Field("CanCheckEnemyReaching", &game_starter::CanCheckEnemyReaching);
    c.Field("thingsToOnAfterSniperScopeTut", &game_starter::thingsToOnAfterSniperScopeTut);
    c.Field("thingsToOffAfterSniperScopeTut", &game_starter::thingsToOffAfterSniperScopeTut);
    c.Field("AllCrossHairs", &game_starter::AllCrossHairs);
    c.Field("AssaultCrossHair", &game_starter::AssaultCrossHair);
    c.Field("SniperCrossHair", &game_starter::SniperCrossHair);
    c.Field("GunnerCrossHair", &game_starter::GunnerCrossHair);
    c.Field("IsGunner", &game_starter::IsGunner);
    c.Field("IsAssault", &game_starter::IsAssault);
    c.Field("FirstTutorial_AssaulterPlayerPosition", &game_starter::FirstTutorial_AssaulterPlayerPosition);
    c.Field("FirstTutorial_AssaulterEnemy", &game_starter::FirstTutorial_AssaulterEnemy);
    c.Field("MovePLayerAndCameraScript", &game_starter::MovePLayerAndCameraScript);
    c.Field("GunnerLookTrackPad", &game_starter::GunnerLookTrackPad);
    c.Field("ThingsToOffOnSniperAndGunner", &game_starter::ThingsToOffOnSniperAndGunner);
    c.Field("LoadOutPanel", &game_starter::LoadOutPanel);
    c.Field("SpawningPoints", &game_starter::SpawningPoints);
    c.Field("Gunners", &game_starter::Gunners);
    c.Field("SniperSpawningPoints", &game_starter::SniperSpawningPoints);
    c.Field("SpawningPointsPlayersTdm", &game_starter::SpawningPointsPlayersTdm);
    c.Field("SpawningPointsEnemyTdm", &game_starter::SpawningPointsEnemyTdm);
    c.Field("SpawningPointsSniperEnemyTdm", &game_starter::SpawningPointsSniperEnemyTdm);
    c.Field("ExploisionBarrelSpawningPoints", &game_starter::ExploisionBarrelSpawningPoints);
    c.Field("SnipersAllowed", &game_starter::SnipersAllowed);
    c.Field("PlayerSpawnedPoint", &game_starter::PlayerSpawnedPoint);
    c.Field("WaveSystem", &game_starter::WaveSystem);
    c.Field("once_called", &game_starter::once_called);
    c.Field("start_panel", &game_starter::start_panel);
    c.Field("Player", &game_starter::Player);
    c.Field("PlayersTdm", &game_starter::PlayersTdm);
    c.Field("WeaponsAvailable", &game_starter::WeaponsAvailable);
    c.Field("FirstLevelPos", &game_starter::FirstLevelPos);
    c.Field("ingameguiScript", &game_starter::ingameguiScript);
    c.Field("ads_obj", &game_starter::ads_obj);
    c.Field("StartingSounds", &game_starter::StartingSounds);
    c.Field("cam", &game_starter::cam);
    c.Field("planes", &game_starter::planes);
    c.Field("Trees", &game_starter::Trees);
    c.Field("ZoomTut", &game_starter::ZoomTut);
    c.Field("ThingsToOffOnAssaultTutorial", &game_starter::ThingsToOffOnAssaultTutorial);
    c.Field("ThingsToOnAssaultTutorial", &game_starter::ThingsToOnAssaultTutorial);
    c.Field("ThingsToOffOnCutScene", &game_starter::ThingsToOffOnCutScene);
    c.Field("OnTdmMode", &game_starter::OnTdmMode);
    c.Field("OffOnTdmMode", &game_starter::OffOnTdmMode);
    c.Field("HudNavigationCanvas", &game_starter::HudNavigationCanvas);
    c.Field("FireButton", &game_starter::FireButton);
    c.Field("JoyStick", &game_starter::JoyStick);
    c.Field("WeaponSwitchButton", &game_starter::WeaponSwitchButton);
    c.Field("PauseButton", &game_starter::PauseButton);
    c.Field("ZoomButton", &game_starter::ZoomButton);
    c.Field("JumpButton", &game_starter::JumpButton);
    c.Field("CrouchButton", &game_starter::CrouchButton);
    c.Field("TutorialMian", &game_starter::TutorialMian);
    c.Field("TutFirstLevel", &game_starter::TutFirstLevel);
    c.Field("TutSecondLevel", &game_starter::TutSecondLevel);
    c.Field("JoyStickPanel", &game_starter::JoyStickPanel);
    c.Field("FirePanel", &game_starter::FirePanel);
    c.Field("WeaponSwitchPanel", &game_starter::WeaponSwitchPanel);
    c.Field("EnemySpawned", &game_starter::EnemySpawned);
    c.Field("ButtonsToOffOnTut", &game_starter::ButtonsToOffOnTut);
    c.Field("FpsPlayer", &game_starter::FpsPlayer);
    c.Field("Environments", &game_starter::Environments);
    c.Field("EnvironmentsSPawningpoints", &game_starter::EnvironmentsSPawningpoints);
    c.Field("PLayerWeaponScript", &game_starter::PLayerWeaponScript);
    c.Field("AssaulterPlayerSpawnedPoint", &game_starter::AssaulterPlayerSpawnedPoint);
    c.Field("MouseLookScript", &game_starter::MouseLookScript);
    c.Field("ThingsToOffOnStartOfGunnerTut", &game_starter::ThingsToOffOnStartOfGunnerTut);
    c.Field("ThingsToOnOnStartOfGunnerTut", &game_starter::ThingsToOnOnStartOfGunnerTut);
    c.Field("ThingsToOffOnStartOfSniperTut", &game_starter::ThingsToOffOnStartOfSniperTut);
    c.Field("ThingsToOnOnStartOfSniperTut", &game_starter::ThingsToOnOnStartOfSniperTut);
    c.Field("SpawningInfoAssault", &game_starter::SpawningInfoAssault);
    c.Field("SpawningInfoGunner", &game_starter::SpawningInfoGunner);
    c.Field("SpawningInfoSniper", &game_starter::SpawningInfoSniper);
    c.Field("SelectedAssaultersSpawningPoints", &game_starter::SelectedAssaultersSpawningPoints);
    c.Field("SelectedSniperSpawningInfo", &game_starter::SelectedSniperSpawningInfo);
    c.Field("SelectedGunnerSpawningInfo", &game_starter::SelectedGunnerSpawningInfo);
    c.Field("SpawningPointsOfBasesRecord", &game_starter::SpawningPointsOfBasesRecord);
    c.Op("start_the_game", &game_starter::start_the_game);
    c.Op("SpawnPlayerForAssault", &game_starter::SpawnPlayerForAssault);
    c.Op("SpawnPlayerForSniper", &game_starter::SpawnPlayerForSniper);
    c.Op("SpawnPlayerForGunner", &game_starter::SpawnPlayerForGunner);
    c.Op("RespawPlayer", &game_starter::RespawPlayer);
    c.Op("CompanionDiedTdm", &game_starter::CompanionDiedTdm);
    c.Op("OffCrossHairs", &game_starter::OffCrossHairs);
    c.Op("OnCrossHairs", &game_starter::OnCrossHairs);
    c.Op("OnSniperScopeThings", &game_starter::OnSniperScopeThings);
    c.Op("OnSniperEnemyReachingThings", &game_starter::OnSniperEnemyReachingThings);
    c.Op("AllowEnemies", &game_starter::AllowEnemies);
    c.Op("MakeEnemiesTtackAfrrAssaultTut", &game_starter::MakeEnemiesTtackAfrrAssaultTut);
    c.Op("StopAllEnemies", &game_starter::StopAllEnemies);
    c.Op("StopAllowAtckAllEnemies1", &game_starter::StopAllowAtckAllEnemies1);
    c.Op("Go", &game_starter::Go);
    c.Op("OnCanvas", &game_starter::OnCanvas);
    c.Op("show_ad_without_date_checker", &game_starter::show_ad_without_date_checker);
    c.Op("show_ad_with_date_checker", &game_starter::show_ad_with_date_checker);
    c.Op("Show_Banner", &game_starter::Show_Banner);
    c.Op("Hide_Banner", &game_starter::Hide_Banner);
}

void game_starter::Awake() {}
void game_starter::OnEnable() {}
void game_starter::Start() {}
void game_starter::start_the_game() {}
void game_starter::SpawnPlayerForAssault(bool) {}
void game_starter::SpawnPlayerForSniper(bool) {}
void game_starter::SpawnPlayerForGunner(bool) {}
Routine game_starter::RespawPlayer() { co_return; }
void game_starter::CompanionDiedTdm() {}
void game_starter::OffCrossHairs() {}
void game_starter::OnCrossHairs() {}
void game_starter::OnSniperScopeThings() {}
void game_starter::OnSniperEnemyReachingThings() {}
void game_starter::AllowEnemies() {}
void game_starter::MakeEnemiesTtackAfrrAssaultTut() {}
void game_starter::StopAllEnemies() {}
void game_starter::StopAllowAtckAllEnemies1() {}
void game_starter::Go() {}
void game_starter::OnCanvas() {}
void game_starter::show_ad_without_date_checker(INTERSTITIALTYPE) {}
void game_starter::show_ad_with_date_checker(INTERSTITIALTYPE) {}
void game_starter::RestartPlayerAt(int, const std::vector<Ref<GameObject>>&) {}
