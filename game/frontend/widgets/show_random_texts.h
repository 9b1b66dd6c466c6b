// Shows one of its texts, drawn at random when it starts (the loading tips).
#pragma once

#include "engine/core/Core.h"

#include <string>
#include <vector>

class Text;

class show_random_texts : public Behaviour {
    HARROW_CLASS(show_random_texts, Behaviour)
public:
    std::vector<std::string> texts;
    Ref<Text> my_text;
    int random_number = 0;

    void Start() override;

    static void Reflect(ClassBuilder<show_random_texts>& c);
};
