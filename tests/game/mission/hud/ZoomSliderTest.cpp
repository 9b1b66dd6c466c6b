// The sniper scope's zoom slider: the field of view it gives the sniper weapons.
#include "CoreTestSupport.h"

#include "engine/platform/PlayerPrefs.h"
#include "engine/ui/Slider.h"
#include "game/combat/weapons/WeaponBehavior.h"
#include "game/mission/hud/ZoomSlider.h"

using coretest::CoreTest;

namespace {

// Holds the slider and its weapons for each test. A test sets its preferences first and then calls
// Build, because the slider picks its opening value as it wakes: with the tutorial key set it
// opens at 0, without it at 0.85. Preferences outlast a test, so they are wiped on both sides of
// it.
class ZoomSliderTest : public CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        PlayerPrefs::DeleteAll();
    }
    void TearDown() override {
        PlayerPrefs::DeleteAll();
        CoreTest::TearDown();
    }
    // Two sniper weapons and the slider, built switched off so the slider wakes with its weapons.
    void Build() {
        // The weapons stay inactive throughout; the tests only read the zoomFOV that the slider
        // writes into them.
        for (int i = 0; i < 2; ++i) {
            GameObject* go = GameObject::Create("Sniper" + std::to_string(i));
            go->SetActive(false);
            snipers.push_back(go->AddComponent<WeaponBehavior>());
        }
        sliderObject = GameObject::Create("ScopeSlider");
        sliderObject->SetActive(false);
        slider = sliderObject->AddComponent<Slider>();
        zoom = sliderObject->AddComponent<ZoomSlider>();
        for (WeaponBehavior* w : snipers) zoom->MySnipers.push_back(w);
        // Waking comes last: the opening field of view is written to the weapons listed at this
        // moment, so one added later would miss it.
        sliderObject->SetActive(true);
    }

    std::vector<WeaponBehavior*> snipers;
    GameObject* sliderObject = nullptr;
    Slider* slider = nullptr;
    ZoomSlider* zoom = nullptr;
};

struct ZoomCase {
    float value;
    float fov;
};

class ZoomSliderTable : public ZoomSliderTest, public ::testing::WithParamInterface<ZoomCase> {};

TEST_P(ZoomSliderTable, SliderValueSetsEverySnipersFieldOfView) {
    PlayerPrefs::SetInt("CombinedGameplayTut", 1);
    Build();
    // Calls the handler directly, so these cases check the formula alone, without the slider's
    // event.
    zoom->OnValueChange(GetParam().value);
    for (WeaponBehavior* w : snipers) EXPECT_NEAR(w->zoomFOV, GetParam().fov, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(ZoomSlider, ZoomSliderTable,
                         ::testing::Values(ZoomCase{0, 30}, ZoomCase{0.4f, 20}, ZoomCase{1, 5}),
                         [](const ::testing::TestParamInfo<ZoomCase>& info) {
                             // Named by index because a test name can't hold the dot of a value
                             // such as 0.4.
                             return "Value" + std::to_string(info.index);
                         });

TEST_F(ZoomSliderTest, AfterTheTutorialTheScopeOpensWide) {
    PlayerPrefs::SetInt("CombinedGameplayTut", 1);
    Build();
    EXPECT_FLOAT_EQ(slider->GetValue(), 0);
    for (WeaponBehavior* w : snipers) EXPECT_FLOAT_EQ(w->zoomFOV, 30);
}

// SetUp has wiped the preferences and no key is set here, which is what marks a first play. 30 -
// 25 * 0.85 gives the 8.75.
TEST_F(ZoomSliderTest, DuringTheFirstPlayTheScopeOpensZoomedIn) {
    Build();
    EXPECT_FLOAT_EQ(slider->GetValue(), 0.85f);
    for (WeaponBehavior* w : snipers) EXPECT_FLOAT_EQ(w->zoomFOV, 8.75f);
}

TEST_F(ZoomSliderTest, MovingTheBoundSliderZooms) {
    PlayerPrefs::SetInt("CombinedGameplayTut", 1);
    Build();
    // Bound after Build, so the opening value doesn't pass through this listener; the change to 20
    // below can only come from SetValue raising the event.
    slider->onValueChanged.AddListener([this](float v) { zoom->OnValueChange(v); });
    slider->SetValue(0.4f);
    for (WeaponBehavior* w : snipers) EXPECT_NEAR(w->zoomFOV, 20, 1e-4f);
}

} // namespace
