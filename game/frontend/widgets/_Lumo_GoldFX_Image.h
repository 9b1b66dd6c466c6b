// Restarts the gold shine of its image each time it is shown.
#pragma once

#include "engine/core/Core.h"

class _Lumo_GoldFX_Image : public Behaviour {
    HARROW_CLASS(_Lumo_GoldFX_Image, Behaviour)
public:
    void OnEnable() override;
};
