// The localisation pack.
#include "engine/platform/Localization.h"

#include "engine/data/AssetDatabase.h"
#include "engine/platform/ArabicShaping.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/TextAsset.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>

namespace {
// Holds the one set of term tables and the language in use, shared by the whole program through
// T(). Public lookups call EnsureLoaded first, which reads the pack once; LoadTerms then fills a
// row per term with one slot per language, so a language's index in the list is also its column in
// each row. CurrentLanguage settles on a language when none is chosen, and SetCurrentLanguage
// changes it and runs the listeners. Listeners are kept outside this struct, so Reset doesn't
// remove them.
struct Tables {
    bool loaded = false;
    std::vector<std::string> languages;
    std::map<std::string, std::vector<std::string>> terms; // term -> text per language ("" missing)
    std::string current;                                   // empty: not chosen yet
};

// Told of every change of language (the text markers of engine/ui); they live for the run.
std::vector<std::function<void()>>& LanguageListeners() {
    static std::vector<std::function<void()>> listeners;
    return listeners;
}

Tables& T() {
    static Tables t;
    return t;
}

// Gives -1 for an unknown language; callers must check that before using it as a column.
int IndexOf(const std::string& language) {
    const auto& l = T().languages;
    const auto it = std::find(l.begin(), l.end(), language);
    return it == l.end() ? -1 : static_cast<int>(it - l.begin());
}
} // namespace

bool LocalizationManager::LoadTerms(const std::string& json, const std::string& from) {
    Tables& t = T();
    // Set before parsing, so a malformed pack isn't read again on every lookup. The old tables are
    // gone by then even if parsing fails, but the current language stays and CurrentLanguage
    // checks it against the new list.
    t.loaded = true;
    t.languages.clear();
    t.terms.clear();
    // The last argument turns exceptions off: bad JSON comes back as a discarded value. The
    // contains checks below must come before doc[...], because a const JSON object can't be
    // indexed by a key it lacks.
    const nlohmann::json doc = nlohmann::json::parse(json, nullptr, false);
    if (doc.is_discarded() || !doc.is_object() || !doc.contains("languages") || !doc["languages"].is_array() ||
        !doc.contains("terms") || !doc["terms"].is_object()) {
        Log::Error("Localization: ", from, ": not a term table (languages and terms)");
        return false;
    }
    for (const auto& l : doc["languages"])
        if (l.is_string()) t.languages.push_back(l.get<std::string>());
    for (const auto& [term, texts] : doc["terms"].items()) {
        if (!texts.is_array()) {
            Log::Error("Localization: ", from, ": term \"", term, "\" is not a list of texts");
            continue;
        }
        // Each row is as wide as the language list, whatever the file gives. With three languages
        // and two texts, the third slot stays "" and reads as missing; extra texts are ignored.
        std::vector<std::string> row(t.languages.size());
        for (size_t i = 0; i < row.size() && i < texts.size(); ++i)
            if (texts[i].is_string()) row[i] = texts[i].get<std::string>();
        t.terms[term] = std::move(row);
    }
    return true;
}

void LocalizationManager::EnsureLoaded() {
    if (T().loaded) return;
    const std::string path = AssetDatabase::FullPath("localization/terms.json");
    std::shared_ptr<TextAsset> file = std::filesystem::exists(path) ? TextAsset::LoadFromFile(path) : nullptr;
    if (!file) {
        // Marks the empty tables as loaded, so the file is looked for and the warning logged once,
        // until a Reset.
        T().loaded = true;
        Log::Warning("Localization: no term tables at ", path, "; texts stay as written");
        return;
    }
    LoadTerms(file->text, path);
}

void LocalizationManager::Reset() {
    Tables& t = T();
    t = Tables{};
}

const std::vector<std::string>& LocalizationManager::Languages() {
    EnsureLoaded();
    return T().languages;
}

bool LocalizationManager::HasLanguage(const std::string& language) {
    EnsureLoaded();
    return IndexOf(language) >= 0;
}

std::string LocalizationManager::CurrentLanguage() {
    EnsureLoaded();
    Tables& t = T();
    // Checked again on each call, because LoadTerms may have replaced the list with one that lacks
    // this language.
    if (!t.current.empty() && IndexOf(t.current) >= 0) return t.current;
    const std::string stored = PlayerPrefs::GetString(kPrefKey);
    if (IndexOf(stored) >= 0) return t.current = stored;
    // A fallback is remembered for this run but not written to PlayerPrefs; SetCurrentLanguage is
    // what stores a choice.
    if (IndexOf("English") >= 0) return t.current = "English";
    return t.current = t.languages.empty() ? std::string() : t.languages.front();
}

bool LocalizationManager::SetCurrentLanguage(const std::string& language) {
    EnsureLoaded();
    if (IndexOf(language) < 0) {
        Log::Warning("Localization: no language \"", language, "\"");
        return false;
    }
    Tables& t = T();
    t.current = language;
    PlayerPrefs::SetString(kPrefKey, language);
    // Runs after the new language is in place, so a listener that looks up a term gets the new
    // text. Listeners also run when the same language is set again. A listener must not add
    // another one, since growing the vector would invalidate this loop.
    for (auto& listener : LanguageListeners()) listener();
    return true;
}

void LocalizationManager::AddLanguageListener(std::function<void()> listener) {
    LanguageListeners().push_back(std::move(listener));
}

bool LocalizationManager::TryGetTranslation(const std::string& term, std::string& out) {
    return TryGetTranslation(term, CurrentLanguage(), out);
}

bool LocalizationManager::TryGetTranslation(const std::string& term, const std::string& language, std::string& out) {
    EnsureLoaded();
    const int i = IndexOf(language);
    const auto it = T().terms.find(term);
    // The index test comes first because -1 must not reach the row. On false, out is left
    // untouched, so a caller can keep its own text in it.
    if (i < 0 || it == T().terms.end() || it->second[static_cast<size_t>(i)].empty()) return false;
    const std::string& text = it->second[static_cast<size_t>(i)];
    // Shaping happens on each lookup and the table keeps the text as it was in the file.
    out = ArabicShaping::ContainsArabic(text) ? ArabicShaping::Shape(text) : text;
    return true;
}

std::vector<std::string> LocalizationManager::Terms() {
    EnsureLoaded();
    // The terms come out sorted, since they are the keys of a std::map.
    std::vector<std::string> out;
    for (const auto& [term, texts] : T().terms) out.push_back(term);
    return out;
}

void SetLanguage::Reflect(ClassBuilder<SetLanguage>& c) {
    c.Field("_Language", &SetLanguage::_Language);
    c.Op("ApplyLanguage", &SetLanguage::ApplyLanguage);
}

// The result is dropped: an unknown _Language logs a warning and leaves the current language as it
// was.
void SetLanguage::ApplyLanguage() { LocalizationManager::SetCurrentLanguage(_Language); }
