// Opens a crate: switches on everything inside it.
#pragma once

#include "engine/core/Core.h"

#include <vector>

// Switches on the listed objects when its registered operation runs, skipping empty references;
// nothing here switches them off, so running it again is harmless.
class ScifiCrate : public Behaviour {
    HARROW_CLASS(ScifiCrate, Behaviour)
public:
    std::vector<Ref<GameObject>> objs;

    void OnThem() {
        for (const Ref<GameObject>& o : objs)
            if (o) o->SetActive(true);
    }

    static void Reflect(ClassBuilder<ScifiCrate>& c) {
        c.Field("objs", &ScifiCrate::objs);
        c.Op("OnThem", &ScifiCrate::OnThem);
    }
};
