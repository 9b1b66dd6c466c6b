// Switches other objects on and off with its own panel (and the reverse when the panel closes, if
// asked), and may change how a canvas renders.
#pragma once

#include "engine/core/Core.h"

#include <vector>

class Canvas;

class ObjectsEnablingOrDisabling : public Behaviour {
    HARROW_CLASS(ObjectsEnablingOrDisabling, Behaviour)
public:
    bool canvasChange = false;
    Ref<Canvas> _canvas;
    Ref<GameObject> EnableWithThis, DisableWithThis;
    std::vector<Ref<GameObject>> EnableWithThisMultiple, DisableWithThisMultiple;
    bool NeedOnDisable = false;

    void OnEnable() override;
    void OnDisable() override;

    static void Reflect(ClassBuilder<ObjectsEnablingOrDisabling>& c);

private:
    void Apply(bool shown);
};
