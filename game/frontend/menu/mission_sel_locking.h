// The chapter size, and the older three-entry mission list.
#pragma once

#include "engine/core/Core.h"

#include <vector>

class mission_sel_locking : public Behaviour {
    HARROW_CLASS(mission_sel_locking, Behaviour)
public:
    inline static const int levels_in_mission = 30; // levels per chapter

    int levels_unlocked = 1;
    std::vector<Ref<GameObject>> mission_locked, mission_unlocked; // entries 0..2

    void OnEnable() override;

    static void Reflect(ClassBuilder<mission_sel_locking>& c);
};

// The older level list's two button arrays; no behaviour.
class level_selection_locking : public Behaviour {
    HARROW_CLASS(level_selection_locking, Behaviour)
public:
    std::vector<Ref<GameObject>> unlocked_levels, locked_levels;

    static void Reflect(ClassBuilder<level_selection_locking>& c);
};
