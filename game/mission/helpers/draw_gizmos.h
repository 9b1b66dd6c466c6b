// A marker for the scene editor (a sphere of a size and colour); nothing at run time.
#pragma once

#include "engine/core/Core.h"

class draw_gizmos : public Behaviour {
    HARROW_CLASS(draw_gizmos, Behaviour)
public:
    Color color = Color::white();
    float size = 0.4f;

    static void Reflect(ClassBuilder<draw_gizmos>& c) {
        c.Field("color", &draw_gizmos::color);
        c.Field("size", &draw_gizmos::size);
    }
};
