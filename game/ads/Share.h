// The share sheet. Only phones can share; elsewhere it does nothing.
#pragma once

#include "engine/core/Core.h"

#include <string>

class Share : public Behaviour {
    HARROW_CLASS(Share, Behaviour)
public:
    std::string title, content;

    void share_game();
    void CallShare();

    static void Reflect(ClassBuilder<Share>& c);
};
