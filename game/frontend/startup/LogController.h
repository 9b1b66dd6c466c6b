// Sets the global logging switches when the preload scene starts.
#pragma once

#include "engine/core/Core.h"

class LogController : public Behaviour {
    HARROW_CLASS(LogController, Behaviour)
public:
    bool allow_logs = true;
    bool make_domain_down = false;

    inline static bool can_show_logs = false; // debug log lines are written only when set
    inline static bool server_down = false;   // the campaign loader treats the server as down

    void Awake() override;

    static void Reflect(ClassBuilder<LogController>& c);
};
