// The driver taps as a finger would: a button with something drawn over its middle is not
// reached until the cover goes.
#include "UITestSupport.h"

#include "game/devtools/Autoplay.h"

#include <algorithm>

namespace {

class AutoplayTapTest : public uitest::UITest {
protected:
    std::vector<std::string> steps;
    void SetUp() override {
        UITest::SetUp();
        Autoplay::SetListener([this](const std::string& line) { steps.push_back(line); });
    }
    void TearDown() override {
        Autoplay::Stop();
        Autoplay::SetListener(nullptr);
        UITest::TearDown();
    }
    int Presses() const {
        return static_cast<int>(std::count_if(steps.begin(), steps.end(),
                                              [](const std::string& s) { return s.rfind("pressed ", 0) == 0; }));
    }
};

TEST_F(AutoplayTapTest, CoveredButtonIsLeftAloneUntilTheCoverGoes) {
    Canvas* canvas = MakeCanvas("PreloadCanvas");
    GameObject* dialog = Element("ConsentDialog", canvas, {0, 0}, {1, 1}, {0, 0}, {0, 0})->gameObject();
    Box("AgreeButton", dialog->transform(), {500, 300}, {200, 80})->gameObject()->AddComponent<Button>();
    // Drawn after the dialog, so over it: a full-screen curtain that takes taps.
    Image* curtain = Box("Curtain", canvas, {0, 0}, {1280, 720});
    Autoplay::Start();
    Frames(120);
    EXPECT_EQ(Presses(), 0) << (steps.empty() ? "" : steps.front());
    curtain->gameObject()->SetActive(false);
    Frames(60);
    ASSERT_GE(Presses(), 1);
    EXPECT_EQ(steps.front(), "pressed PreloadCanvas/ConsentDialog/AgreeButton");
}

} // namespace
