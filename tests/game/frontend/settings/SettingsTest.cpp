// The settings controls: volumes with their labels and steppers, sensitivity on its halved slider,
// player speed, auto aim and the six-step bar; the store is the one source of truth.
#include "../menu/MenuTestSupport.h"

#include "game/combat/camera/SmoothMouseLook.h"
#include "game/frontend/settings/AutoAimHandler.h"
#include "game/frontend/settings/NewSlider.h"
#include "game/frontend/settings/PlayerSpeedSlider.h"
#include "game/frontend/settings/VolumeSettings.h"
#include "game/frontend/settings/sensitivity_value.h"
#include "game/frontend/sounds/GameManager1.h"

#include <cmath>
#include <string>

using menutest::MenuSoundRecorder;
using menutest::MenuTest;

namespace {

// Opens each settings control on an inactive object, activates it and compares four places: the
// slider, the label, the PlayerPrefs key and the static copy that the game reads. Activation loads
// the stored value, so cases write the key first and activate afterwards, or toggle the object to
// load again. Handlers are called directly, as a button or slider would call them. The recorded
// menu sounds tell presses, which click, from slider moves, which are silent.
class SettingsTest : public MenuTest {
protected:
    void SetUp() override {
        MenuTest::SetUp();
        // These statics outlive a single case, so TearDown puts them back from here.
        savedSensitivity_ = {GameManager::SensitivityNew, SmoothMouseLook::sensitivityAmt};
    }
    void TearDown() override {
        GameManager1::music_volume = GameManager1::sound_volume = 0;
        GameManager::SensitivityNew = savedSensitivity_[0];
        SmoothMouseLook::sensitivityAmt = savedSensitivity_[1];
        AutoAimHandler::AutoAImAllowed = true;
        MenuTest::TearDown();
    }
    // Inactive by default, so the caller can add a component and fill its fields before anything
    // is loaded.
    static Slider* NewSliderObject(const char* name, bool active = false) {
        GameObject* o = Panel(name, active);
        return o->AddComponent<Slider>();
    }
    // Returns a control that is already active and has loaded its volume; the label is handed back
    // through the pointer because it sits on an object of its own.
    template <typename T> T* Volume(Text** label) {
        Slider* slider = NewSliderObject("Slider");
        GameObject* o = slider->gameObject();
        *label = GameObject::Create("Percent")->AddComponent<Text>();
        T* v = o->AddComponent<T>();
        v->sen_slider = slider;
        v->PerText = *label;
        o->SetActive(true);
        return v;
    }

private:
    // Index 0 is SensitivityNew and index 1 is sensitivityAmt; TearDown relies on that order.
    std::vector<float> savedSensitivity_;
};

TEST_F(SettingsTest, FirstOpenShowsTheDefaults) {
    Text* soundLabel = nullptr;
    Text* musicLabel = nullptr;
    sound_value* sound = Volume<sound_value>(&soundLabel);
    music_value* music = Volume<music_value>(&musicLabel);
    EXPECT_EQ(soundLabel->text, "50%");
    EXPECT_EQ(musicLabel->text, "50%");
    EXPECT_FLOAT_EQ(sound->sen_slider->value, 0.5f);
    EXPECT_FLOAT_EQ(GameManager1::sound_volume, 0.5f);
    EXPECT_FLOAT_EQ(GameManager1::music_volume, 0.5f);
    // The fallback of -1 tells a missing key from a stored one, so this shows that opening the
    // control wrote the default.
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("music_value", -1), 0.5f);
    (void)music;

    // With the first-run "sen_value" of 0.5, and without any.
    for (const auto& [stored, slider, amt] : {std::tuple{0.5f, 0.25f, 1.0f}, std::tuple{-1.0f, 0.5f, 2.0f}}) {
        PlayerPrefs::DeleteKey("sen_value");
        // The -1 in the table stands for no stored value and leaves the key deleted.
        if (stored > 0) PlayerPrefs::SetFloat("sen_value", stored);
        Slider* s = NewSliderObject("Sensitivity");
        auto* sen = s->gameObject()->AddComponent<sensitivity_value>();
        sen->sen_slider = s;
        s->gameObject()->SetActive(true);
        EXPECT_FLOAT_EQ(s->value, slider);
        EXPECT_FLOAT_EQ(SmoothMouseLook::sensitivityAmt, amt);
        // The slider shows half the sensitivity, sensitivityAmt is double it and SensitivityNew
        // equals it: 0.5 gives 0.25, 1.0 and 0.5. A missing key behaves like 1.0.
        EXPECT_FLOAT_EQ(GameManager::SensitivityNew, amt / 2);
    }
}

TEST_F(SettingsTest, VolumeStepsInSinglePrecisionAndLabelsTruncate) {
    Text* label = nullptr;
    sound_value* sound = Volume<sound_value>(&label);
    sound->on_slider_Sub();
    sound->on_slider_Sub();
    EXPECT_EQ(label->text, "30%");
    for (int i = 0; i < 3; ++i) sound->on_slider_Sub();
    // Five steps of 0.1 down from 0.5 do not cancel exactly in float, so a tiny positive rest
    // remains. The label truncates it to 0%.
    const float tiny = PlayerPrefs::GetFloat("sound_value");
    EXPECT_GT(tiny, 0.0f);
    EXPECT_LT(tiny, 1e-6f);
    EXPECT_EQ(label->text, "0%");
    EXPECT_FLOAT_EQ(GameManager1::sound_volume, tiny);
    sound->on_slider_Sub();
    // The sixth step would go below zero and is clamped, so the exact comparison holds here.
    EXPECT_EQ(PlayerPrefs::GetFloat("sound_value"), 0.0f);
    EXPECT_EQ(MenuSoundRecorder::heard.size(), 6u); // every stepper press clicks

    PlayerPrefs::SetFloat("sound_value", 0.5f);
    // The key was changed behind the control's back; set_value makes it load 0.5 again before the
    // steps up.
    sound->set_value();
    // Five steps reach about 1.0 and two more push against the upper limit.
    for (int i = 0; i < 7; ++i) sound->on_slider_Add();
    EXPECT_EQ(PlayerPrefs::GetFloat("sound_value"), 1.0f);
    EXPECT_EQ(label->text, "100%");
}

TEST_F(SettingsTest, MusicSliderMoveStoresClampedAndUpdatesTheCopy) {
    Text* label = nullptr;
    music_value* music = Volume<music_value>(&label);
    // Setting the value silently and calling the handler by hand makes it run exactly once.
    music->sen_slider->SetValueWithoutNotify(0.83f);
    music->on_slider_change();
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("music_value"), 0.83f);
    EXPECT_FLOAT_EQ(GameManager1::music_volume, 0.83f);
    // 0.83f is slightly below 0.83. Multiplied by 100 in single precision it rounds to 83, while
    // in double precision truncation would give 82.
    EXPECT_EQ(label->text, "83%");
    EXPECT_TRUE(MenuSoundRecorder::heard.empty()); // a slider move is silent
}

TEST_F(SettingsTest, SensitivityClampsToItsRange) {
    Slider* s = NewSliderObject("Sensitivity");
    s->maxValue = 1;
    auto* sen = s->gameObject()->AddComponent<sensitivity_value>();
    sen->sen_slider = s;
    struct Case {
        float stored;
        // A member pointer lets one table cover both steppers.
        void (sensitivity_value::*op)();
        float expected;
    };
    for (const Case& c :
         {Case{2.0f, &sensitivity_value::on_slider_Add, 2.0f}, Case{0.1f, &sensitivity_value::on_slider_Sub, 0.1f},
          Case{1.0f, &sensitivity_value::on_slider_Add, 1.1f}}) {
        // The key is written while the object is inactive, so the activation that follows loads
        // this row's value. The limits 2.0 and 0.1 must hold, while 1.0 steps to 1.1.
        PlayerPrefs::SetFloat("sen_value", c.stored);
        s->gameObject()->SetActive(true);
        (sen->*c.op)();
        EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("sen_value"), c.expected);
        EXPECT_FLOAT_EQ(SmoothMouseLook::sensitivityAmt, 2 * c.expected);
        s->gameObject()->SetActive(false);
    }
    s->gameObject()->SetActive(true);
    // The slider's own minimum lies below the allowed range, so the handler has to raise 0 to 0.1.
    s->SetValueWithoutNotify(0);
    sen->on_slider_change();
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("sen_value"), 0.1f);
}

TEST_F(SettingsTest, NewSliderStartsAtTheNearestStepAndMovesTheSlider) {
    struct Case {
        float value;
        int step;
    };
    // Six steps put the middle between 3 and 4 at 3.5/6, about 0.583, so 0.58 goes down to 3 and
    // 0.59 goes up to 4.
    for (const Case& c : {Case{0.5f, 3}, Case{0.58f, 3}, Case{0.59f, 4}, Case{1.0f, 6}}) {
        Slider* s = NewSliderObject("Bar");
        s->SetValueWithoutNotify(c.value);
        auto* bar = s->gameObject()->AddComponent<NewSlider>();
        bar->slider = s;
        bar->progressBar = GameObject::Create("Fill")->AddComponent<Image>();
        s->gameObject()->SetActive(true);
        EXPECT_EQ(bar->count, c.step) << c.value;
        EXPECT_FLOAT_EQ(bar->progressBar->fillAmount, c.step * NewSlider::kStep);
        if (c.step == 6) {
            // Earlier rows have pressed Sub, so the recorder is emptied to count this press alone.
            // At the top step a press still clicks but changes nothing.
            MenuSoundRecorder::heard.clear();
            bar->add();
            EXPECT_EQ(bar->count, 6);
            EXPECT_EQ(MenuSoundRecorder::heard.size(), 1u);
            EXPECT_FLOAT_EQ(s->value, 1.0f);
        } else {
            bar->Sub();
            // The new value comes from the step, not from the old value: 0.58 counts as step 3 and
            // lands on step 2, about 0.33.
            EXPECT_FLOAT_EQ(s->value, (c.step - 1) * NewSlider::kStep);
        }
    }
}

TEST_F(SettingsTest, AutoAimTogglesAndAStoredTwoCountsAsOff) {
    GameObject* sw = Panel("AutoAim", false);
    auto* aim = sw->AddComponent<AutoAimHandler>();
    // Both looks start active, so activation has to hide the wrong one.
    aim->ON = Panel("On", true, sw);
    aim->OFF = Panel("Off", true, sw);
    sw->SetActive(true);
    // The key was missing, so this 1 was written on activation.
    EXPECT_EQ(PlayerPrefs::GetInt("AutoAim"), 1);
    EXPECT_TRUE(aim->ON->activeSelf());
    EXPECT_FALSE(aim->OFF->activeSelf());
    aim->AutoAimClicked();
    EXPECT_FALSE(AutoAimHandler::AutoAImAllowed);
    aim->AutoAimClicked();
    EXPECT_TRUE(AutoAimHandler::AutoAImAllowed);
    EXPECT_EQ(PlayerPrefs::GetInt("AutoAim"), 1);

    sw->SetActive(false);
    // Written while inactive, to be read on the next activation. Only 1 means on, so the click
    // after it stores 1 rather than 0.
    PlayerPrefs::SetInt("AutoAim", 2);
    sw->SetActive(true);
    EXPECT_FALSE(AutoAimHandler::AutoAImAllowed);
    EXPECT_TRUE(aim->OFF->activeSelf());
    aim->AutoAimClicked();
    EXPECT_EQ(PlayerPrefs::GetInt("AutoAim"), 1);
    // Three clicks in all; switching the object on and off makes no sound.
    EXPECT_EQ(MenuSoundRecorder::heard.size(), 3u);
}

TEST_F(SettingsTest, PlayerSpeedTakesItsOwnSliderAndStoresClamped) {
    Slider* s = NewSliderObject("Speed");
    auto* speed = s->gameObject()->AddComponent<PlayerSpeedSlider>();
    s->gameObject()->SetActive(true);
    // No slider was assigned, so the component must have found the one on its own object.
    EXPECT_EQ(speed->sen_slider.get(), s);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("PlayerSen"), 0.5f);
    EXPECT_FLOAT_EQ(s->value, 0.5f);
    s->SetValueWithoutNotify(0.9f);
    speed->OnSliderChange();
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("PlayerSen"), 0.9f);
    EXPECT_TRUE(MenuSoundRecorder::heard.empty());
}

} // namespace
