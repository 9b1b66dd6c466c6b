// Passes a texture number on to another object as "change_tex".
#pragma once

#include "engine/core/Core.h"

class texture_no : public Behaviour {
    HARROW_CLASS(texture_no, Behaviour)
public:
    Ref<GameObject> obj;

    void texture_is(int no) {
        if (obj) obj->SendMessage("change_tex", no);
    }

    static void Reflect(ClassBuilder<texture_no>& c) {
        c.Field("obj", &texture_no::obj);
        c.Op("texture_is", &texture_no::texture_is);
    }
};
