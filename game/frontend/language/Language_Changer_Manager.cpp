// The language tables.
#include "game/frontend/language/Language_Changer_Manager.h"

#include "engine/platform/Application.h"
#include "engine/platform/ArabicShaping.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/TextAsset.h"
#include "engine/platform/Xml.h"
#include "game/frontend/startup/PrefKeys.h"

// Loads one language's XML table and answers key lookups from it. The first manager to wake
// survives scene loads and becomes the shared instance. GetText rereads the stored language number
// on each call but not the file, so language_has_been_changed has to run after that number
// changes.
void Language_Changer_Manager::Reflect(ClassBuilder<Language_Changer_Manager>& c) {
    c.Field("languageFiles", &Language_Changer_Manager::languageFiles);
    c.Field("Current_Language_Number", &Language_Changer_Manager::Current_Language_Number);
    c.Op("language_has_been_changed", &Language_Changer_Manager::language_has_been_changed);
}

void Language_Changer_Manager::Awake() {
    // A kept manager that an engine reset has since destroyed no longer counts.
    if (objCreated && instance) {
        // A second copy removes itself before loading anything, so the first one's table stays in
        // use.
        Object::Destroy(gameObject());
        return;
    }
    Object::DontDestroyOnLoad(gameObject());
    objCreated = true;
    instance = this;
    LoadTable();
}

void Language_Changer_Manager::language_has_been_changed() { LoadTable(); }

void Language_Changer_Manager::LoadTable() {
    // A missing key is the first-run default, so a first run never shows raw keys.
    Current_Language_Number = PlayerPrefs::GetInt(prefkeys::kLanguageSelected, kDefault);
    // Cleared ahead of every check, so a bad number, an empty slot or a parse error leaves no
    // words of the previous language behind.
    lang_dictionary.clear();
    key_text_dictionary.clear();
    if (Current_Language_Number < 0 || Current_Language_Number >= static_cast<int>(languageFiles.size())) return;
    const std::shared_ptr<TextAsset>& file = languageFiles[static_cast<size_t>(Current_Language_Number)];
    if (!file) return;
    XmlElement root;
    std::string error;
    if (!Xml::Parse(file->text, root, &error)) {
        Log::Error("Language_Changer_Manager: ", file->path.empty() ? file->name : file->path, ": ", error);
        return;
    }
    const std::string* id = root.Attribute("ID");
    const std::string* lang = root.Attribute("LANG");
    if (root.name != "Language" || !id || !lang) {
        Log::Error("Language_Changer_Manager: ", file->name, ": the root must be Language with ID and LANG");
        return;
    }
    int number = 0;
    // std::stoi throws on text that does not start with a number and on one too large for int;
    // both end here with empty tables.
    try {
        number = std::stoi(*id);
    } catch (...) {
        Log::Error("Language_Changer_Manager: ", file->name, ": ID \"", *id, "\" is not a number");
        return;
    }
    // Filed under the ID in the XML, not the list index. A file at index 3 with ID 4 would load,
    // yet lookups for language 3 would find no entry and fall back.
    lang_dictionary[number] = *lang;
    for (const XmlElement& entry : root.children) {
        const std::string* key = entry.Attribute("key");
        if (!key) {
            Log::Error("Language_Changer_Manager: ", file->name, ": an entry without a key; the rest is not read");
            return;
        }
        // emplace keeps the first text of a repeated key and reports false; entries read before
        // the stop remain usable.
        if (!key_text_dictionary.emplace(*key, entry.text).second) {
            Log::Error("Language_Changer_Manager: ", file->name, ": key \"", *key, "\" twice; the rest is not read");
            return;
        }
    }
}

std::string Language_Changer_Manager::GetText(const std::string& key) {
    Current_Language_Number = PlayerPrefs::GetInt(prefkeys::kLanguageSelected, kDefault);
    // Guards against answering from a table of another language when the stored number has moved
    // on without a reload.
    if (lang_dictionary.count(Current_Language_Number)) {
        const auto it = key_text_dictionary.find(key);
        if (it != key_text_dictionary.end())
            return Current_Language_Number == kArabic ? ArabicShaping::Shape(it->second) : it->second;
    }
    return Application::isDebugBuild() ? "Undefined" : key;
}
