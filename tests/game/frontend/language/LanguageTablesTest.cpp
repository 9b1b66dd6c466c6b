// The shipped language tables: numbered by their place, the same unique keys in every file and in
// the pack's term tables, every key a scene text shows present in all of them, and real
// translations (no placeholder, no English left in another language).
#include <gtest/gtest.h>

#include "engine/platform/Xml.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <functional>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The position in this array is the language number used throughout: it gives the file name's
// prefix, the expected ID attribute and the column in each row of the pack's terms. English at 1,
// Arabic at 5 and Russian at 6 are also addressed by literal number in the tests, so reordering
// the names breaks them.
const char* const kLanguages[] = {"spanish",    "english", "french",  "german",
                                  "portuguese", "arabic",  "russian", "turkish"};

// Binary mode keeps the bytes as they are on disk, line endings included. A file that cannot be
// opened gives an empty string, so the failure shows up in the caller's parse or checks.
std::string Read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// One language file: the parsed root is kept for its attributes, and texts maps each key to its
// text for lookups.
struct Table {
    std::string path;
    XmlElement root;
    std::map<std::string, std::string> texts;
};

// Loads the eight files in kLanguages order. The checks here are EXPECT because a gtest ASSERT
// cannot be used in a function that returns a value. A failed parse is therefore reported and its
// table still added, so the result has eight entries and callers may index it directly.
std::vector<Table> Tables() {
    std::vector<Table> out;
    for (int i = 0; i < 8; ++i) {
        Table t;
        t.path = std::string(HARROW_ASSET_DIR) + "/lang/" + std::to_string(i) + "_" + kLanguages[i] + ".xml";
        std::string error;
        EXPECT_TRUE(Xml::Parse(Read(t.path), t.root, &error)) << t.path << ": " << error;
        for (const XmlElement& e : t.root.children) {
            const std::string* key = e.Attribute("key");
            EXPECT_TRUE(key) << t.path << ": " << e.name;
            // The missing key is already reported above; skipping the entry avoids dereferencing
            // null below.
            if (!key) continue;
            // emplace refuses a key that is already there and returns false in second, which is
            // how a repeat is noticed. The first text stays in the map.
            EXPECT_TRUE(t.texts.emplace(*key, e.text).second) << t.path << ": repeated key " << *key;
            EXPECT_FALSE(e.text.empty()) << t.path << ": " << *key;
        }
        out.push_back(std::move(t));
    }
    return out;
}

// Every key a scene or template text is marked with, and the file that uses it.
std::map<std::string, std::string> SceneKeys() {
    std::map<std::string, std::string> keys;
    // A std::function rather than auto, because the lambda has to call itself by name to go down
    // the JSON tree.
    std::function<void(const nlohmann::json&, const std::string&)> walk = [&](const nlohmann::json& j,
                                                                              const std::string& file) {
        if (j.is_object()) {
            // Gives an empty string when "type" is absent or not a string, so objects of other
            // shapes match no component kind and do not throw.
            auto type = [](const nlohmann::json& o) {
                return o.contains("type") && o["type"].is_string() ? o["type"].get<std::string>() : std::string();
            };
            // Terms are gathered when the walk reaches the component object itself. emplace keeps
            // the first file seen for a term, so a later failure names one user of the key even if
            // several share it.
            if (type(j) == "Localize" && j.contains("Term")) keys.emplace(j["Term"].get<std::string>(), file);
            if (j.contains("components") && j["components"].is_array()) {
                bool text = false, own = false, pack = false;
                for (const auto& c : j["components"]) {
                    const std::string kind = type(c);
                    text |= kind == "Text";
                    own |= kind == "Langauge_Changer_UI_Text";
                    pack |= kind == "Localize";
                }
                const std::string name = j.contains("name") && j["name"].is_string() ? j["name"].get<std::string>()
                                                                                     : "";
                // Both markers or neither: an object with Langauge_Changer_UI_Text but no Localize
                // has own true and pack false, and fails here. This pairing lets the Localize
                // terms alone stand for the keys of both mechanisms.
                EXPECT_EQ(own, pack) << file << ": " << name << " carries one marker without the other";
                EXPECT_TRUE(!own || text) << file << ": " << name << " marks no text";
            }
            // Goes into every value, components included, so objects nested at any depth are
            // reached.
            for (const auto& [k, v] : j.items()) walk(v, file);
        } else if (j.is_array()) {
            for (const auto& v : j) walk(v, file);
        }
    };
    // Only files directly inside the two folders are read. The false given to parse turns
    // exceptions off: text that is not JSON becomes a discarded value, which is neither object nor
    // array, and the walk passes over it.
    for (const char* folder : {"scenes", "prefabs"})
        for (const auto& entry : fs::directory_iterator(std::string(HARROW_ASSET_DIR) + "/" + folder))
            if (entry.path().extension() == ".json")
                walk(nlohmann::json::parse(Read(entry.path()), nullptr, false), entry.path().filename().string());
    return keys;
}

// Looks for ASCII letters only. In UTF-8 the bytes of Arabic and Cyrillic letters all lie outside
// the ASCII range, so they can never match by accident.
bool HasLatinLetter(const std::string& s) {
    for (char c : s)
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) return true;
    return false;
}

TEST(LanguageTablesTest, EachFileNumbersItselfByItsPlace) {
    const std::vector<Table> tables = Tables();
    for (size_t i = 0; i < tables.size(); ++i) {
        const Table& t = tables[i];
        EXPECT_EQ(t.root.name, "Language") << t.path;
        const std::string* id = t.root.Attribute("ID");
        // ASSERT, since the line below dereferences id.
        ASSERT_TRUE(id && t.root.Attribute("LANG")) << t.path;
        EXPECT_EQ(*id, std::to_string(i)) << t.path;
    }
    EXPECT_EQ(*tables[1].root.Attribute("LANG"), "English");
    EXPECT_EQ(*tables[5].root.Attribute("LANG"), "Arabic");
}

TEST(LanguageTablesTest, EverySceneTextHasItsKeyInEveryLanguageAndInThePack) {
    const std::vector<Table> tables = Tables();
    const nlohmann::json pack = nlohmann::json::parse(Read(std::string(HARROW_ASSET_DIR) + "/localization/terms.json"),
                                                      nullptr, false);
    ASSERT_TRUE(pack.is_object());
    const auto& languages = pack["languages"];
    ASSERT_EQ(languages.size(), 8u);
    const std::map<std::string, std::string> keys = SceneKeys();
    // Guards against an empty pass: with no keys found, the loop below would check nothing and
    // still succeed.
    ASSERT_GT(keys.size(), 100u);
    for (const auto& [key, file] : keys) {
        for (const Table& t : tables)
            EXPECT_TRUE(t.texts.count(key)) << key << " (" << file << ") is missing from " << t.path;
        // Must stop here on failure, because indexing a const JSON object with an absent key is
        // not allowed.
        ASSERT_TRUE(pack["terms"].contains(key)) << key << " (" << file << ") is missing from the pack's terms";
        const auto& row = pack["terms"][key];
        ASSERT_EQ(row.size(), 8u) << key;
        for (size_t i = 0; i < 8; ++i) EXPECT_FALSE(row[i].get<std::string>().empty()) << key << " in " << languages[i];
    }
    // The pack and the files hold the same texts.
    for (size_t i = 0; i < 8; ++i)
        for (const auto& [key, text] : tables[i].texts) {
            // The opposite direction from the loop above: each key in a file, shown by a scene or
            // not, must be a term with the identical text in that language's column.
            ASSERT_TRUE(pack["terms"].contains(key)) << key;
            EXPECT_EQ(pack["terms"][key][i].get<std::string>(), text) << key << " in " << tables[i].path;
        }
    for (const Table& t : tables) EXPECT_EQ(t.texts.size(), tables[1].texts.size()) << t.path;
    // Shown by the code, not by a scene text.
    EXPECT_TRUE(tables[1].texts.count("UPGRADED"));
}

TEST(LanguageTablesTest, TextsAreTranslatedNotPlaceholders) {
    const std::vector<Table> tables = Tables();
    // Names, call signs and words every one of these languages writes the same way.
    const std::set<std::string> same = {"HARROW STRIKE FORCE",
                                        "ARSENAL",
                                        "MISSIONS",
                                        "OK",
                                        "MENU",
                                        "SNIPER",
                                        "MINIGUN",
                                        "ALPHA",
                                        "BRAVO",
                                        "CHARLIE",
                                        "AUTO",
                                        "ZOOM",
                                        "SPRINT",
                                        "MAX",
                                        "MAG",
                                        "English",
                                        "Español",
                                        "Français",
                                        "Deutsch",
                                        "Português",
                                        "العربية",
                                        "Русский",
                                        "Türkçe"};
    const std::map<std::string, std::string>& english = tables[1].texts;
    for (size_t i = 0; i < tables.size(); ++i) {
        if (i == 1) continue;
        for (const auto& [key, text] : tables[i].texts) {
            // The tag is built from the first two letters of the name in kLanguages, so index 2
            // looks for "[fr]" and index 3 for "[ge]".
            EXPECT_EQ(text.find("[" + std::string(kLanguages[i]).substr(0, 2) + "]"), std::string::npos)
                << tables[i].path << ": " << key;
            // The exemption goes by key, not by text. For other keys, at() throws if English lacks
            // the key, which ends the test as a failure.
            if (!same.count(key)) {
                EXPECT_NE(text, english.at(key)) << tables[i].path << ": " << key << " is still English";
            }
            // Arabic and Russian write no Latin word, but for the language names.
            if ((i == 5 || i == 6) && key != "HARROW STRIKE FORCE" && !same.count(key)) {
                EXPECT_FALSE(HasLatinLetter(text)) << tables[i].path << ": " << key << " -> " << text;
            }
        }
    }
}

} // namespace
