// The real menu, headless: every pressed button is heard through the mixer, the menu music plays
// below the stored music volume, and the main menu drawn in Arabic (shaped, right to left) and in
// Russian.
#include "E2eSupport.h"
#include "OffscreenWindowSupport.h"

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioTestProbe.h"
#include "engine/platform/ArabicShaping.h"
#include "engine/platform/Localization.h"
#include "engine/platform/Screen.h"
#include "engine/platform/Window.h"
#include "engine/render/FrameCapture.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/UI.h"
#include "game/frontend/language/Language_Changer_Manager.h"
#include "game/combat/camera/SmoothMouseLook.h"
#include "game/combat/player/FPSRigidBodyWalker.h"
#include "game/frontend/settings/PlayerSpeedSlider.h"
#include "game/frontend/sounds/GameManager1.h"
#include "game/frontend/sounds/play_fx.h"
#include "game/mission/match/GameManager.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace {

// Drives the menu and the level headless by invoking button callbacks directly, then judges the
// result from what the audio probe recorded, from the stored prefs and, in the last test, from
// rendered pixels. The fixture puts prefs and static game state at known values before a test
// loads its scene, because those statics outlive a scene load. A press only takes effect on an
// object that is active, so a test has to open panels in the order a player would. Sounds are
// checked by comparing a running count of audible one-shots before and after a press.
class MenuSoundAndLanguageTest : public e2e::PlayTest {
protected:
    // The prefs are written here, ahead of the scene load in each test, so the scene's own
    // start-up code finds them already in place.
    void SetUp() override {
        PlayTest::SetUp();
        LocalizationManager::Reset();
        Language_Changer_Manager::objCreated = false;
        Language_Changer_Manager::instance = nullptr;
        // Past the first run: the main panel shows, at the first-run volumes.
        PlayerPrefs::SetInt("language_selected", 1);
        PlayerPrefs::SetFloat("sound_value", 0.5f);
        PlayerPrefs::SetFloat("music_value", 0.5f);
        GameManager1::isSoundMute = GameManager1::isMusicMute = false;
    }
    // The volumes are statics that a test or a loaded scene may raise, so they return to 0 here.
    // Only the drawing test opens a window, but closing is done for all of them.
    void TearDown() override {
        Window::Close();
        Screen::SetSize(1280, 720);
        LocalizationManager::Reset();
        GameManager1::sound_volume = GameManager1::music_volume = 0;
        PlayTest::TearDown();
    }
    // Invokes the callback without a pointer, so something lying over the button does not block
    // it. A failed ASSERT leaves only this helper: the calling test runs on, and its next check
    // fails as well.
    static void Press(const std::string& path) {
        GameObject* o = GameObject::Find(path);
        ASSERT_TRUE(o && o->activeInHierarchy()) << path;
        Button* b = o->GetComponent<Button>();
        ASSERT_TRUE(b) << path;
        b->onClick.Invoke();
    }
    // A running total since the probe started, so callers compare two readings. Requiring a
    // one-shot leaves out looping music, and requiring a gain above 0 means a muted click does not
    // count as heard.
    static size_t UiPlays() {
        const auto& all = AudioTestProbe::Plays();
        return static_cast<size_t>(std::count_if(all.begin(), all.end(), [](const AudioPlayRecord& r) {
            return r.object == "Main Camera" && r.oneShot && r.gain > 0;
        }));
    }
};

TEST_F(MenuSoundAndLanguageTest, EveryPressedButtonIsHeardAndTheMenuMusicPlays) {
    AudioTestProbe::Start();
    ASSERT_TRUE(SceneManager::LoadSceneNow("main_menu"));
    Engine::Step(coretest::kFrame);
    Engine::Step(coretest::kFrame);
    const auto music = AudioTestProbe::PlaysOf("menu_loop");
    ASSERT_EQ(music.size(), 1u);
    EXPECT_TRUE(music[0].loop);
    GameObject* musicObject = GameObject::Find("MenuMusic");
    ASSERT_TRUE(musicObject);
    // The source plays at the stored volume divided by 1.5, so the stored 0.5 gives about 0.333.
    EXPECT_FLOAT_EQ(musicObject->GetComponent<AudioSource>()->volume, 0.5f / 1.5f);

    // The order is a walk through the menu: each press must leave the next button active. Play
    // opens the mode panel, for instance, whose back button returns to the main panel for the
    // settings press.
    const char* presses[] = {
        "MenuCanvas/MainPanel/PlayButton",
        "MenuCanvas/ModePanel/BackButton",
        "MenuCanvas/MainPanel/SettingsButton",
        "MenuCanvas/SettingsPanel/SoundVolumeRow/Plus",
        "MenuCanvas/SettingsPanel/MusicVolumeRow/Minus",
        "MenuCanvas/SettingsPanel/SensitivityRow/Plus",
        "MenuCanvas/SettingsPanel/AutoAimRow/Switch",
        "MenuCanvas/SettingsPanel/LanguageRow/Up",
        "MenuCanvas/SettingsPanel/LanguageRow/Down",
        "MenuCanvas/SettingsPanel/BackButton",
        "MenuCanvas/MainPanel/LanguageButton",
        "MenuCanvas/LanguagePanel/NextButton",
        "MenuCanvas/LanguagePanel/OkButton",
        "MenuCanvas/MainPanel/StoreButton",
    };
    for (const char* path : presses) {
        // Read anew for each press, so a sound from an earlier button cannot stand in for a silent
        // one.
        const size_t before = UiPlays();
        Press(path);
        Engine::Step(coretest::kFrame);
        EXPECT_GT(UiPlays(), before) << path << " is not heard";
    }
    EXPECT_FALSE(AudioTestProbe::PlaysOf("tap").empty());
    // The music volume step reached the music at once.
    EXPECT_FLOAT_EQ(musicObject->GetComponent<AudioSource>()->volume, PlayerPrefs::GetFloat("music_value") / 1.5f);
}

TEST_F(MenuSoundAndLanguageTest, PausePanelSettingsReachTheLivePlayerAndTheAnnouncerSpeaks) {
    // The level is loaded directly, without passing through the menu, so the statics that select
    // it are set by hand before the load.
    GameManager::level_no = 1;
    GameManager::ModeNum = 0;
    // Teardown leaves this at 0, and a click with no gain would not be counted by UiPlays.
    GameManager1::sound_volume = 0.5f;
    AudioTestProbe::Start();
    ASSERT_TRUE(SceneManager::LoadSceneNow("1"));
    for (int i = 0; i < 5; ++i) Engine::Step(coretest::kFrame);
    EXPECT_EQ(AudioTestProbe::PlaysOf("battle_loop").size(), 1u);
    GameObject* voice = GameObject::FindWithTag("interactive_sound");
    ASSERT_TRUE(voice);

    Press("StartCanvas/start_panel");
    for (int i = 0; i < 5; ++i) Engine::Step(coretest::kFrame);
    EXPECT_EQ(AudioTestProbe::PlaysOf("open_fire").size(), 1u); // the announcer at the tap to start

    Press("GamePlayCanvas/PauseButton");
    Engine::Step(coretest::kFrame);
    const std::string settings = "HudPanelsCanvas/PausePanel/Box/Settings/";
    GameObject* speed = GameObject::Find(settings + "SpeedRow/Slider");
    ASSERT_TRUE(speed && speed->activeInHierarchy());
    // The slider must hold a reference to the walker in this scene, or moving it could not reach
    // the player.
    EXPECT_TRUE(speed->GetComponent<PlayerSpeedSlider>()->PlayerWalker);
    const float before = PlayerPrefs::GetFloat("sen_value");
    const size_t clicks = UiPlays();
    Press(settings + "SensitivityRow/Plus");
    Engine::Step(coretest::kFrame); // paused: the click still plays
    EXPECT_GT(UiPlays(), clicks);
    // One step adds 0.1 to the stored value and the look amount is twice the result: a stored 0.5
    // would become 0.6 and give 1.2. Checking both shows that the press reaches the live camera
    // control as well as the prefs.
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("sen_value"), before + 0.1f);
    EXPECT_FLOAT_EQ(SmoothMouseLook::sensitivityAmt, 2 * (before + 0.1f));
}

TEST_F(MenuSoundAndLanguageTest, MainMenuDrawsInArabicAndInRussian) {
    std::string error;
    if (!gltest::OpenOffscreenWindow(640, 360, error)) HARROW_NO_GL(error);
    struct Shot {
        const char* language;
        const char* play; // the play button's caption in that language
        Texture2D frame;
    };
    // The frames are kept until the loop ends, because each language is compared with the other
    // two.
    Shot shots[] = {{"English", "PLAY", {}}, {"Arabic", "العب", {}}, {"Russian", "ИГРАТЬ", {}}};
    for (Shot& s : shots) {
        // The language held from the previous pass is dropped first, then the new one is stored,
        // and only then is the scene loaded, so its captions are built in the new language.
        LocalizationManager::Reset();
        PlayerPrefs::SetString(LocalizationManager::kPrefKey, s.language);
        ASSERT_TRUE(SceneManager::LoadSceneNow("main_menu"));
        for (int i = 0; i < 3; ++i) Engine::Step(coretest::kFrame);
        Text* caption = GameObject::Find("MenuCanvas/MainPanel/PlayButton/Label")->GetComponent<Text>();
        // The label holds the shaped string, not the plain Arabic word, so the expected text goes
        // through the same shaping.
        const std::string expected = std::string(s.language) == "Arabic" ? ArabicShaping::Shape(s.play) : s.play;
        EXPECT_EQ(caption->text, expected) << s.language;
        ASSERT_TRUE(FrameCapture::ReadPixels(s.frame));
        const std::string png = (dir / (std::string("menu_") + s.language + ".png")).string();
        EXPECT_TRUE(FrameCapture::SaveScreenshot(png, error)) << error;
    }
    // Arabic is shaped into presentation forms and laid out in visual order: the shaped caption's
    // first glyph is the word's last letter (final beh, U+FE90).
    EXPECT_EQ(ArabicShaping::Shape("العب").substr(0, 3), "\xEF\xBA\x90");
    // The title and the buttons read differently in each language: the frames differ there.
    auto differs = [](const Texture2D& a, const Texture2D& b) {
        // Counts differing pixels. The loops use the first frame's size for both, which holds
        // because all the frames come from the same window.
        int n = 0;
        for (int y = 0; y < a.height(); ++y)
            for (int x = 0; x < a.width(); ++x) {
                // The three channel differences are summed before the comparison: 0.1, 0.1 and
                // 0.05 make 0.25 and do not count, while 0.2, 0.1 and 0.1 make 0.4 and do.
                const Color p = a.GetPixel(x, y), q = b.GetPixel(x, y);
                n += std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) > 0.3f;
            }
        return n;
    };
    // A 640 by 360 frame has 230,400 pixels, so 2000 is under one percent: enough to rule out
    // stray pixels, yet within reach of changed captions. Testing all three pairs also catches two
    // languages falling back to the same text.
    EXPECT_GT(differs(shots[0].frame, shots[1].frame), 2000);
    EXPECT_GT(differs(shots[0].frame, shots[2].frame), 2000);
    EXPECT_GT(differs(shots[1].frame, shots[2].frame), 2000);
}

} // namespace
