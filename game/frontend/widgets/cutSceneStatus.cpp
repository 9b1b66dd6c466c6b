// The cut scene wait.
#include "game/frontend/widgets/cutSceneStatus.h"

#include "game/mission/start/game_starter.h"

// Starts a routine on each enable that waits 15 seconds and then ends without touching any state.
void cutSceneStatus::Reflect(ClassBuilder<cutSceneStatus>& c) {
    c.Field("game_Starter", &cutSceneStatus::game_Starter);
}

void cutSceneStatus::OnEnable() { StartCoroutine(Wait(), "Wait"); }

Routine cutSceneStatus::Wait() { co_await WaitForSeconds(15); }
