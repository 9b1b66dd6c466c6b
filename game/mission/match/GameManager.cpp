// The match state: lives, the death-replay camera and the end calls.
#include "game/mission/match/GameManager.h"

#include "game/combat/ai/AI.h"
#include "game/combat/camera/CameraControl.h"
#include "game/combat/player/FPSPlayer.h"
#include "game/mission/director/EnemyWaveSystem.h"
#include "game/mission/hud/InGameGUI.h"
#include "game/mission/start/game_starter.h"

// Carries a player's death through to its result and reports the end of a level. A death enters
// through CallGameFail, which either ends the level on the HUD or picks an attacking enemy and
// sets up a camera flight. Update then drives that flight frame by frame until the respawn routine
// of the level start takes over. The HUD sits on the same object and is also the way to the level
// start. The announcement calls take a separate road: they note the result, then send this object
// one delayed message.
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

void GameManager::Awake() { game_end_bool = false; }

// The counters are static and outlive a level, so each enable starts them from zero. Start clears
// them again, which drops anything counted between the two.
void GameManager::OnEnable() {
    GameEndedStopShooting = false;
    SensitivityNew = 2.0f;
    game_end_bool = false;
    soldier_killed = 0;
    player_killed = 0;
    SoldiersKilledByPlayerTDM = 0;
}

void GameManager::Start() {
    game_end_bool = false;
    SoldiersKilledByPlayerTDM = 0;
    head_shot_count = 0;
    humvee_destroyed = 0;
    heli_destroyed = 0;
    soldier_killed = 0;
    player_killed = 0;
    waves_completed = false;
    is_game_ended_or_not = false;
    is_game_end = false;
    once = false;
}

void GameManager::Update() {
    if (AllowMoveDeathCam) ReplayStep();
}

void GameManager::CallGameWon() {
    InGameGUI* gui = Gui();
    if (!gui) {
        Warn("no InGameGUI on the same object to end the level");
        return;
    }
    // The first outcome stands; a late win must not touch the time scale of an ended level.
    if (gui->is_game_ended) return;
    // The director's hand-over waits in real time, so the win can land while the pause panel holds
    // the game at time scale 0: the end sequence waits in game time and would never come.
    Time::setTimeScale(1.0f);
    if (gui->pause_panel) gui->pause_panel->SetActive(false);
    gui->game_is_ended(true);
}

// Takes the life before testing it: with MyLifes at 1 the count falls to 0 and a mission ends,
// while 3 falls to 2 and leads to the replay. In team deathmatch lives never end the match here;
// the death total checked in the respawn routine does.
void GameManager::CallGameFail() {
    int lives = 0;
    if (MyPlayer)
        lives = --MyPlayer->MyLifes;
    else
        Warn("no player (MyPlayer); the death counts as the last life");
    EnemyWaveSystem* director = WaveSystem;

    if (ModeNum == 0 && lives <= 0) {
        if (director) director->StopAllEnemies();
        if (InGameGUI* gui = Gui())
            gui->game_is_ended(false);
        else
            Warn("no InGameGUI on the same object to end the level");
        game_end_bool = true;
        if (director) director->MakeEnemiesDisableAfterGameFail();
        return;
    }

    if (PlayerCanvas) PlayerCanvas->SetActive(false);
    // The flight begins one step in. This must be set before MoveDeathReplayCam, which doesn't
    // reset the progress itself.
    time_Fac = FlightStep();
    // In team deathmatch the enemies keep fighting through the replay.
    if (ModeNum == 0 && director) director->StopAllEnemies();

    // The director only knows its latest batch; the camera may look at any enemy that was shooting.
    AttackingEnemies = LiveAttackingEnemies();
    if (AttackingEnemies.empty()) {
        SkipFlight();
        return;
    }
    // The list isn't empty here, and the upper bound is exclusive: three enemies give index 0, 1
    // or 2.
    SelectedEnemy = AttackingEnemies[Random::Range(0, static_cast<int>(AttackingEnemies.size()))];
    AI* ai = SelectedEnemy->GetComponent<AI>();
    target = ai ? ai->PlayerDeathCamTargetPoint.get() : nullptr;
    Cam = MyPlayer ? MyPlayer->MyDeathReplyCam.get() : nullptr;
    MoveDeathReplayCam();
}

void GameManager::MoveDeathReplayCam() {
    if (!Cam || !SelectedEnemy) {
        Warn("no replay camera or no enemy to fly to; the player respawns at once");
        SkipFlight();
        return;
    }
    Transform* cam = Cam->transform();
    startingPos = cam->position();
    if (FPSPlayer* view = ViewPlayer(); view && view->CameraControlComponent)
        view->CameraControlComponent->thirdPersonActive = true;
    Cam->SetActive(true);
    // The flight writes the camera's world position every frame, so it hangs under nobody: an
    // enemy destroyed mid-flight can't take the camera with it.
    cam->SetParent(nullptr, true);
    if (MyPlayer && MyPlayer->StartingPointforDeathCam)
        cam->SetPosition(MyPlayer->StartingPointforDeathCam->transform()->position());

    // Set before the first step, so the camera has a place to look at even if the enemy is gone by
    // then.
    lastEnemyPos_ = SelectedEnemy->transform()->position();
    // Read after the camera was moved to its starting point; read earlier, the flight would start
    // from the old place.
    InitalPos = cam->position();
    DestPos = target ? target->transform()->position() : lastEnemyPos_ + Vector3(0, 2, 0);
    AllowMoveDeathCam = true;
}

// Moves one step per frame, so the flight is measured in frames, not seconds. With frames at 4 the
// camera is placed at 0.25, 0.5, 0.75 and 1 of the way; the fifth call finds 1.25 and starts the
// respawn. Both ends of the path stay fixed, and only the look follows an enemy who moves.
void GameManager::ReplayStep() {
    if (SelectedEnemy) lastEnemyPos_ = SelectedEnemy->transform()->position();
    GameObject* cam = Cam;
    if (time_Fac <= 1.0f) {
        if (cam) cam->transform()->SetPosition(InitalPos + (DestPos - InitalPos) * Mathf::Clamp01(time_Fac));
        time_Fac += FlightStep();
    } else {
        StartRespawn();
        if (FPSPlayer* view = ViewPlayer(); view && view->CameraControlComponent)
            view->CameraControlComponent->thirdPersonActive = false;
        AllowMoveDeathCam = false;
        if (cam) cam->transform()->SetParent(nullptr, true);
    }
    if (cam) cam->transform()->LookAt(lastEnemyPos_ + Vector3(0, 2, 0));
}

void GameManager::StartRespawn() {
    game_starter* starter = Starter();
    if (!starter) {
        Warn("no level start (InGameGUI.StarterScript) to respawn the player");
        return;
    }
    // The routine belongs to the level start but runs on this object, so it can outlast its owner
    // and has to check for that after its wait.
    StartCoroutine(starter->RespawPlayer(), "RespawPlayer");
}

// Both callers come here before the third-person view is switched on, so there is nothing to
// switch back.
void GameManager::SkipFlight() {
    AllowMoveDeathCam = false;
    StartRespawn();
}

// With frames at 20 a step is 0.05. Zero or less gives a step of 1: one frame at the destination,
// then the respawn.
float GameManager::FlightStep() const { return frames > 0 ? 1.0f / frames : 1.0f; }

std::vector<Ref<GameObject>> GameManager::LiveAttackingEnemies() const {
    std::vector<Ref<GameObject>> out;
    for (AI* ai : Object::FindObjectsOfType<AI>()) {
        // An object marked for destruction can still turn up in the search, so it is skipped along
        // with disabled and inactive ones.
        if (!ai->enabled || ai->IsBeingDestroyed() || !ai->gameObject()->activeInHierarchy()) continue;
        if (!ai->AmAttacking || ai->factionNum == 1) continue;
        out.emplace_back(ai->gameObject());
    }
    return out;
}

void GameManager::player_dead() {
    is_game_status = false;
    call_game_end();
}

// Unlike player_dead, this also raises game_end_bool, which stops the enemy turrets.
void GameManager::game_lost_called() {
    is_game_status = false;
    game_end_bool = true;
    call_game_end();
}

void GameManager::game_won_called() {
    is_game_status = true;
    game_end_bool = true;
    call_game_end();
}

// Lets only the first call through to the message and the voice. The callers write is_game_status
// beforehand, because it picks the voice line here and is read again when the delayed message goes
// out.
void GameManager::call_game_end() {
    is_game_ended_or_not = true;
    if (game_end_called) return;
    game_end_called = true;
    Invoke("send_msg_for_game_end", 0.4f);
    if (GameObject* voice = GameObject::FindWithTag("interactive_sound"))
        voice->SendMessage(is_game_status ? "play_mission_accomplished" : "play_generic_mission_fail");
}

void GameManager::send_msg_for_game_end() { gameObject()->SendMessage("game_is_ended", Value(is_game_status)); }

void GameManager::Warn(const char* what) const { Log::Warning("GameManager on '", gameObject()->name, "': ", what); }

InGameGUI* GameManager::Gui() const { return GetComponent<InGameGUI>(); }

game_starter* GameManager::Starter() const {
    InGameGUI* gui = Gui();
    return gui ? gui->StarterScript.get() : nullptr;
}

// Gives null when neither the level start nor MyPlayer offers a player, so callers test the
// result.
FPSPlayer* GameManager::ViewPlayer() const {
    if (game_starter* starter = Starter(); starter && starter->FpsPlayer)
        if (auto* player = starter->FpsPlayer->GetComponent<FPSPlayer>()) return player;
    return MyPlayer;
}
