// On a text of the game's own translations: its authored content is the key it shows.
#pragma once

#include "engine/core/Core.h"

#include <string>

class Langauge_Changer_UI_Text : public Behaviour {
    HARROW_CLASS(Langauge_Changer_UI_Text, Behaviour)
public:
    std::string temp; // the key, captured from the text the first time
    bool save_orignal_word = false;

    void OnEnable() override;

    static void Reflect(ClassBuilder<Langauge_Changer_UI_Text>& c);
};
