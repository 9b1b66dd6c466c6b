// The game's own translations: one XML table per language, the one chosen by "language_selected"
// loaded into a key-to-text table; kept for the whole run.
#pragma once

#include "engine/core/Core.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

class TextAsset;

class Language_Changer_Manager : public Behaviour {
    HARROW_CLASS(Language_Changer_Manager, Behaviour)
public:
    std::vector<std::shared_ptr<TextAsset>> languageFiles; // indexed by language number from 0
    int Current_Language_Number = 1;
    std::map<int, std::string> lang_dictionary; // ID -> LANG of the table read
    std::map<std::string, std::string> key_text_dictionary;

    inline static bool objCreated = false;
    inline static Ref<Language_Changer_Manager> instance;
    static Language_Changer_Manager* Instance() { return instance.get(); }

    static constexpr int kArabic = 5;  // shaped right to left
    static constexpr int kDefault = 1; // English, the first-run choice

    void Awake() override;

    // The key's text in the language "language_selected" names; a key it lacks gives "Undefined"
    // in a debug build and the key itself otherwise.
    std::string GetText(const std::string& key);
    void language_has_been_changed();

    static void Reflect(ClassBuilder<Language_Changer_Manager>& c);

private:
    void LoadTable();
};
