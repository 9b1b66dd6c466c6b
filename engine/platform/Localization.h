// The localisation pack: per-language term tables, the current language (kept across runs), a
// language-setting component and a translation marker that shows its term in the current language.
#pragma once

#include "engine/core/Core.h"

#include <map>
#include <string>
#include <vector>

class LocalizationManager {
public:
    // The term tables, from "localization/terms.json" under the asset folder the first time they
    // are needed: {"languages": ["English", ...], "terms": {"TERM": ["text in English", ...]}}.
    // Returns false, with a logged error, when the file is missing or malformed.
    static bool LoadTerms(const std::string& json, const std::string& from = "terms");
    static void EnsureLoaded();
    // Drops the tables and the current language (tests; the next use loads the file again).
    static void Reset();

    static const std::vector<std::string>& Languages();
    static bool HasLanguage(const std::string& language);
    // The language texts show now: the stored choice, else English, else the first language.
    static std::string CurrentLanguage();
    // Makes `language` current, stores the choice and refreshes every shown marker. An unknown
    // language is refused with a warning.
    static bool SetCurrentLanguage(const std::string& language);

    // The term in the current language (right-to-left scripts come shaped for display). False
    // when the term or its text in that language is missing.
    static bool TryGetTranslation(const std::string& term, std::string& out);
    static bool TryGetTranslation(const std::string& term, const std::string& language, std::string& out);
    static std::vector<std::string> Terms();

    static constexpr const char* kPrefKey = "localization_language";
};

// On a language button: makes its language the current one.
class SetLanguage : public Behaviour {
    HARROW_CLASS(SetLanguage, Behaviour)
public:
    std::string _Language;
    void ApplyLanguage();
    static void Reflect(ClassBuilder<SetLanguage>& c);
};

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
