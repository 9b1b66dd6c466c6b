// The translation marker of the localisation pack: a text that shows its term in the current language.
#pragma once

#include "engine/core/Core.h"

#include <string>

// On a text: shows `Term` in the current language, and again whenever the language changes. An
// empty `Term` is taken from the text the first time it is shown. A term the tables lack shows
// the term itself.
class Localize : public Behaviour {
    HARROW_CLASS(Localize, Behaviour)
public:
    std::string Term;

    void OnEnable() override;
    void OnDisable() override;
    void OnLocalize();

    static void Reflect(ClassBuilder<Localize>& c);
};
