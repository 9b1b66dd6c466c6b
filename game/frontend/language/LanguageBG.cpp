// The language list's pieces.
#include "game/frontend/language/LanguageBG.h"

#include "engine/math/Mathf.h"
#include "engine/packs/GoldShine.h"
#include "engine/platform/Localization.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/ui/UI.h"
#include "game/frontend/menu/MenuCommon.h"
#include "game/frontend/startup/PrefKeys.h"

// Refreshes the language list's looks on enable and turns its pages. The button background and the
// name label follow LocalizationManager's current language, while the shine and the page come from
// two numbers in PlayerPrefs. The paging methods share count: the page it names is hidden before
// it moves, and the new value is stored so that the list reopens there.
void LanguageBG::Reflect(ClassBuilder<LanguageBG>& c) {
    c.Field("Selected", &LanguageBG::Selected);
    c.Field("Unselected", &LanguageBG::Unselected);
}

void LanguageBG::OnEnable() {
    const SetLanguage* language = GetComponent<SetLanguage>();
    Image* image = GetComponent<Image>();
    if (!language || !image) return;
    image->sprite = language->_Language == LocalizationManager::CurrentLanguage() ? Selected : Unselected;
}

void DummyTextLanguage::Reflect(ClassBuilder<DummyTextLanguage>&) {}

void DummyTextLanguage::OnEnable() {
    if (Text* text = GetComponent<Text>()) text->text = LocalizationManager::CurrentLanguage();
}

void language_selection::Reflect(ClassBuilder<language_selection>& c) {
    c.Field("langauge_btns", &language_selection::langauge_btns);
    c.Field("language_panel", &language_selection::language_panel);
    c.Field("count", &language_selection::count);
    c.Op("_set_pref_value", &language_selection::_set_pref_value);
    c.Op("next_Store_btn_click", &language_selection::next_Store_btn_click);
    c.Op("prev_Store_btn_click", &language_selection::prev_Store_btn_click);
    c.Op("Swipe", &language_selection::Swipe);
}

// Ignores a page outside the list, so callers can pass count unchecked; with no panels at all
// nothing is switched.
void language_selection::ShowPage(int page, bool on) {
    if (page >= 0 && page < static_cast<int>(language_panel.size()))
        menu::Show(language_panel[static_cast<size_t>(page)], on);
}

namespace {
// The chosen language's button sweeps a gold shine each time the list opens.
void ShowShine(GameObject* button, bool on) {
    if (!button) return;
    if (GoldShine* shine = button->GetComponent<GoldShine>()) shine->enabled = on;
}
} // namespace

void language_selection::OnEnable() {
    if (!PlayerPrefs::HasKey(prefkeys::kSelLangPanel)) PlayerPrefs::SetInt(prefkeys::kSelLangPanel, 1);
    // Stored pages and languages are clamped into the lists they pick from.
    count = LastPage() >= 1 ? Mathf::Clamp(PlayerPrefs::GetInt(prefkeys::kSelLangPanel), 1, LastPage()) : 0;
    // Everything goes off first, since an earlier opening may have left another page or shine on.
    for (const Ref<GameObject>& page : language_panel) menu::Show(page, false);
    for (const Ref<GameObject>& b : langauge_btns) ShowShine(b, false);
    if (!langauge_btns.empty()) {
        // With 10 buttons a stored 12 picks button 9 and a stored -1 picks button 0; the empty
        // check keeps the upper bound from becoming -1.
        const int chosen = Mathf::Clamp(PlayerPrefs::GetInt(prefkeys::kLangNum, 0), 0,
                                        static_cast<int>(langauge_btns.size()) - 1);
        ShowShine(langauge_btns[static_cast<size_t>(chosen)], true);
    }
    ShowPage(count, true);
    // Stores the clamped page, so a number too large for the list does not stay in the
    // preferences.
    PlayerPrefs::SetInt(prefkeys::kSelLangPanel, count);
}

// Changes the stored page alone; count and the visible panel stay as they are until the next
// enable reads it.
void language_selection::_set_pref_value(int num) { PlayerPrefs::SetInt(prefkeys::kSelLangPanel, num); }

void language_selection::next_Store_btn_click() {
    ShowPage(count, false);
    // With five panels the last page is 4, so going on from 4 gives 5 and wraps to 1, passing over
    // element 0.
    if (++count > LastPage()) count = 1;
    ShowPage(count, true);
    PlayerPrefs::SetInt(prefkeys::kSelLangPanel, count);
    menu::Sound("Click", false);
}

void language_selection::prev_Store_btn_click() {
    ShowPage(count, false);
    if (--count < 1) count = LastPage();
    ShowPage(count, true);
    PlayerPrefs::SetInt(prefkeys::kSelLangPanel, count);
    menu::Sound("Click", false);
}

// A swipe to the right returns a positive value and goes back a page, as if the list were dragged
// by the finger.
void language_selection::Swipe() {
    const int swipe = menu::ReadSwipe(firstPressPos, secondPressPos, currentSwipe);
    if (swipe > 0) prev_Store_btn_click();
    if (swipe < 0) next_Store_btn_click();
}
