// The objective line of the level HUD: how many enemies (soldiers and vehicles) the running module
// has left to kill, or the standing order between modules.
#pragma once

#include "engine/core/Core.h"

#include <string>

class EnemyWaveSystem;
class Text;

class ObjectiveText : public Behaviour {
    HARROW_CLASS(ObjectiveText, Behaviour)
public:
    Ref<EnemyWaveSystem> WaveSystem;
    std::string orders = "ELIMINATE ALL HOSTILES"; // shown when no module runs
    std::string left = "HOSTILES LEFT: ";          // followed by the count
    Ref<Text> label;                               // the text on this object when not set

    // The enemies the running module has still to lose; -1 when none runs.
    static int EnemiesLeft(const EnemyWaveSystem& director);

    void Update() override;

    static void Reflect(ClassBuilder<ObjectiveText>& c);
};
