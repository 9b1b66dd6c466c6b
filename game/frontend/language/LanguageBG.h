// The small pieces of the language list: a button's selected look, a text naming the language
// shown, and the list's pages.
#pragma once

#include "engine/core/Core.h"
#include "engine/math/Vector2.h"

#include <memory>
#include <vector>

class Sprite;

// On a language button beside its language-setting component.
class LanguageBG : public Behaviour {
    HARROW_CLASS(LanguageBG, Behaviour)
public:
    std::shared_ptr<Sprite> Selected, Unselected;
    void OnEnable() override;
    static void Reflect(ClassBuilder<LanguageBG>& c);
};

// Shows the name of the language texts show now.
class DummyTextLanguage : public Behaviour {
    HARROW_CLASS(DummyTextLanguage, Behaviour)
public:
    void OnEnable() override;
    static void Reflect(ClassBuilder<DummyTextLanguage>& c);
};

// The language list: its pages ("SelLangPanel") and the chosen language's shine ("LangNum").
class language_selection : public Behaviour {
    HARROW_CLASS(language_selection, Behaviour)
public:
    std::vector<Ref<GameObject>> langauge_btns;  // indexed like "LangNum"; the chosen one's GoldShine is on
    std::vector<Ref<GameObject>> language_panel; // pages from 1; 0 is never paged to
    int count = 1;
    Vector2 firstPressPos, secondPressPos, currentSwipe;

    void OnEnable() override;
    void _set_pref_value(int num);
    void next_Store_btn_click();
    void prev_Store_btn_click();
    void Swipe();

    static void Reflect(ClassBuilder<language_selection>& c);

private:
    int LastPage() const { return static_cast<int>(language_panel.size()) - 1; }
    void ShowPage(int page, bool on);
};
