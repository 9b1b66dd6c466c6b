// The game-time switch-off.
#include "game/frontend/widgets/diable_after.h"

// Each enable schedules the switch-off by its registered name, so the string in OnEnable must
// match the one given here.
void diable_after::Reflect(ClassBuilder<diable_after>& c) {
    c.Field("disable_after", &diable_after::disable_after);
    c.Op("disable", &diable_after::disable);
}

void diable_after::OnEnable() { Invoke("disable", disable_after); }

void diable_after::disable() { gameObject()->SetActive(false); }
