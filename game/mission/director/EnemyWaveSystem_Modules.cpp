// The director's module chain: a module's end, the hand-over to the next module and its sounds.
#include "game/mission/director/EnemyWaveSystem.h"

#include "game/mission/director/EnemyWaveSystemShared.h"

#include "game/mission/hud/InGameGUI.h"
#include "game/mission/match/GameManager.h"
#include "game/mission/start/game_starter.h"

using namespace wave_director;

// ---------------------------------------------------------------- module chain

InGameGUI* EnemyWaveSystem::Hud() const {
    // Tries the wired reference, then the GameManager's object, then the tagged object. Nothing
    // found is stored, so the search is repeated on each call, and the result can be null.
    if (InGameGuiScript) return InGameGuiScript;
    if (GameManagerScript)
        if (InGameGUI* gui = GameManagerScript->GetComponent<InGameGUI>()) return gui;
    GameObject* hud = GameObject::FindWithTag("ingamegui");
    return hud ? hud->GetComponent<InGameGUI>() : nullptr;
}

// Without a HUD the level counts as still running, so a missing HUD doesn't hold up the module
// chain.
bool EnemyWaveSystem::LevelHasEnded() const {
    InGameGUI* gui = Hud();
    return gui && gui->is_game_ended;
}

// Only starts the coroutine; the choice of the next module and the wait happen in ModuleEnded.
void EnemyWaveSystem::StartModuleEnd(FirstModule module) {
    // A lost (or won) level hands over to nothing: the end panels own the screen.
    if (LevelHasEnded()) return;
    switch (module) {
    case FirstModule::Assault:
        StartCoroutine(AssaulterModuleEnded(), "AssaulterModuleEnded");
        break;
    case FirstModule::Gunner:
        StartCoroutine(GunnerModuleEnded(), "GunnerModuleEnded");
        break;
    case FirstModule::Sniper:
        StartCoroutine(SniperModuleEnded(), "SniperModuleEnded");
        break;
    case FirstModule::None:
        break;
    }
}

// Marks the module as done before its end is started. Left unmarked, an empty assault module with
// a chance above zero would look open when the gunner module ends, and the chain would go back to
// it.
void EnemyWaveSystem::SkipEmptyModule(FirstModule module) {
    Log::Warning("EnemyWaveSystem: the ", ModuleName(module),
                 " module of this level has nothing to fight; it ends at once.");
    switch (module) {
    case FirstModule::Assault:
        IsAssaulterModuleDone = true;
        InAssaulterModule = false;
        break;
    case FirstModule::Gunner:
        IsMachineGunModuleDone = true;
        InGunnerModule = false;
        break;
    case FirstModule::Sniper:
        IsSniperModuleDone = true;
        InSniperModule = false;
        break;
    case FirstModule::None:
        // None has no end to start, so it leaves here instead of reaching StartModuleEnd.
        return;
    }
    StartModuleEnd(module);
}

Routine EnemyWaveSystem::AssaulterModuleEnded() { return ModuleEnded(FirstModule::Assault); }
Routine EnemyWaveSystem::GunnerModuleEnded() { return ModuleEnded(FirstModule::Gunner); }
Routine EnemyWaveSystem::SniperModuleEnded() { return ModuleEnded(FirstModule::Sniper); }

// Runs one hand-over: latch, choice of the step, voice, wait, a second look at the level's state,
// and the move.
Routine EnemyWaveSystem::ModuleEnded(FirstModule ended) {
    // A reference to the member flag, not a copy, so the mark outlives this coroutine.
    bool& once = ended == FirstModule::Assault  ? assaultEndStarted_
                 : ended == FirstModule::Gunner ? gunnerEndStarted_
                                                : sniperEndStarted_;
    if (once) co_return;
    // Set before the wait, so a second start for the same module during TimerDelay returns at once
    // and the player is moved only once.
    once = true;
    // Chosen before the wait and kept, so the voice played now and the post taken afterwards
    // belong to the same step.
    const NextStep step = AfterModule(ended);
    // No voice announces the assault module.
    if (step == NextStep::ToGunner) PlayBeforeGunnerSound();
    if (step == NextStep::ToSniper) PlayBeforeSniperSound();
    // Counts real seconds, so a slowed or stopped game clock doesn't lengthen the pause.
    co_await WaitForSecondsRealtime(TimerDelay);
    // The player may have died during the wait: the fail panel stands, no next post.
    if (LevelHasEnded()) co_return;
    TakeNextStep(step);
}

// Maps the chain's choice to a step; None becomes Won. The range test is written out because
// CurrentRecord is not const, and an index outside the table also gives Won.
EnemyWaveSystem::NextStep EnemyWaveSystem::AfterModule(FirstModule ended) const {
    if (CurrentLevelSelected < 0 || CurrentLevelSelected >= static_cast<int>(CombinedNewGamePlayLevels.size()))
        return NextStep::Won;
    const CombinedGamePlayLevels& r = CombinedNewGamePlayLevels[CurrentLevelSelected];
    // The done flags are set when a module is entered, so here they mean "already had its turn".
    // With assault 60, sniper 0 and gunner 40, assault leads to ToGunner, and gunner then leads to
    // Won.
    switch (NextAfter(ended, r.AssaultModuleChance, r.SniperModuleChance, r.MachineGunModuleChance,
                      IsAssaulterModuleDone, IsSniperModuleDone, IsMachineGunModuleDone)) {
    case FirstModule::Assault:
        return NextStep::ToAssault;
    case FirstModule::Sniper:
        return NextStep::ToSniper;
    case FirstModule::Gunner:
        return NextStep::ToGunner;
    case FirstModule::None:
        break;
    }
    return NextStep::Won;
}

// Either declares the win or moves the player to the next post. The older flow comes here too,
// with Won only.
void EnemyWaveSystem::TakeNextStep(NextStep step) {
    if (step == NextStep::Won) {
        Log::Info("EnemyWaveSystem: every module has ended, the level is won");
        GameManager* gm = GameManagerScript;
        // Without the wired reference, the GameManager is looked for on the object with the HUD's
        // tag.
        if (!gm)
            if (GameObject* gui = GameObject::FindWithTag("ingamegui")) gm = gui->GetComponent<GameManager>();
        if (gm)
            gm->CallGameWon();
        else
            Log::Error("EnemyWaveSystem: no GameManager to declare the level won.");
        return;
    }
    // Won has already returned above, so the last alternative can only be the gunner post.
    const char* post = step == NextStep::ToAssault ? "assault" : step == NextStep::ToSniper ? "sniper" : "gunner";
    Log::Info("EnemyWaveSystem: moving the player to the ", post, " post");
    if (SwitcherPanel) SwitcherPanel->SetActive(true);
    if (!StarterScript) {
        Log::Error("EnemyWaveSystem: no game_starter to move the player to the ", post, " post.");
        return;
    }
    switch (step) {
    case NextStep::ToAssault:
        StarterScript->SpawnPlayerForAssault(false);
        break;
    case NextStep::ToSniper:
        StarterScript->SpawnPlayerForSniper(false);
        break;
    case NextStep::ToGunner:
        StarterScript->SpawnPlayerForGunner(false);
        break;
    case NextStep::Won:
        break;
    }
}

// An empty list is a normal case and stays silent; a missing audio source is logged, because then
// no voice could be heard at all.
void EnemyWaveSystem::PlayOneOf(const std::vector<std::shared_ptr<AudioClip>>& clips) {
    if (clips.empty()) return;
    auto* source = GetComponent<AudioSource>();
    if (!source) {
        Log::Warning("EnemyWaveSystem: no audio source for the switch voices.");
        return;
    }
    // The upper bound is exclusive: three clips give index 0, 1 or 2. An empty slot in the list
    // simply plays nothing.
    const std::shared_ptr<AudioClip>& clip = clips[Random::Range(0, static_cast<int>(clips.size()))];
    if (clip) source->PlayOneShot(clip);
}

void EnemyWaveSystem::PlayBeforeGunnerSound() { PlayOneOf(SoundsBeforeSwitchingToGunner); }
void EnemyWaveSystem::PlayAfterGunnerSound() { PlayOneOf(SoundsAfterSwitchingToGunner); }
void EnemyWaveSystem::PlayBeforeSniperSound() { PlayOneOf(SoundsBeforeSwitchingToSniper); }
void EnemyWaveSystem::PlayAfterSniperSound() { PlayOneOf(SoundsAfterSwitchingToSniper); }
