// Waits out a cut scene's length when enabled; nothing else depends on it.
#pragma once

#include "engine/core/Core.h"

class game_starter;

class cutSceneStatus : public Behaviour {
    HARROW_CLASS(cutSceneStatus, Behaviour)
public:
    Ref<game_starter> game_Starter;

    void OnEnable() override;

    static void Reflect(ClassBuilder<cutSceneStatus>& c);

private:
    Routine Wait();
};
