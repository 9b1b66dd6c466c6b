// The localisation pack: per-language term tables, the current language (kept across runs) and a
// language-setting component. The marker that shows a text's term in the current language is
// engine/ui/Localize.h.
#pragma once

#include "engine/core/Core.h"

#include <functional>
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
    // Makes `language` current, stores the choice and tells the listeners (every shown marker
    // refreshes). An unknown language is refused with a warning.
    static bool SetCurrentLanguage(const std::string& language);
    // Told of every change of language; listeners live for the run.
    static void AddLanguageListener(std::function<void()> listener);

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
