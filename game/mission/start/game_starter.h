// The start of a level: environment and bases, placement of the player at a module's post with
// that module's weapon, the tap to start, the crosshair switching and the team-deathmatch respawn.
#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/Core.h"

#include <string>
#include <vector>

// Declares the controller that carries a level from set-up to play, and the plain records its
// scene data is kept in. Lists of environments, bases and posts are filled in beforehand; enabling
// the controller draws from them into the Selected... fields and the current spawn lists, which
// the placements and respawns then read. The SpawnPlayerFor... methods set the role flags, and the
// crosshair and enemy spawn code relies on those. start_the_game has to follow the set-up and
// takes effect once.
class Camera;
class EnemyWaveSystem;
class FPSPlayer;
class GameManager;
class InGameGUI;
class MovePlayerAndCamera;
class PlayerWeapons;
class SmoothMouseLook;
class WeaponBehavior;
// With the underlying type fixed, these declarations are enough to pass the enums by value, so the
// ad headers need not be included here.
enum class INTERSTITIALTYPE : int;
enum class BANNERTYPE : int;

// The points of one environment.
struct Env {
    // Entry i of EnvironmentsSPawningpoints belongs to Environments[i]; when that environment is
    // drawn, these lists replace the controller's lists of the same purpose.
    std::vector<Ref<GameObject>> Gunners, SpawiningPoints, SniperSpawningPoints, SpawiningPointsPlayerTdm,
        SpawningPointsEnemyTdm, SpawningPointsSniperEnemyTdm, ExploisionBarrelSpawningPoints;
    bool ifScniperAllowed = false;
    static void Reflect(StructBuilder<Env>& s);
};

// An assault base: where assault soldiers may appear (the player is placed at one of them too).
struct AssaultSpawningInfo {
    std::string Name;
    // The player's own point is drawn from this list, so an empty list or a null entry means he is
    // not moved.
    std::vector<Ref<GameObject>> EnemiesSpawningPoints;
    static void Reflect(StructBuilder<AssaultSpawningInfo>& s);
};

// A sniper post.
struct SniperSpawningInfo {
    std::string Name;
    // May be null; the placement then logs an error and leaves the player where he is.
    Ref<GameObject> PlayerSpawningPoint;
    std::vector<Ref<GameObject>> EnemiesSpawningPoints;
    static void Reflect(StructBuilder<SniperSpawningInfo>& s);
};

// A machine-gun post: spawn point i of a vehicle kind pairs with attack point i of that kind.
struct GunnerSpawningInfo {
    std::string Name;
    Ref<GameObject> PlayerSpawningPoint;
    std::vector<Ref<GameObject>> EnemiesSpawningPoints, HumveeSpawningPoints, HumveeAttackingPoints, HeliSpawningPoints,
        HeliAttackingPoints, TankSpawningPoints, TankAttackingPoints;
    static void Reflect(StructBuilder<GunnerSpawningInfo>& s);
};

// Groups one base of each role in a single record.
struct SpawningPointsOfBases {
    AssaultSpawningInfo SpawningInfoAssault;
    GunnerSpawningInfo SpawningInfoGunner;
    SniperSpawningInfo SpawningInfoSniper;
    static void Reflect(StructBuilder<SpawningPointsOfBases>& s);
};

class game_starter : public Behaviour {
    HARROW_CLASS(game_starter, Behaviour)
public:
    // Static, so it can be read without a reference to the controller, but it also keeps its value
    // when a level ends, until the next placement writes it.
    inline static bool IsSniperOn = false; // the player holds the sniper post
    // False from enabling until start_the_game has finished, then true.
    inline static bool _heli_work_started = false;

    std::vector<Ref<GameObject>> ThingsToOffAfterReachingEnemyInSniperTut, ThingsToOnAfterReachingEnemySniperTut;
    bool CanCheckEnemyReaching = false;
    std::vector<Ref<GameObject>> thingsToOnAfterSniperScopeTut, thingsToOffAfterSniperScopeTut;
    std::vector<Ref<GameObject>> AllCrossHairs;
    Ref<GameObject> AssaultCrossHair, SniperCrossHair, GunnerCrossHair;
    bool IsGunner = false, IsAssault = false;
    Ref<GameObject> FirstTutorial_AssaulterPlayerPosition, FirstTutorial_AssaulterEnemy;
    Ref<MovePlayerAndCamera> MovePLayerAndCameraScript;
    Ref<GameObject> GunnerLookTrackPad;
    std::vector<Ref<GameObject>> ThingsToOffOnSniperAndGunner;
    Ref<GameObject> LoadOutPanel;
    std::vector<Ref<GameObject>> SpawningPoints, Gunners, SniperSpawningPoints, SpawningPointsPlayersTdm,
        SpawningPointsEnemyTdm, SpawningPointsSniperEnemyTdm, ExploisionBarrelSpawningPoints;
    bool SnipersAllowed = false;
    int PlayerSpawnedPoint = 0;
    Ref<EnemyWaveSystem> WaveSystem;
    bool once_called = false;
    Ref<GameObject> start_panel;
    Ref<GameObject> Player;
    Ref<GameObject> PlayersTdm;
    int CompanionsAtMatchStart = 0; // companions a team match starts with, each on its own team point
    // The position in this list is part of the stored key, so reordering it would hand saved
    // ownership to other weapons.
    std::vector<Ref<WeaponBehavior>> WeaponsAvailable;
    Ref<GameObject> FirstLevelPos;
    Ref<InGameGUI> ingameguiScript;
    Ref<GameObject> ads_obj;
    std::vector<std::shared_ptr<AudioClip>> StartingSounds;
    Ref<Camera> cam;
    std::vector<Vector4> planes; // the main camera's frustum planes (a, b, c, d), taken at start
    Ref<GameObject> Trees;
    Ref<GameObject> ZoomTut;
    std::vector<Ref<GameObject>> ThingsToOffOnAssaultTutorial, ThingsToOnAssaultTutorial;
    std::vector<Ref<GameObject>> ThingsToOffOnCutScene;
    std::vector<Ref<GameObject>> OnTdmMode, OffOnTdmMode;
    Ref<GameObject> HudNavigationCanvas;
    Ref<GameObject> FireButton, JoyStick, WeaponSwitchButton, PauseButton, ZoomButton, JumpButton, CrouchButton;
    Ref<GameObject> TutorialMian, TutFirstLevel, TutSecondLevel, JoyStickPanel, FirePanel, WeaponSwitchPanel,
        EnemySpawned;
    std::vector<Ref<GameObject>> ButtonsToOffOnTut;
    Ref<GameObject> FpsPlayer; // the child of Player that carries FPSPlayer
    std::vector<Ref<GameObject>> Environments;
    std::vector<Env> EnvironmentsSPawningpoints;
    Ref<PlayerWeapons> PLayerWeaponScript;
    // Set by the assault placement and kept through later posts, so it is meaningful only while
    // IsAssault is true.
    Ref<GameObject> AssaulterPlayerSpawnedPoint;
    Ref<SmoothMouseLook> MouseLookScript;
    std::vector<Ref<GameObject>> ThingsToOffOnStartOfGunnerTut, ThingsToOnOnStartOfGunnerTut,
        ThingsToOffOnStartOfSniperTut, ThingsToOnOnStartOfSniperTut;
    std::vector<AssaultSpawningInfo> SpawningInfoAssault;
    std::vector<GunnerSpawningInfo> SpawningInfoGunner;
    std::vector<SniperSpawningInfo> SpawningInfoSniper;
    std::vector<Ref<GameObject>> SelectedAssaultersSpawningPoints;
    // Stays a default record with a null player point if the scene lists no sniper posts; the
    // gunner record behaves the same way.
    SniperSpawningInfo SelectedSniperSpawningInfo;
    GunnerSpawningInfo SelectedGunnerSpawningInfo;
    SpawningPointsOfBases SpawningPointsOfBasesRecord;

    void Awake() override;
    void OnEnable() override;
    void Start() override;

    void start_the_game();
    // IsFirst is true for the placement during set-up, which spawns no enemies, and false for a
    // later module, which spawns its wave at once.
    void SpawnPlayerForAssault(bool IsFirst);
    void SpawnPlayerForSniper(bool IsFirst);
    void SpawnPlayerForGunner(bool IsFirst);
    // Waits in the middle, so the controller may be destroyed before it resumes.
    Routine RespawPlayer();
    void CompanionDiedTdm();

    void OffCrossHairs();
    void OnCrossHairs();
    void OnSniperScopeThings();
    void OnSniperEnemyReachingThings();
    void AllowEnemies();
    void MakeEnemiesTtackAfrrAssaultTut();
    void StopAllEnemies();
    void StopAllowAtckAllEnemies1();
    void Go();
    void OnCanvas();
    void show_ad_without_date_checker(INTERSTITIALTYPE type);
    void show_ad_with_date_checker(INTERSTITIALTYPE type);
    // The banner calls do nothing here, yet they stay registered as operations and can still be
    // called by name.
    void Show_Banner(BANNERTYPE) {}
    void Hide_Banner() {}

    static void Reflect(ClassBuilder<game_starter>& c);

private:
    void ChooseEnvironment();
    void ChooseBases();
    void PlaceForFirstModule();
    // Points to an object owned elsewhere and may be null when Player is unassigned.
    GameObject* AssaultReferencePoint() const;
    void PlaceAtPost(const Ref<GameObject>& post, const char* role);
    void EquipModuleWeapon(const std::string& key, int createAs);
    void ShowRoleControls(bool lookPad, bool zoom, bool trees);
    void StandFpsPlayer();
    GameManager* MatchState() const;
    FPSPlayer* PlayerComponent() const;
    void PlayDeathVoice();
    // Ends the match as a side effect when it returns true, so it should be asked once per death,
    // after the count has gone up.
    bool TeamLimitReached();
    // Moves the player to points[pointIndex] (in place when there is no such point) and restarts him.
    void RestartPlayerAt(int pointIndex, const std::vector<Ref<GameObject>>& points);
    void AskForInterstitial(INTERSTITIALTYPE type, bool dateCheck);

    bool restartPointErrorLogged_ = false;
    bool companionErrorLogged_ = false;
    void PlaceCompanionsTdm();
};
