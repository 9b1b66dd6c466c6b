// Both translation mechanisms: the game's XML tables with their fallbacks and Arabic shaping, the
// localisation pack's markers and language buttons, the menu's switcher and the language list.
#include "../menu/MenuTestSupport.h"

#include "engine/packs/GoldShine.h"
#include "engine/platform/Application.h"
#include "engine/platform/ArabicShaping.h"
#include "engine/platform/Localization.h"
#include "engine/platform/TextAsset.h"
#include "engine/ui/Localize.h"
#include "game/frontend/language/LanguageBG.h"
#include "game/frontend/language/Language_Changer_Manager.h"
#include "game/frontend/language/Langauge_Changer_UI_Text.h"

#include <string>

using menutest::MenuSoundRecorder;
using menutest::MenuTest;

namespace {

// Builds a language file in memory. The entries are pasted in as raw XML, so callers must escape
// special characters themselves.
std::shared_ptr<TextAsset> Table(int id, const std::string& name, const std::string& entries) {
    return TextAsset::Create(name, "<?xml version=\"1.0\"?><Language ID=\"" + std::to_string(id) + "\" LANG=\"" + name +
                                       "\">" + entries + "</Language>");
}

// Each row follows the order of "languages", so Spanish is column 1 here while its XML table below
// has number 0. The pack is addressed by language name and the tables by number, and the two
// orders need not agree.
const char* kTerms = R"({"languages": ["English", "Spanish", "Arabic"],
  "terms": {"PLAY": ["PLAY", "JUGAR", "العب"], "BACK": ["BACK", "ATRÁS", ""]}})";

// Both mechanisms keep static state that outlives a test, so the fixture clears it before and
// after each one.
class LanguageTest : public MenuTest {
protected:
    void SetUp() override {
        MenuTest::SetUp();
        Forget();
        LocalizationManager::LoadTerms(kTerms);
    }
    void TearDown() override {
        Forget();
        MenuTest::TearDown();
    }
    static void Forget() {
        Language_Changer_Manager::objCreated = false;
        Language_Changer_Manager::instance = nullptr;
        LocalizationManager::Reset();
    }
    // The panel starts inactive so that languageFiles is filled before the manager wakes;
    // SetActive then loads the table, and tests can read texts at once without running a frame.
    // The position in the list is the language number, so the null entries stand for languages 2
    // to 4 having no file.
    static Language_Changer_Manager* Manager() {
        GameObject* o = Panel("LanguageManager", false);
        auto* m = o->AddComponent<Language_Changer_Manager>();
        // The line break in the key is written as &#10; because XML turns a literal newline in an
        // attribute into a space, and the lookup for "TWO\nLINES" would then miss. The Arabic
        // entry uses another element name, which shows that entries are found by their key
        // attribute.
        m->languageFiles = {Table(0, "Spanish", "<Text key=\"PLAY\">JUGAR</Text>"),
                            Table(1, "English",
                                  "<Text key=\"PLAY\">Play</Text><Text key=\"TWO&#10;LINES\">Two\nlines</Text>"),
                            nullptr,
                            nullptr,
                            nullptr,
                            Table(5, "Arabic", "<Item key=\"PLAY\">العب</Item>")};
        o->SetActive(true);
        return m;
    }
    // The content serves as both the visible text and the key. Markers are added while the object
    // is inactive, so they first run with the text and Term in place. With active false the label
    // stays hidden and untranslated until a test shows it.
    static Text* Label(const std::string& content, bool own, bool pack, bool active = true) {
        GameObject* o = Panel("Label", false);
        Text* t = o->AddComponent<Text>();
        t->text = content;
        if (own) o->AddComponent<Langauge_Changer_UI_Text>();
        if (pack) o->AddComponent<Localize>()->Term = content;
        o->SetActive(active);
        return t;
    }
    // What GetText gives for an unknown key depends on the build: a fixed word in a debug build,
    // the key itself otherwise.
    static std::string Missing(const std::string& key) { return Application::isDebugBuild() ? "Undefined" : key; }
};

TEST_F(LanguageTest, ManagerReadsTheStoredLanguageAndFallsBack) {
    // A first run has no "language_selected": English, never raw keys.
    Language_Changer_Manager* m = Manager();
    EXPECT_EQ(m->Current_Language_Number, 1);
    EXPECT_EQ(m->GetText("PLAY"), "Play");
    EXPECT_EQ(m->GetText("TWO\nLINES"), "Two\nlines");
    EXPECT_EQ(m->GetText("NOPE"), Missing("NOPE"));
    EXPECT_EQ(Label("PLAY", true, false)->text, "Play");
    EXPECT_EQ(Label("NOPE", true, false)->text, Missing("NOPE"));

    // The language is read again at every call: a table that was not loaded falls back.
    PlayerPrefs::SetInt("language_selected", 0);
    // The stored number is now 0 but the loaded table is still the English one, so even a key that
    // exists in both is not found until language_has_been_changed loads the Spanish table.
    EXPECT_EQ(m->GetText("PLAY"), Missing("PLAY"));
    m->language_has_been_changed();
    EXPECT_EQ(m->GetText("PLAY"), "JUGAR");
    PlayerPrefs::SetInt("language_selected", 3); // no file there
    m->language_has_been_changed();
    // A language without a file empties the dictionary, so no text of the previous language
    // lingers.
    EXPECT_TRUE(m->key_text_dictionary.empty());
    EXPECT_EQ(m->GetText("PLAY"), Missing("PLAY"));
}

TEST_F(LanguageTest, ArabicComesShapedRightToLeft) {
    PlayerPrefs::SetInt("language_selected", 5);
    Language_Changer_Manager* m = Manager();
    const std::string shown = m->GetText("PLAY");
    EXPECT_EQ(shown, ArabicShaping::Shape("العب"));
    // Makes sure shaping really alters this word; otherwise the check above would also pass on
    // unshaped text.
    EXPECT_NE(shown, "العب");
    EXPECT_EQ(Label("PLAY", true, false)->text, shown);
}

TEST_F(LanguageTest, OneManagerIsKept) {
    Language_Changer_Manager* first = Manager();
    // Held by a Ref, which turns false once its object is destroyed; a plain pointer could not be
    // tested after that.
    Ref<Language_Changer_Manager> second = Manager();
    // Destruction waits for the end of the frame, so one frame must run before the second manager
    // is gone.
    Frames(1);
    EXPECT_EQ(Language_Changer_Manager::Instance(), first);
    EXPECT_FALSE(second); // destroyed at the end of the frame
}

// Reading stops at the first bad entry instead of skipping it. In the first case A is kept, the
// repeated A ends the reading and B is never reached: 1 entry, where skipping would give 2. The
// second case stops the same way at the entry without a key.
TEST_F(LanguageTest, BadTablesStopAtTheFaultKeepingWhatCameBefore) {
    struct Case {
        const char* entries;
        size_t kept;
    };
    for (const Case& c : {Case{"<Text key=\"A\">a</Text><Text key=\"A\">again</Text><Text key=\"B\">b</Text>", 1},
                          Case{"<Text key=\"A\">a</Text><Text>no key</Text><Text key=\"B\">b</Text>", 1}}) {
        // Each round needs its own manager, so the static instance left by the previous round is
        // cleared first.
        Forget();
        GameObject* o = Panel("LanguageManager", false);
        auto* m = o->AddComponent<Language_Changer_Manager>();
        m->languageFiles = {nullptr, Table(1, "English", c.entries)};
        o->SetActive(true);
        EXPECT_EQ(m->key_text_dictionary.size(), c.kept) << c.entries;
        // The first text of a repeated key stands: "a", not "again".
        EXPECT_EQ(m->GetText("A"), "a");
        Object::DestroyImmediate(o);
    }
}

TEST_F(LanguageTest, ThePackTranslatesEveryMarkedTextAtOnce) {
    Text* shown = Label("PLAY", false, true);
    Text* hidden = Label("PLAY", false, true, false);
    Text* both = Label("PLAY", true, true);
    EXPECT_EQ(shown->text, "PLAY");
    GameObject* button = GameObject::Create("Spanish");
    button->AddComponent<SetLanguage>()->_Language = "Spanish";
    // Calls the method by name, the way a button wired in a scene does.
    button->SendMessage("ApplyLanguage");
    EXPECT_EQ(shown->text, "JUGAR");
    EXPECT_EQ(both->text, "JUGAR"); // the pack's marker has the last word
    // A hidden text is left alone when the language changes and catches up when it is activated,
    // as the next two lines show.
    EXPECT_EQ(hidden->text, "PLAY");
    hidden->gameObject()->SetActive(true);
    EXPECT_EQ(hidden->text, "JUGAR");
    EXPECT_EQ(PlayerPrefs::GetString(LocalizationManager::kPrefKey), "Spanish");

    LocalizationManager::SetCurrentLanguage("Arabic");
    EXPECT_EQ(shown->text, ArabicShaping::Shape("العب"));
    EXPECT_EQ(Label("BACK", false, true)->text, "BACK"); // no Arabic text: the term itself
    // An unknown name is refused with false and leaves the current language as it was.
    EXPECT_FALSE(LocalizationManager::SetCurrentLanguage("Klingon"));
    EXPECT_EQ(LocalizationManager::CurrentLanguage(), "Arabic");

    // The choice outlives the run.
    LocalizationManager::Reset();
    LocalizationManager::LoadTerms(kTerms);
    EXPECT_EQ(LocalizationManager::CurrentLanguage(), "Arabic");
}

TEST_F(LanguageTest, LanguageButtonAndNameFollowThePacksLanguage) {
    // Set before the buttons are activated, because LanguageBG picks its sprite from the current
    // language when it is shown.
    LocalizationManager::SetCurrentLanguage("Spanish");
    // The sprites need only a name, which tells the two apart in the check below.
    auto sprite = [](const char* name) {
        auto s = std::make_shared<Sprite>();
        s->name = name;
        return s;
    };
    for (const char* language : {"Spanish", "English"}) {
        GameObject* b = Panel("Button", false);
        b->AddComponent<Image>();
        b->AddComponent<SetLanguage>()->_Language = language;
        auto* bg = b->AddComponent<LanguageBG>();
        bg->Selected = sprite("selected");
        bg->Unselected = sprite("unselected");
        b->SetActive(true);
        EXPECT_EQ(b->GetComponent<Image>()->sprite->name,
                  std::string(language) == "Spanish" ? "selected" : "unselected");
    }
    GameObject* name = Panel("Name", false);
    Text* t = name->AddComponent<Text>();
    name->AddComponent<DummyTextLanguage>();
    name->SetActive(true);
    EXPECT_EQ(t->text, "Spanish");
}

TEST_F(LanguageTest, SwitcherWrapsAndAppliesItsLanguage) {
    main_menu_1* menu = GameObject::Create("Menu")->AddComponent<main_menu_1>();
    // Slot 0 is left empty because the switcher counts languages from 1; LangNum 1 is English, 2
    // Spanish and 3 Arabic.
    menu->LangObjs.push_back(nullptr);
    for (const char* language : {"English", "Spanish", "Arabic"}) {
        GameObject* o = Panel(language, false);
        o->AddComponent<SetLanguage>()->_Language = language;
        // The inactive child is the mark that language_has_been_changed turns on, found further
        // down as child 0.
        Panel("Mark", false, o);
        menu->LangObjs.push_back(o);
    }
    struct Case {
        int stored;
        bool up;
        int expected;
    };
    // Up from 3 wraps to 1 and down from 1 wraps to 3. Stored numbers outside 1 to 3 act like the
    // nearest end: 99 going up gives 1, as 3 does, and -4 going down gives 3, as 1 does.
    for (const Case& c :
         {Case{3, true, 1}, Case{1, false, 3}, Case{1, true, 2}, Case{99, true, 1}, Case{-4, false, 3}}) {
        // The preference is written before each press because the step starts from the stored
        // number, not from the CurrLang left by the previous case.
        PlayerPrefs::SetInt("LangNum", c.stored);
        c.up ? menu->LangUpButtonPressed() : menu->LangDownButtonPressed();
        EXPECT_EQ(menu->CurrLang, c.expected) << c.stored;
        EXPECT_EQ(PlayerPrefs::GetInt("LangNum"), c.expected);
        EXPECT_EQ(LocalizationManager::CurrentLanguage(),
                  menu->LangObjs[c.expected]->GetComponent<SetLanguage>()->_Language);
        // Exactly one language object may be visible after a press.
        for (int n = 1; n <= 3; ++n) EXPECT_EQ(menu->LangObjs[n]->activeSelf(), n == c.expected);
    }
    // A stored choice past the switcher shows its nearest language.
    PlayerPrefs::SetInt("LangNum", 12);
    // Without a press there is no step, so 12 is only clamped, to 3, and that language is applied.
    menu->SetLangFromPref();
    EXPECT_EQ(menu->CurrLang, 3);
    EXPECT_EQ(LocalizationManager::CurrentLanguage(), "Arabic");

    // Confirms a choice by number: it shows that language's mark and stores the number under
    // SelLang, a separate preference from LangNum.
    menu->language_has_been_changed(2);
    EXPECT_TRUE(menu->LangObjs[2]->transform()->GetChild(0)->gameObject()->activeSelf());
    EXPECT_EQ(PlayerPrefs::GetInt("SelLang"), 2);
    EXPECT_EQ(MenuSoundRecorder::heard.size(), 6u);
}

TEST_F(LanguageTest, LanguageListPagesWrapAndStoredIndexesAreClamped) {
    GameObject* list = Panel("LanguagePanel", false);
    auto* sel = list->AddComponent<language_selection>();
    // Buttons count from 1 like the switcher's languages, so slot 0 stays null.
    sel->langauge_btns.push_back(nullptr);
    for (int i = 1; i <= 4; ++i) {
        GameObject* b = Panel("Language" + std::to_string(i), true, list);
        b->AddComponent<Image>();
        b->AddComponent<GoldShine>();
        sel->langauge_btns.push_back(b);
    }
    // Three pages are made, but page 0 is never shown; paging runs over 1 and 2 only.
    for (int i = 0; i <= 2; ++i) sel->language_panel.push_back(Panel("Page" + std::to_string(i), true, list));
    // Both preferences are past the end and must be set before the list is activated, which is
    // when they are read: page 7 becomes 2 and language 9 becomes 4, the last button.
    PlayerPrefs::SetInt("SelLangPanel", 7);
    PlayerPrefs::SetInt("LangNum", 9);
    list->SetActive(true);
    EXPECT_EQ(sel->count, 2);
    EXPECT_TRUE(sel->language_panel[2]->activeSelf());
    EXPECT_FALSE(sel->language_panel[0]->activeSelf());
    for (int i = 1; i <= 4; ++i) EXPECT_EQ(sel->langauge_btns[i]->GetComponent<GoldShine>()->enabled, i == 4) << i;
    // Shown again, the chosen button's shine sweeps from the start.
    GoldShine* shine = sel->langauge_btns[4]->GetComponent<GoldShine>();
    // Lets the shine move on first, so that the return to 0 after hiding and showing proves a
    // restart.
    for (int i = 0; i < 10; ++i) Engine::Step(coretest::kFrame);
    EXPECT_GT(shine->progress(), 0);
    list->SetActive(false);
    list->SetActive(true);
    EXPECT_FLOAT_EQ(shine->progress(), 0);

    // Next from the last page, 2, wraps to 1, and previous from 1 wraps back to 2. The two further
    // previous clicks go 2, 1, 2.
    sel->next_Store_btn_click();
    EXPECT_EQ(sel->count, 1);
    sel->prev_Store_btn_click();
    EXPECT_EQ(sel->count, 2);
    sel->prev_Store_btn_click();
    sel->prev_Store_btn_click();
    EXPECT_EQ(sel->count, 2); // 1 back to the last page, never page 0
    EXPECT_EQ(PlayerPrefs::GetInt("SelLangPanel"), 2);
    EXPECT_FALSE(sel->language_panel[0]->activeSelf());
    // One sound for each of the four clicks; showing and hiding the list adds none.
    EXPECT_EQ(MenuSoundRecorder::heard.size(), 4u);
}

} // namespace
