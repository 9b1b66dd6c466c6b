// Keeps another object switched on, whatever switches it off.
#pragma once

#include "engine/core/Core.h"

// Pairs a target object with can_be_active, a flag that Start raises and Update requires before it
// touches the target.
class make_active_any_way : public Behaviour {
    HARROW_CLASS(make_active_any_way, Behaviour)
public:
    // May be left unset; Start and Update test it before use.
    Ref<GameObject> gameobject_must_need_active;
    bool can_be_active = false;

    void Start() override;
    void Update() override;

    static void Reflect(ClassBuilder<make_active_any_way>& c) {
        c.Field("gameobject_must_need_active", &make_active_any_way::gameobject_must_need_active);
        c.Field("can_be_active", &make_active_any_way::can_be_active);
    }
};
