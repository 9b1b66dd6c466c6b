// On every level button: the level it starts and its looks; the level panel fills it in.
#pragma once

#include "engine/core/Core.h"

class Text;

class LevelUnlockedHandler : public Behaviour {
    HARROW_CLASS(LevelUnlockedHandler, Behaviour)
public:
    int MyLevel = 0;         // the level the button starts
    Ref<Text> MyText;        // the number shown
    Ref<GameObject> Current; // the current-level look
    Ref<GameObject> Open;    // the open look

    static void Reflect(ClassBuilder<LevelUnlockedHandler>& c);
};
