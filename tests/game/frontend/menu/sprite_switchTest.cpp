// The mute buttons' looks: they follow the stored "Music" or "Sound" when shown, and the toggles'
// messages keep the volume keys in step without touching the volumes.
#include "MenuTestSupport.h"

#include "game/frontend/settings/sprite_switch.h"
#include "game/frontend/sounds/GameManager1.h"

#include <string>

using menutest::MenuTest;

namespace {

class sprite_switchTest : public MenuTest {
protected:
    sprite_switch* MuteButton(bool music) {
        // Created inactive, so a test can store the keys first and then show the button, which is
        // when it picks its look.
        GameObject* b = Panel(music ? "MusicButton" : "SoundButton", false);
        auto* s = b->AddComponent<sprite_switch>();
        s->isMusic = music;
        s->on = Panel("On", true, b);
        s->off = Panel("Off", false, b);
        return s;
    }
    static std::string Look(sprite_switch* s) {
        // Exactly one of the two objects should be visible; both or neither is reported as
        // "broken" and so matches no expected look.
        if (s->on->activeSelf() == s->off->activeSelf()) return "broken";
        return s->on->activeSelf() ? "on" : "off";
    }
};

TEST_F(sprite_switchTest, ShownStateFollowsTheStoredKey) {
    struct Case {
        bool music;
        const char* key;
        const char* stored; // null: missing
        const char* look;
    };
    for (const Case& c :
         {Case{true, "Music", "yes", "off"}, Case{true, "Music", "no", "on"}, Case{true, "Music", nullptr, "on"},
          Case{false, "Sound", "yes", "off"}, Case{false, "Sound", "no", "on"}, Case{false, "Sound", "YES", "on"}}) {
        SCOPED_TRACE(std::string(c.key) + " = " + (c.stored ? c.stored : "(missing)"));
        PlayerPrefs::DeleteAll();
        if (c.stored) PlayerPrefs::SetString(c.key, c.stored);
        sprite_switch* s = MuteButton(c.music);
        s->gameObject()->SetActive(true);
        EXPECT_EQ(Look(s), c.look);
        Object::DestroyImmediate(s->gameObject());
    }
}

TEST_F(sprite_switchTest, SwapMessagesFollowTheirOwnKeyAndWriteItsVolumeKeyAndItsCopy) {
    GameManager1::music_volume = 0.3f;
    sprite_switch* s = MuteButton(false); // a sound button that receives the music message
    s->gameObject()->SetActive(true);
    PlayerPrefs::SetString("Music", "yes");
    PlayerPrefs::SetString("Sound", "no");
    s->sprite_swap();
    EXPECT_EQ(Look(s), "off");
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("music_value", -1), 0.0f);
    // The gates read the copy, so a mute must reach it at once.
    EXPECT_FLOAT_EQ(GameManager1::music_volume, 0.0f);
    EXPECT_FALSE(PlayerPrefs::HasKey("sound_value"));
    s->sprite_swap2();
    EXPECT_EQ(Look(s), "on");
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("sound_value", -1), 1.0f);
    EXPECT_FLOAT_EQ(GameManager1::sound_volume, 1.0f);
    GameManager1::music_volume = 0;
    GameManager1::sound_volume = 0;
}

} // namespace
