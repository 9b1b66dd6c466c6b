// The global logging switches.
#include "game/frontend/startup/LogController.h"

// Copies two per-component settings into statics on Awake, so other code can read them without an
// instance.
void LogController::Reflect(ClassBuilder<LogController>& c) {
    c.Field("allow_logs", &LogController::allow_logs);
    c.Field("make_domain_down", &LogController::make_domain_down);
}

void LogController::Awake() {
    can_show_logs = allow_logs;
    server_down = make_domain_down;
}
