// The translation marker: the shown markers refresh whenever the language changes.
#include "engine/ui/Localize.h"

#include "engine/core/EngineHooks.h"
#include "engine/platform/Localization.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <vector>

namespace {

// Keeps a list of the enabled markers and has each rewrite its text when the language changes.
// Enabling a marker adds and refreshes it; disabling removes it, and a reset empties the list. One
// listener, added during static initialisation, serves them all.
std::vector<Ref<Localize>>& Shown() {
    static std::vector<Ref<Localize>> shown;
    return shown;
}

[[maybe_unused]] const bool gJoined = [] {
    LocalizationManager::AddLanguageListener([] {
        // A marker may switch others off while refreshing: walk a copy.
        std::vector<Ref<Localize>> shown = Shown();
        for (const Ref<Localize>& l : shown)
            if (l) l->OnLocalize();
    });
    EngineHooks::Add(EnginePhase::Reset, [] { Shown().clear(); });
    return true;
}();

} // namespace

void Localize::Reflect(ClassBuilder<Localize>& c) {
    c.Field("Term", &Localize::Term);
    c.Op("OnLocalize", &Localize::OnLocalize);
}

void Localize::OnEnable() {
    auto& shown = Shown();
    // Removes this marker before it is added again, so it is never listed twice; dead references
    // go too.
    std::erase_if(shown, [this](const Ref<Localize>& l) { return !l || l.get() == this; });
    shown.emplace_back(this);
    OnLocalize();
}

void Localize::OnDisable() {
    std::erase_if(Shown(), [this](const Ref<Localize>& l) { return !l || l.get() == this; });
}

void Localize::OnLocalize() {
    Text* text = GetComponent<Text>();
    if (!text) return;
    // Must come before the text is overwritten: later language changes look up this term, not the
    // translation.
    if (Term.empty()) Term = text->text;
    std::string translated;
    text->text = LocalizationManager::TryGetTranslation(Term, translated) ? translated : Term;
}
