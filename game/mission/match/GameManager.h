// The match state of a level: the statics the menu hands to the level and the running counters,
// what a death of the player means, the death-replay camera and the win call.
#pragma once

#include "engine/core/Core.h"

#include <vector>

class EnemyWaveSystem;
class FPSPlayer;
class InGameGUI;
class game_starter;

class GameManager : public Behaviour {
    HARROW_CLASS(GameManager, Behaviour)
public:
    // Statics: they live for the whole run; the menu sets some before the level loads.
    inline static int EnemiesTdm = 40; // deaths on the player's side that lose a team match
    inline static int SoldiersKilledByPlayerTDM = 0;
    inline static int ModeNum = 0; // 0 missions, 1 team deathmatch
    inline static int weapon_upgrade_no = 0;
    inline static int level_no = 1; // counted from 1
    inline static int ChapterNum = 1;
    inline static int humvee_destroyed = 0;
    inline static int heli_destroyed = 0;
    inline static int soldier_killed = 0;
    inline static int player_killed = 0;
    inline static bool waves_completed = false;
    inline static int head_shot_count = 0;
    inline static bool game_end_bool = false; // the enemy turrets stop firing
    inline static int MapSelected = 0;
    inline static float SensitivityNew = 2.0f; // look-sensitivity factor
    inline static float PlayerSpeed = 19;

    int counter = 0;
    bool is_game_end = false;
    int max_humvee = 0, max_heli = 0;
    bool game_end_called = false;
    bool once = false;
    bool is_game_status = false;
    bool is_game_ended_or_not = false;
    Ref<EnemyWaveSystem> WaveSystem;
    Ref<GameObject> PlayerCanvas;
    bool AllowMoveDeathCam = false;
    Vector3 startingPos;
    Ref<GameObject> ParentPlayerCam;
    bool GameEndedStopShooting = false;
    Ref<FPSPlayer> MyPlayer;
    float SpeedOfDeathCam = 0;
    Ref<GameObject> SelectedEnemy;
    Ref<GameObject> Cam;
    Ref<GameObject> target;
    std::vector<Ref<GameObject>> AttackingEnemies;
    float frames = 20;     // length of the replay flight in rendered frames
    float time_Fac = 0.1f; // flight progress
    Vector3 InitalPos, DestPos;

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;

    void CallGameWon();
    void CallGameFail();
    void MoveDeathReplayCam();

    // Announcement operations a scene event may bind.
    void player_dead();
    void game_lost_called();
    void game_won_called();
    bool is_game_ended() const { return game_end_called; }
    void call_game_end();
    void send_msg_for_game_end();

    static void Reflect(ClassBuilder<GameManager>& c);

private:
    void Warn(const char* what) const;
    InGameGUI* Gui() const;
    game_starter* Starter() const;
    // The player component that carries the view: the level start's player, else our own.
    FPSPlayer* ViewPlayer() const;
    // Every live enemy in its attack state, wherever it was spawned from.
    std::vector<Ref<GameObject>> LiveAttackingEnemies() const;
    // Progress added per replay step; a flight always ends, whatever `frames` holds.
    float FlightStep() const;
    void ReplayStep();
    void StartRespawn();
    // The replay flight has no enemy to look at: go straight to the respawn.
    void SkipFlight();
    // Where the selected enemy stood when last seen, so the look survives its removal.
    Vector3 lastEnemyPos_;
};
