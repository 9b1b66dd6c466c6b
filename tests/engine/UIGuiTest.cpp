// Tests of the immediate-mode GUI: buttons clicked by the mouse or a finger in top-left coordinates,
// boxes and labels drawn over every canvas, and the colour.
#include "UITestSupport.h"

using namespace uitest;
using coretest::Journal;
using coretest::Note;

namespace {

// A legacy store screen: three buttons down the left edge while the menu flag is clear.
class UIGuiScreen : public Behaviour {
    HARROW_CLASS(UIGuiScreen, Behaviour)
public:
    bool hidden = false;
    void OnGUI() override {
        if (hidden) return;
        if (GUI::Button(Rect(0, 0, 100, 100), "select_weapon_selection")) Note("select");
        if (GUI::Button(Rect(0, 150, 100, 100), "load_prev scene")) Note("prev");
        if (GUI::Button(Rect(0, 250, 100, 100), "next scene")) Note("next");
        GUI::Box(Rect(200, 0, 300, 50), "Store");
        GUI::Label(Rect(200, 60, 300, 50), "Coins: 120");
    }
};

class UIGui : public UITest {};

TEST_F(UIGui, ButtonsClickWhereTheyStandCountingFromTheTopLeft) {
    Spawn<UIGuiScreen>("Store");
    Frames(1);
    // GUI y 150..250 is screen y 570..470 on a 720-pixel screen.
    MouseClick({50, 720 - 200});
    EXPECT_EQ(Journal(), (std::vector<std::string>{"prev"}));
    Tap({50, 720 - 300});
    EXPECT_EQ(Journal(), (std::vector<std::string>{"prev", "next"}));
    Tap({50, 720 - 130}); // between the buttons
    EXPECT_EQ(Journal().size(), 2u);
}

TEST_F(UIGui, AClickMustStartAndEndOnTheButton) {
    Spawn<UIGuiScreen>("Store");
    Touch(0, {50, 720 - 50}, true);
    Frames(1);
    Touch(0, {50, 720 - 200}, false); // pressed on the first, lifted on the second
    Frames(1);
    EXPECT_TRUE(Journal().empty());
}

TEST_F(UIGui, TheScreenIsDrawnOverTheCanvasesOneFrameOn) {
    Canvas* canvas = MakeCanvas("Menu", 100);
    Box("Panel", canvas, {0, 0}, {1280, 720});
    Spawn<UIGuiScreen>("Store");
    Frames(1);
    // This frame's OnGUI pass drew: 3 buttons, a box, a label, each a background and some text.
    const CanvasDrawList& gui = GUI::LastDrawList();
    ASSERT_FALSE(gui.commands.empty());
    bool text = false, plain = false;
    for (const CanvasDrawCommand& c : gui.commands) {
        text = text || c.alphaTexture;
        plain = plain || (!c.texture && !c.alphaTexture);
    }
    EXPECT_TRUE(text);
    EXPECT_TRUE(plain);
    // The first button's background covers GUI (0, 0)-(100, 100): the screen's top-left corner.
    float top = 0, left = 1e9f;
    for (size_t i = 0; i < 4; ++i) {
        top = std::max(top, gui.vertices[i].position.y);
        left = std::min(left, gui.vertices[i].position.x);
    }
    EXPECT_EQ(top, 720);
    EXPECT_EQ(left, 0);
    Frames(1);
    ASSERT_EQ(DrawLists().size(), 2u);
    EXPECT_EQ(DrawLists()[0].sortOrder, 100);
    EXPECT_GT(DrawLists()[1].sortOrder, 100); // the GUI's list comes last
    EXPECT_EQ(DrawLists()[1].vertices.size(), gui.vertices.size());
}

TEST_F(UIGui, NothingIsDrawnWhileTheScreenIsHidden) {
    auto* screen = Spawn<UIGuiScreen>("Store");
    screen->hidden = true;
    Frames(2);
    EXPECT_TRUE(GUI::LastDrawList().commands.empty());
    EXPECT_TRUE(DrawLists().empty());
    MouseClick({50, 720 - 50});
    EXPECT_TRUE(Journal().empty());
}

TEST_F(UIGui, TheColourTintsWhatFollowsAndResetsEachFrame) {
    auto* driver = Spawn<coretest::Driver>("Tinted");
    int frame = 0;
    driver->onGUI = [&] {
        if (frame++ == 0) GUI::setColor(Color(1, 0, 0, 1));
        GUI::Box(Rect(0, 0, 10, 10), "");
    };
    Frames(1);
    const Color32 first = GUI::LastDrawList().vertices[0].color;
    Frames(1);
    const Color32 second = GUI::LastDrawList().vertices[0].color;
    EXPECT_EQ(first.g, 0);
    EXPECT_EQ(first.b, 0);
    EXPECT_GT(second.g, 0);
    EXPECT_EQ(GUI::color(), Color::white());
}

TEST_F(UIGui, TheSkinSetsTheTextSize) {
    auto* driver = Spawn<coretest::Driver>("Sized");
    driver->onGUI = [] { GUI::Label(Rect(0, 0, 400, 100), "W"); };
    Frames(1);
    auto height = [] {
        const CanvasDrawList& l = GUI::LastDrawList();
        float lo = 1e9f, hi = -1e9f;
        for (const CanvasVertex& v : l.vertices) {
            lo = std::min(lo, v.position.y);
            hi = std::max(hi, v.position.y);
        }
        return hi - lo;
    };
    const float small = height();
    GUI::skin().label.fontSize = 40;
    Frames(1);
    EXPECT_GT(height(), small * 2);
}

} // namespace
