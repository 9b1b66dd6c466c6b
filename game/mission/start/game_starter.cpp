// The level start, the placement at the posts and the respawn.
#include "game/mission/voice/interactive_sound_player.h"
#include "game/mission/start/game_starter.h"

#include <algorithm>

#include "engine/platform/PlayerPrefs.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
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
#include "game/frontend/startup/PrefKeys.h"

// Builds a level's opening and brings the fallen back. On enable it picks an environment and one
// base per role at random, then places the player for the first module of the current record; the
// enemies wait until start_the_game runs on the tap. Later modules call the same placement methods
// with IsFirst false, and these then spawn their own wave. The role flags set by a placement
// decide the cross hair and the point an assault wave gathers around. Deaths of the player and of
// companions add to one shared total, which loses a team match at its limit.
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
    c.Field("CompanionsAtMatchStart", &game_starter::CompanionsAtMatchStart);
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
    // The delayed calls below name their methods by string: AllowEnemies, StopAllEnemies,
    // StopAllowAtckAllEnemies1, Go and OnCanvas. Renaming one means changing its entry here and
    // the string at the Invoke.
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

namespace {

// The player's root sits on the point; the body inside it at standing height.
const Vector3 kFpsPlayerLocalPosition(0, 1.355f, 0);

// The first-play tutorial runs until the scoring writes this key at the end of the first level.
bool FirstPlay() { return !PlayerPrefs::HasKey(prefkeys::kCombinedGameplayTut); }

// An object left unassigned in the scene is passed over in silence, so callers needn't test their
// optional panels and buttons.
void Show(const Ref<GameObject>& go, bool on) {
    if (go) go->SetActive(on);
}

void ShowAll(const std::vector<Ref<GameObject>>& list, bool on) {
    for (const Ref<GameObject>& go : list) Show(go, on);
}

// A uniform index into a list; -1 for an empty one.
template <typename T> int PickIndex(const std::vector<T>& list) {
    if (list.empty()) return -1;
    // The upper bound is exclusive: a list of three gives 0, 1 or 2. The empty list is handled
    // above, since there is no valid index to draw from it.
    return Random::Range(0, static_cast<int>(list.size()));
}

} // namespace

// Sets the screen for the wait before the tap: play canvas off, start panel on. If no object
// carries the ads tag, ads_obj keeps what the scene gave it.
void game_starter::Awake() {
    if (GameObject* ads = GameObject::FindWithTag("ads_obj")) ads_obj = ads;
    if (ingameguiScript) Show(ingameguiScript->GamePlayCanvas, false);
    if (start_panel && !start_panel->activeInHierarchy()) start_panel->SetActive(true);
}

void game_starter::OnEnable() {
    // Older tutorial levels look for these keys to stay off.
    PlayerPrefs::SetInt(prefkeys::kTutFirstLevel, 1);
    PlayerPrefs::SetInt(prefkeys::kTutSecondLevel, 1);

    // The order counts. The environment and the bases must be chosen before the placement, which
    // reads the selected posts and points.
    ChooseEnvironment();
    ChooseBases();
    PlaceForFirstModule();

    // Starts at 1, so the weapon in slot 0 is left as the scene set it. It is the presence of the
    // key that grants a weapon, not its value, and nothing here takes a weapon away.
    for (size_t i = 1; i < WeaponsAvailable.size(); ++i)
        if (WeaponsAvailable[i] && PlayerPrefs::HasKey(prefkeys::WeaponAvailable(i)))
            WeaponsAvailable[i]->haveWeapon = true;

    _heli_work_started = false;
}

// Environments and EnvironmentsSPawningpoints are parallel lists: entry i of one belongs to entry
// i of the other, so they must be kept in the same order. With no environments listed, the scene's
// objects and points stay as they are.
void game_starter::ChooseEnvironment() {
    int picked = PickIndex(Environments);
    if (picked < 0) return;
    // Only the picked environment is on, whatever the scene left switched on.
    for (size_t i = 0; i < Environments.size(); ++i) Show(Environments[i], static_cast<int>(i) == picked);

    // With three environments but only two sets of points, a pick of 2 lands here: the third
    // environment is already on, but the points are not replaced.
    if (picked >= static_cast<int>(EnvironmentsSPawningpoints.size())) {
        Log::Error("game_starter: environment ", picked, " has no spawn points; the scene's points stay");
        return;
    }
    // Every list is taken over, even one that is empty in the chosen set, so points set on the
    // controller itself don't survive a successful pick.
    const Env& env = EnvironmentsSPawningpoints[static_cast<size_t>(picked)];
    Gunners = env.Gunners;
    SpawningPoints = env.SpawiningPoints;
    SniperSpawningPoints = env.SniperSpawningPoints;
    SpawningPointsPlayersTdm = env.SpawiningPointsPlayerTdm;
    SpawningPointsEnemyTdm = env.SpawningPointsEnemyTdm;
    SpawningPointsSniperEnemyTdm = env.SpawningPointsSniperEnemyTdm;
    ExploisionBarrelSpawningPoints = env.ExploisionBarrelSpawningPoints;
    SnipersAllowed = env.ifScniperAllowed;
}

// Makes three independent picks, one per role, because a record may lead through several roles in
// one level. An empty list leaves that role's selection unchanged. For the two posts the index
// also goes to the camera mover, so both refer to the same base.
void game_starter::ChooseBases() {
    int assault = PickIndex(SpawningInfoAssault);
    if (assault >= 0)
        SelectedAssaultersSpawningPoints = SpawningInfoAssault[static_cast<size_t>(assault)].EnemiesSpawningPoints;
    int sniper = PickIndex(SpawningInfoSniper);
    if (sniper >= 0) {
        SelectedSniperSpawningInfo = SpawningInfoSniper[static_cast<size_t>(sniper)];
        if (MovePLayerAndCameraScript) MovePLayerAndCameraScript->SelectedSniper = sniper;
    }
    int gunner = PickIndex(SpawningInfoGunner);
    if (gunner >= 0) {
        SelectedGunnerSpawningInfo = SpawningInfoGunner[static_cast<size_t>(gunner)];
        if (MovePLayerAndCameraScript) MovePLayerAndCameraScript->SelectedGunner = gunner;
    }
}

// The sniper chance is still the scene's here: the director zeroes it only when it starts.
// Each placement sets the role's controls itself.
void game_starter::PlaceForFirstModule() {
    // A missing director counts as None, and the player then stays where the scene put him. The
    // argument true holds back the waves, which start_the_game spawns on the tap.
    switch (WaveSystem ? WaveSystem->FirstModuleOfCurrentRecord() : FirstModule::None) {
    case FirstModule::Assault:
        SpawnPlayerForAssault(true);
        break;
    case FirstModule::Sniper:
        SpawnPlayerForSniper(true);
        break;
    case FirstModule::Gunner:
        SpawnPlayerForGunner(true);
        break;
    case FirstModule::None:
        break;
    }
}

void game_starter::Start() {
    cam = Camera::main();
    planes.clear();
    if (cam) {
        // The six planes of the view volume are taken once, from the camera's pose at this moment,
        // and stored as normal plus distance. They don't follow the camera afterwards.
        Plane frustum[6];
        RenderCulling::ExtractFrustum(cam->projectionMatrix() * cam->worldToCameraMatrix(), frustum);
        for (const Plane& p : frustum) planes.emplace_back(p.normal.x, p.normal.y, p.normal.z, p.distance);
    }

    const int level = GameManager::level_no;
    // From level 4 on the ad is always asked for. Levels 2 and 3 ask only when MyAdSettingValue is
    // above 2, and level 1 never does.
    if (level > 3 || (read_date::MyAdSettingValue > 2 && level > 1))
        show_ad_without_date_checker(INTERSTITIALTYPE::LevelStartInterstitial);

    // The player stays hidden until the tap.
    Show(FpsPlayer, false);
}

// Turns the waiting level into a running one: spawns the first wave, shows the player and the HUD,
// then sorts the panels by game mode. It works once per level start; a second tap returns at once,
// so the first wave can't be spawned twice.
void game_starter::start_the_game() {
    if (once_called) return;
    Time::setTimeScale(1);
    interactive_sound_player::Announce("play_open_fire");

    // The director has zeroed the sniper chance by now, so this may differ from the placement.
    if (WaveSystem) {
        switch (WaveSystem->FirstModuleOfCurrentRecord()) {
        case FirstModule::Assault:
            WaveSystem->SpawnAssaulterEnemies_CombinedGamePlay(AssaultReferencePoint(), true);
            break;
        case FirstModule::Sniper:
            WaveSystem->SpawnSniperEnemies_CombinedGamePlay();
            break;
        case FirstModule::Gunner:
            WaveSystem->SpawnGunnerEnemies_CombinedGamePlay(true);
            break;
        case FirstModule::None:
            break;
        }
    }

    if (ingameguiScript) Show(ingameguiScript->GamePlayCanvas, true);
    Show(FpsPlayer, true);

    // After the tutorial has been completed the enemies may attack at once. On first play the
    // tutorial objects are swapped in, the enemies are stopped, and AllowEnemies releases them
    // after eight seconds.
    if (!FirstPlay()) {
        if (WaveSystem) WaveSystem->MakeEneiesAllowAttack();
    } else {
        ShowAll(ThingsToOffOnAssaultTutorial, false);
        ShowAll(ThingsToOnAssaultTutorial, true);
        if (WaveSystem) WaveSystem->StopAllEnemies();
        Invoke("AllowEnemies", 8.0f);
    }

    const bool teamMatch = GameManager::ModeNum == 1;
    if (teamMatch) PlaceCompanionsTdm();
    if (teamMatch && WaveSystem) WaveSystem->StartAllEnemiesHuntPlayer();
    // The navigation canvas and the loadout panel exclude each other: a mission shows the first, a
    // team match the second. The two lists below are switched in the same opposed way.
    Show(HudNavigationCanvas, !teamMatch);
    Show(LoadOutPanel, teamMatch);
    ShowAll(OnTdmMode, teamMatch);
    ShowAll(OffOnTdmMode, !teamMatch);

    ShowAll(ThingsToOffOnCutScene, true);

    // The banner component sits on the start panel, so its checking is turned off before the panel
    // itself is hidden.
    if (start_panel)
        if (auto* banner = start_panel->GetComponent<BannerHandlerScript>()) banner->CanDoCHeck = false;
    // Nothing between the test at the top and this line waits, so any later call finds the flag
    // already set.
    once_called = true;
    Show(start_panel, false);
    int clip = PickIndex(StartingSounds);
    if (clip >= 0)
        if (auto* source = GetComponent<AudioSource>()) source->PlayOneShot(StartingSounds[static_cast<size_t>(clip)]);
    _heli_work_started = true;
}

// The assault batch comes around the point the player was placed at; when he holds a post
// instead (a record whose sniper chance led the placement), around the player himself.
GameObject* game_starter::AssaultReferencePoint() const {
    if (IsAssault && AssaulterPlayerSpawnedPoint) return AssaulterPlayerSpawnedPoint.get();
    return Player.get();
}

// Moves the player to the post, then has the camera mover take the same position and rotation.
// Without a post both moves are left out, but the player is still shown, so a gap in the scene
// data costs the right place and not the whole level.
void game_starter::PlaceAtPost(const Ref<GameObject>& post, const char* role) {
    if (!post) {
        Log::Error("game_starter: the ", role, " post has no player point; the player stays where he is");
    } else if (Player) {
        Player->transform()->SetPositionAndRotation(post->transform()->position(), post->transform()->rotation());
    }
    if (MovePLayerAndCameraScript) {
        MovePLayerAndCameraScript->DUmmy();
        if (post)
            MovePLayerAndCameraScript->MovePlayerNew(post->transform()->position(), post->transform()->rotation(),
                                                     90.0f, 0.0f);
    }
    Show(Player, true);
}

// Reads the role's weapon from the stored key and switches to it. With createAs above 0 a missing
// key is first written: the sniper's first use stores 4 and equips 4. With 0, as for the assault
// role, nothing is written and a missing key simply reads as weapon 0.
void game_starter::EquipModuleWeapon(const std::string& key, int createAs) {
    if (createAs > 0 && !PlayerPrefs::HasKey(key)) PlayerPrefs::SetInt(key, createAs);
    if (PLayerWeaponScript) PLayerWeaponScript->SwitchWeaponAccordingToModule(PlayerPrefs::GetInt(key, 0));
}

// The look pad serves the posts, the zoom button every role but the gunner's, the trees only
// the assault role.
void game_starter::ShowRoleControls(bool lookPad, bool zoom, bool trees) {
    Show(GunnerLookTrackPad, lookPad);
    Show(ZoomButton, zoom);
    Show(Trees, trees);
}

void game_starter::StandFpsPlayer() {
    // A local position, so it holds at any post: the body goes back to 1.355 above its parent,
    // wherever that was moved.
    if (FpsPlayer) FpsPlayer->transform()->SetLocalPosition(kFpsPlayerLocalPosition);
}

// Sets the role flags, cross hair and controls, then moves the player to the chosen post and
// equips him. With IsFirst true no wave is spawned, because the level hasn't been started yet; a
// later call announces and spawns the sniper wave itself.
void game_starter::SpawnPlayerForSniper(bool IsFirst) {
    IsGunner = false;
    IsAssault = false;
    IsSniperOn = true;
    // All cross hairs go off first, so whichever role came before, only the sniper's is left on.
    OffCrossHairs();
    Show(SniperCrossHair, true);
    if (ingameguiScript && ingameguiScript->AutoShootImage)
        ingameguiScript->AutoShootImage->sprite = ingameguiScript->OffAutoShootSprite;

    ShowRoleControls(true, true, false);
    // Read once and kept, so the tutorial objects shown here and the delayed hold on the enemies
    // below follow the same answer.
    const bool firstPlay = FirstPlay();
    if (firstPlay) {
        ShowAll(ThingsToOffOnStartOfSniperTut, false);
        ShowAll(ThingsToOnOnStartOfSniperTut, true);
    }

    if (MovePLayerAndCameraScript) MovePLayerAndCameraScript->SeelctedString = "Sniper";
    PlaceAtPost(SelectedSniperSpawningInfo.PlayerSpawningPoint, "sniper");
    EquipModuleWeapon(prefkeys::kSecondMyWeapon, 4);
    StandFpsPlayer();
    ShowAll(ThingsToOffOnSniperAndGunner, false);

    if (!IsFirst && WaveSystem) {
        WaveSystem->PlayAfterSniperSound();
        WaveSystem->SpawnSniperEnemies_CombinedGamePlay();
    }
    // On first play the new wave holds its fire until the tutorial lets it.
    if (firstPlay) Invoke("StopAllowAtckAllEnemies1", 0.1f);
    Invoke("Go", 0.4f);
}

// Follows the same steps as the sniper placement with the gunner's post and weapon, but without
// the zoom button. On first play it also swaps in the gunner's tutorial objects and clears
// IsDoneForGunner on the look script.
void game_starter::SpawnPlayerForGunner(bool IsFirst) {
    OffCrossHairs();
    Show(GunnerCrossHair, true);
    if (MovePLayerAndCameraScript) MovePLayerAndCameraScript->SeelctedString = "Gunner";
    ShowRoleControls(true, false, false);
    const bool firstPlay = FirstPlay();
    if (firstPlay) {
        ShowAll(ThingsToOffOnStartOfGunnerTut, false);
        ShowAll(ThingsToOnOnStartOfGunnerTut, true);
        if (MouseLookScript) MouseLookScript->IsDoneForGunner = false;
    }

    PlaceAtPost(SelectedGunnerSpawningInfo.PlayerSpawningPoint, "gunner");
    EquipModuleWeapon(prefkeys::kGunnerMyWeapon, 7);
    StandFpsPlayer();
    ShowAll(ThingsToOffOnSniperAndGunner, false);
    IsGunner = true;
    IsAssault = false;
    IsSniperOn = false;

    // The first placement ends here: its wave comes from start_the_game, so there is nothing yet
    // to announce, spawn or hold back.
    if (IsFirst) return;
    if (WaveSystem) {
        WaveSystem->PlayAfterGunnerSound();
        WaveSystem->SpawnGunnerEnemies_CombinedGamePlay(true);
    }
    // The wave has just been spawned above. The stop follows a tenth of a second later and holds
    // it during the tutorial.
    if (firstPlay) Invoke("StopAllEnemies", 0.1f);
}

// Differs from the two posts: the player lands on a random point of the chosen base, gets no look
// pad, and isn't handed to the camera mover. The flags are set first because
// AssaultReferencePoint, used at the end, depends on IsAssault.
void game_starter::SpawnPlayerForAssault(bool IsFirst) {
    IsGunner = false;
    IsAssault = true;
    IsSniperOn = false;
    OffCrossHairs();
    Show(AssaultCrossHair, true);
    ShowRoleControls(false, true, true);

    int picked = PickIndex(SelectedAssaultersSpawningPoints);
    GameObject* point = picked >= 0 ? SelectedAssaultersSpawningPoints[static_cast<size_t>(picked)].get() : nullptr;
    // Covers both an empty base and an entry left unassigned. AssaulterPlayerSpawnedPoint then
    // keeps its earlier value, if it had one.
    if (!point) {
        Log::Error("game_starter: the assault base has no point for the player; he stays where he is");
    } else {
        if (Player)
            Player->transform()->SetPositionAndRotation(point->transform()->position(), point->transform()->rotation());
        // Remembered because the first wave is spawned only on the tap, and start_the_game needs
        // this point to place it.
        AssaulterPlayerSpawnedPoint = point;
    }

    StandFpsPlayer();
    Show(Player, true);
    EquipModuleWeapon(prefkeys::kMyWeapon, 0);
    // Brings back what a sniper or gunner placement had switched off.
    ShowAll(ThingsToOffOnSniperAndGunner, true);

    if (!IsFirst && WaveSystem) WaveSystem->SpawnAssaulterEnemies_CombinedGamePlay(AssaultReferencePoint(), true);
}

// Looks on the HUD's object first, where the match state normally sits, then falls back to the
// director's reference. The result can be null, and callers test it.
GameManager* game_starter::MatchState() const {
    if (ingameguiScript)
        if (auto* gm = ingameguiScript->GetComponent<GameManager>()) return gm;
    return WaveSystem ? WaveSystem->GameManagerScript.get() : nullptr;
}

FPSPlayer* game_starter::PlayerComponent() const { return FpsPlayer ? FpsPlayer->GetComponent<FPSPlayer>() : nullptr; }

void game_starter::PlayDeathVoice() {
    if (WaveSystem && WaveSystem->VocalAudio && WaveSystem->DeadSound)
        WaveSystem->VocalAudio->PlayOneShot(WaveSystem->DeadSound);
}

// The team has died as often as a match allows: the match is lost.
bool game_starter::TeamLimitReached() {
    // More than a test: at the limit it also stops the enemies and ends the match as lost. With
    // the limit at 40, the 39th death returns false and the 40th ends the match. Callers must
    // count the death before asking and do nothing further for the fallen when it returns true.
    if (GameManager::player_killed < GameManager::EnemiesTdm) return false;
    if (WaveSystem) WaveSystem->StopAllEnemies();
    if (ingameguiScript) ingameguiScript->game_is_ended(false);
    return true;
}

// Started by the match state once the death replay is over or skipped. It counts the death, checks
// the team limit, waits two seconds and puts the player back. A mission then releases the enemies
// and shows the canvas at once; a team match offers the loadout panel first.
Routine game_starter::RespawPlayer() {
    // The routine runs on the match state's object: this controller may go before it ends.
    Ref<game_starter> self(this);
    GameManager::player_killed += 1;
    const bool teamMatch = GameManager::ModeNum != 0;
    if (teamMatch) {
        PlayDeathVoice();
        if (TeamLimitReached()) {
            if (WaveSystem) WaveSystem->MakeAllEnemies(false);
            co_return;
        }
        if (ingameguiScript) ingameguiScript->UpdateDeathCounts();
    }

    // This wait runs in game time, so a paused game also holds back the respawn.
    co_await WaitForSeconds(2.0f);
    // The level start may have been destroyed during the wait. The reference is then empty, and
    // touching any member after this point would reach into a dead object.
    if (!self) co_return;

    if (teamMatch) {
        RestartPlayerAt(PickIndex(SpawningPointsPlayersTdm), SpawningPointsPlayersTdm);
        // The cross hair stays hidden while the loadout panel is up. OnCanvas shows it again three
        // seconds later, together with the player's canvas.
        if (FPSPlayer* fps = PlayerComponent()) Show(fps->crosshairUiObj, false);
        Invoke("OnCanvas", 3.0f);
        Show(LoadOutPanel, true);
    } else {
        RestartPlayerAt(PickIndex(SpawningPoints), SpawningPoints);
        // Undoes the stop that the match state gave the enemies when the player fell in a mission.
        if (WaveSystem) WaveSystem->MakeEneiesAllowAttack();
        if (GameManager* gm = MatchState()) Show(gm->PlayerCanvas, true);
    }
}

// Places the player and restarts his components. An index of -1, which PickIndex gives for an
// empty list, means there is no point. Only the position is taken from the point; the player keeps
// the direction he was facing.
void game_starter::RestartPlayerAt(int pointIndex, const std::vector<Ref<GameObject>>& points) {
    GameObject* point = pointIndex >= 0 ? points[static_cast<size_t>(pointIndex)].get() : nullptr;
    if (!point) {
        // Better a respawn where he fell than none at all.
        if (!restartPointErrorLogged_)
            Log::Error("game_starter: no restart point for the player; he restarts where he is");
        // Keeps a level without points from logging the same error at every death.
        restartPointErrorLogged_ = true;
    } else {
        if (Player) Player->transform()->SetPosition(point->transform()->position());
        PlayerSpawnedPoint = pointIndex;
    }
    StandFpsPlayer();
    if (FPSPlayer* fps = PlayerComponent()) {
        // The restart runs even when no point was found. Looking around is switched back on with
        // it, and the weapons are started anew below.
        fps->CallStart();
        if (fps->MouseLookComponent) fps->MouseLookComponent->enabled = true;
    }
    if (PLayerWeaponScript) PLayerWeaponScript->Start();
}

// A companion's death counts toward the same total as the player's. The HUD is refreshed before
// the limit is tested, so it shows the last death too. Below the limit a replacement appears at
// once on a random team point, without the player's two-second wait.
void game_starter::CompanionDiedTdm() {
    GameManager::player_killed += 1;
    if (ingameguiScript) ingameguiScript->UpdateDeathCounts();
    PlayDeathVoice();
    if (TeamLimitReached()) return;

    int picked = PickIndex(SpawningPointsPlayersTdm);
    GameObject* point = picked >= 0 ? SpawningPointsPlayersTdm[static_cast<size_t>(picked)].get() : nullptr;
    if (!PlayersTdm || !point) {
        if (!companionErrorLogged_)
            Log::Error("game_starter: no companion template or team point; the fallen companion is not replaced");
        companionErrorLogged_ = true;
        return;
    }
    Object::Instantiate(PlayersTdm.get(), point->transform()->position(), point->transform()->rotation());
}

// The team's first companions, on distinct team points in random order; later ones only replace
// the fallen.
void game_starter::PlaceCompanionsTdm() {
    if (CompanionsAtMatchStart <= 0) return;
    std::vector<GameObject*> points;
    // Unassigned entries and repeats are dropped, because two companions made on the same point
    // would stand inside each other.
    for (const Ref<GameObject>& p : SpawningPointsPlayersTdm)
        if (p && std::find(points.begin(), points.end(), p.get()) == points.end()) points.push_back(p.get());
    if (!PlayersTdm || points.empty()) {
        Log::Error("game_starter: no companion template or team point; the team match starts without companions");
        return;
    }
    // Never more companions than distinct points: five wanted on three points gives three, with a
    // warning.
    const int count = std::min(CompanionsAtMatchStart, static_cast<int>(points.size()));
    if (count < CompanionsAtMatchStart)
        Log::Warning("game_starter: ", points.size(), " team points for ", CompanionsAtMatchStart, " companions; ",
                     count, " are placed");
    for (int i = 0; i < count; ++i) {
        // Draws from the points not yet used and swaps the pick to the front. With four points the
        // first draw is from 0 to 3 and the second from 1 to 3, so no point comes up twice.
        const int pick = Random::Range(i, static_cast<int>(points.size()));
        std::swap(points[static_cast<size_t>(i)], points[static_cast<size_t>(pick)]);
        Transform* at = points[static_cast<size_t>(i)]->transform();
        Object::Instantiate(PlayersTdm.get(), at->position(), at->rotation());
    }
}

void game_starter::OffCrossHairs() { ShowAll(AllCrossHairs, false); }

// Shows the cross hair of the current role again. Each placement leaves exactly one of the three
// flags set, so after a placement only one comes back.
void game_starter::OnCrossHairs() {
    if (IsGunner) Show(GunnerCrossHair, true);
    if (IsAssault) Show(AssaultCrossHair, true);
    if (IsSniperOn) Show(SniperCrossHair, true);
}

void game_starter::OnSniperScopeThings() {
    CanCheckEnemyReaching = true;
    ShowAll(thingsToOnAfterSniperScopeTut, true);
    ShowAll(thingsToOffAfterSniperScopeTut, false);
}

// Does nothing once the tutorial key is stored, so a scene event may call it in any level.
void game_starter::OnSniperEnemyReachingThings() {
    if (!FirstPlay()) return;
    ShowAll(ThingsToOnAfterReachingEnemySniperTut, true);
    ShowAll(ThingsToOffAfterReachingEnemyInSniperTut, false);
}

// Passes the call on to the director from a method of this object, which lets start_the_game
// invoke it by name after a delay. The two stop calls below do the same for the tutorial holds.
void game_starter::AllowEnemies() {
    if (WaveSystem) WaveSystem->MakeEneiesAllowAttack();
}

void game_starter::MakeEnemiesTtackAfrrAssaultTut() { AllowEnemies(); }

void game_starter::StopAllEnemies() {
    if (WaveSystem) WaveSystem->StopAllEnemies();
}

void game_starter::StopAllowAtckAllEnemies1() {
    if (WaveSystem) WaveSystem->StopAllEnemiesAllowAtack();
}

void game_starter::Go() {
    if (MouseLookScript) MouseLookScript->CanCalledOnce = false;
}

// The second half of a team respawn, invoked three seconds after the player is back. It looks up
// the match state and the player again, so either may be gone by then.
void game_starter::OnCanvas() {
    if (GameManager* gm = MatchState()) Show(gm->PlayerCanvas, true);
    if (FPSPlayer* fps = PlayerComponent()) Show(fps->crosshairUiObj, true);
}

void game_starter::show_ad_without_date_checker(INTERSTITIALTYPE type) { AskForInterstitial(type, false); }

void game_starter::show_ad_with_date_checker(INTERSTITIALTYPE type) { AskForInterstitial(type, true); }

// Without an ads object, or without its AdManager, the request is dropped and the level goes on.
void game_starter::AskForInterstitial(INTERSTITIALTYPE type, bool dateCheck) {
    if (!ads_obj) return;
    if (auto* ads = ads_obj->GetComponent<AdManager>()) ads->ShowInterstitial(type, dateCheck);
}
