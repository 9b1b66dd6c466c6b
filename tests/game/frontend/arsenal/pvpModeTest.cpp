// The weapon carousel: slots around the shown weapon, the per-frame glide, the swipe reader; the
// panel pager and the two model turners.
#include "ArsenalScreenFixture.h"

#include "engine/input/Input.h"

#include "game/frontend/arsenal/RotatingCharacters.h"
#include "game/frontend/arsenal/StorePanels.h"
#include "game/frontend/arsenal/SwipeCercular.h"
#include "game/frontend/arsenal/pvpMode.h"

#include <cmath>

using namespace arsenaltest;

namespace {

// Places three weapon models around a centre slot and checks where they stand after opening,
// browsing, swiping and pressing the arrows. The carousel keeps no weapon choice of its own: it
// follows current_weapon of the screen it is linked to, so tests change the screen, run frames and
// then read slots and positions. Build must come first in a carousel test, because it creates the
// screen, the cards and the anchors. The pager and turner tests at the end use just the fixture's
// set-up and make their own objects.
class CarouselTest : public ArsenalFixture {
protected:
    void SetUp() override {
        ArsenalFixture::SetUp();
        FirstRunOwnership();
    }
    void TearDown() override {
        // Touch state is global. Without the reset, a finger left down by one test would reach the
        // next.
        Input::Reset();
        ArsenalFixture::TearDown();
    }

    // An anchor supplies both the place and the size a model takes in a slot; y and z stay 0, so
    // positions can be compared by x alone.
    GameObject* Anchor(const std::string& name, float x, float scale) {
        GameObject* a = GameObject::Create(name);
        a->transform()->SetPosition(Vector3(x, 0, 0));
        a->transform()->SetLocalScale(Vector3(scale, scale, scale));
        return a;
    }

    // The assault screen with a carousel over its three models, switched on.
    void Build() {
        // The screen comes first, because the carousel lays out its models as soon as it is
        // switched on and needs the screen and all the anchors by then.
        screen = BuildScreen(WeaponTypes::Assault);
        GameObject* o = GameObject::Create("Carousel");
        o->SetActive(false);
        carousel = o->AddComponent<pvpMode>();
        carousel->Weapon_Selection = screen;
        carousel->hopeLeftImage = Anchor("FarLeft", -900, 0.3f);
        carousel->leftImage = Anchor("Left", -450, 0.5f);
        carousel->centerImage = Anchor("Centre", 0, 1);
        carousel->rightImage = Anchor("Right", 450, 0.5f);
        carousel->hopeRightImage = Anchor("FarRight", 900, 0.3f);
        o->SetActive(true);
    }
    // The index counts from 1 like the screen's weapons; cards is addressed with it directly.
    float X(int index) const { return cards[static_cast<size_t>(index)].model->transform()->position().x; }
    // Slot numbers written from far left to far right, one digit each as there are three weapons.
    std::string Slots() const {
        return std::to_string(carousel->hopeLeft) + std::to_string(carousel->left) + std::to_string(carousel->center) +
               std::to_string(carousel->right) + std::to_string(carousel->hopeRight);
    }

    weapon_selection* screen = nullptr;
    pvpMode* carousel = nullptr;
};

// The neighbours wrap around. With weapon 1 in the centre, 2 is on the right and 3 on the left;
// one step further out gives 2 on the far left and 3 on the far right, hence "23123". Each side
// weapon thus fills two slots, and its model must stay on for the nearer one.
TEST_F(CarouselTest, ThreeWeaponsFillTheSlotsAroundTheShownOne) {
    Build();
    struct Case {
        int current;
        const char* slots; // far left, left, centre, right, far right
    };
    for (const Case& c : {Case{1, "23123"}, Case{2, "31231"}, Case{3, "12312"}}) {
        screen->current_weapon = c.current;
        carousel->LevelsPosition();
        EXPECT_EQ(Slots(), c.slots) << "current " << c.current;
        EXPECT_EQ(Shown(), "123") << "left, centre and right are all on";
    }
}

TEST_F(CarouselTest, OpeningPutsTheModelsAtTheirAnchorsAtOnce) {
    Build();
    EXPECT_EQ(Slots(), "23123");
    EXPECT_FLOAT_EQ(X(1), 0);
    EXPECT_FLOAT_EQ(X(3), -450);
    EXPECT_FLOAT_EQ(X(2), 450);
    EXPECT_FLOAT_EQ(cards[3].model->transform()->localScale().x, 0.5f);
}

// The glide covers a tenth of the remaining way per frame. After one frame the model coming to the
// centre has gone from 450 to 405, while the side models have left the far anchors at -900 and 900
// for -765 and 765.
TEST_F(CarouselTest, BrowsingGlidesATenthOfTheWayEachFrame) {
    Build();
    screen->next_weapon_btn_click();
    EXPECT_EQ(screen->current_weapon, 2);
    Frames(1);
    EXPECT_EQ(Slots(), "31231") << "the carousel follows on the next frame";
    // With three weapons the sides come in from the far anchors of the opposite side.
    EXPECT_NEAR(X(3), -900 + (450 + 900) * 0.1f, 0.01f);
    EXPECT_NEAR(X(1), 900 + (-450 - 900) * 0.1f, 0.01f);
    EXPECT_NEAR(X(2), 450 + (0 - 450) * 0.1f, 0.01f);
    // Together with the frame above this makes 60. Of the 450 units about 0.8 remain, and the
    // scale has grown from 0.5 to about 0.999.
    Frames(59);
    // A second at 60 frames: 0.9^60 of the distance remains, about 0.18 %.
    EXPECT_NEAR(X(2), 450 * std::pow(0.9f, 60.0f), 0.05f);
    EXPECT_LT(std::abs(X(2)), 450 * 0.002f + 0.05f);
    EXPECT_NEAR(cards[2].model->transform()->localScale().x, 1 - 0.5f * std::pow(0.9f, 60.0f), 0.001f);
}

// Stepping back from 1 gives 3. The two steps forward then run without a frame in between, through
// 1 to 2, and the carousel must settle on the final weapon.
TEST_F(CarouselTest, BrowsingWrapsPastBothEnds) {
    Build();
    screen->prev_weapon_btn_click();
    Frames(1);
    EXPECT_EQ(screen->current_weapon, 3);
    EXPECT_EQ(carousel->center, 3);
    screen->next_weapon_btn_click();
    screen->next_weapon_btn_click();
    Frames(1);
    EXPECT_EQ(carousel->center, 2);
    EXPECT_EQ(Slots(), "31231");
}

TEST_F(CarouselTest, ArrowButtonsClickAndLayOutAgain) {
    Build();
    screen->next_weapon_btn_click();
    coretest::Journal().clear();
    // NextMap lays out at once, with no frame needed, and does not browse by itself: the screen is
    // already on 2 and the centre becomes 2, not 3. The journal was cleared after the screen's own
    // click, so the one counted here is the arrow's.
    carousel->NextMap();
    EXPECT_EQ(carousel->center, 2);
    EXPECT_EQ(JournalCount("sound:Click"), 1);
    screen->prev_weapon_btn_click();
    carousel->PreMap();
    EXPECT_EQ(carousel->center, 1);
}

struct SwipeCase {
    const char* name;
    Vector2 from, to;
    int current; // after the swipe, from weapon 1
};

class CarouselSwipeTest : public CarouselTest, public ::testing::WithParamInterface<SwipeCase> {};

// The finger is down at one point for a frame and lifted at another. Two frames follow, because
// the carousel takes up a change of the screen's weapon a frame later.
TEST_P(CarouselSwipeTest, SwipeBrowsesSidewaysOnly) {
    const SwipeCase& c = GetParam();
    Build();
    Input::SetTouch(0, c.from, true);
    Frames(1);
    Input::SetTouch(0, c.to, false);
    Frames(2);
    EXPECT_EQ(screen->current_weapon, c.current);
    EXPECT_EQ(carousel->center, c.current);
}

// Direction is judged by the larger axis: 400 across and 20 up counts as sideways, 20 across and
// 400 up does not. A swipe to the right from weapon 1 wraps back to 3.
INSTANTIATE_TEST_SUITE_P(Swipes, CarouselSwipeTest,
                         ::testing::Values(SwipeCase{"RightShowsThePrevious", {200, 300}, {600, 320}, 3},
                                           SwipeCase{"LeftShowsTheNext", {600, 300}, {200, 280}, 2},
                                           SwipeCase{"MostlyUpDoesNothing", {400, 100}, {420, 500}, 1},
                                           SwipeCase{"MostlyDownDoesNothing", {400, 500}, {380, 100}, 1},
                                           SwipeCase{"TapDoesNothing", {400, 300}, {400, 300}, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CarouselTest, CarouselWithoutAScreenDoesNothing) {
    GameObject* o = GameObject::Create("Lonely");
    auto* lonely = o->AddComponent<pvpMode>();
    lonely->LevelsPosition();
    Frames(2);
    // Weapons count from 1, so a centre of 0 shows that no layout took place.
    EXPECT_EQ(lonely->center, 0);
}

// ---------------------------------------------------------------- the pager

TEST_F(CarouselTest, StorePanelsPageFromZeroAndWrap) {
    // Panels count from 0. From 0, sub wraps to 2; two add calls then go through 0 to 1. The click
    // count of 3 matches the three presses, so opening makes no sound.
    GameObject* o = GameObject::Create("Pager");
    o->SetActive(false);
    auto* pager = o->AddComponent<StorePanels>();
    for (int i = 0; i < 3; ++i) pager->panels.push_back(GameObject::Create("Panel" + std::to_string(i)));
    o->SetActive(true);
    auto shown = [&] {
        std::string out;
        for (const Ref<GameObject>& p : pager->panels) out += p->activeSelf() ? '1' : '0';
        return out;
    };
    EXPECT_EQ(shown(), "100");
    pager->sub();
    EXPECT_EQ(shown(), "001");
    pager->add();
    pager->add();
    EXPECT_EQ(shown(), "010");
    o->SetActive(false);
    o->SetActive(true);
    EXPECT_EQ(shown(), "100") << "every opening starts at the first";
    EXPECT_EQ(JournalCount("sound:Click"), 3);
}

// ---------------------------------------------------------------- the turners

TEST_F(CarouselTest, SwipeCercularTurnsWithinItsLimits) {
    GameObject* model = GameObject::Create("Model");
    auto* turner = GameObject::Create("Turner")->AddComponent<SwipeCercular>();
    turner->Character = model;
    for (int i = 0; i < 200; ++i) turner->RotateLeft();
    // This is the quaternion's y part, the sine of half the angle, and not degrees: 0.3 is a turn
    // of about 35 degrees, -0.228 one of about -26. A 1.5 degree step changes it by about 0.013,
    // which the 0.014 allowance covers.
    const float leftY = model->transform()->rotation().y;
    EXPECT_GT(leftY, 0.3f) << "it turns until the limit is passed";
    EXPECT_LT(leftY, 0.3f + 0.014f) << "and then no further (one 1.5 degree step past it)";
    for (int i = 0; i < 400; ++i) turner->RotateRight();
    const float rightY = model->transform()->rotation().y;
    EXPECT_LT(rightY, -0.228f);
    EXPECT_GT(rightY, -0.228f - 0.014f);
}

// Both turners take only the direction of a drag, not its length: 40 to the right and 50 to the
// left cancel out. They turn opposite ways, 1.5 degrees a step for turner and 10 for spinner, so
// the first drag leaves spinner at 350.
TEST_F(CarouselTest, DraggingTurnsByTheWayThePointerMoves) {
    GameObject* model = GameObject::Create("Model");
    auto* turner = GameObject::Create("Turner")->AddComponent<SwipeCercular>();
    turner->Character = model;
    auto* spinner = GameObject::Create("Spinner")->AddComponent<RotatingCharacters>();
    GameObject* other = GameObject::Create("Other");
    spinner->Character = other;
    PointerEventData e;
    e.position = Vector2(100, 50);
    turner->OnPointerDown(e);
    spinner->OnPointerDown(e);
    e.position = Vector2(140, 50); // right
    turner->OnDrag(e);
    spinner->OnDrag(e);
    EXPECT_NEAR(model->transform()->eulerAngles().y, 1.5f, 0.01f);
    EXPECT_NEAR(other->transform()->eulerAngles().y, 350.0f, 0.01f);
    // The pointer is still 40 away from where it was pressed, so no turn here means that movement
    // is measured from the last drag event and not from the press.
    turner->OnDrag(e); // no move: no turn
    EXPECT_NEAR(model->transform()->eulerAngles().y, 1.5f, 0.01f);
    e.position = Vector2(90, 50); // left
    turner->OnDrag(e);
    spinner->OnDrag(e);
    EXPECT_NEAR(model->transform()->eulerAngles().y, 0.0f, 0.01f);
    EXPECT_NEAR(other->transform()->eulerAngles().y, 0.0f, 0.01f);
    // 50 steps of 10 degrees make 500, which reads as 140 after a full circle.
    for (int i = 0; i < 50; ++i) spinner->RotateRight();
    EXPECT_NEAR(other->transform()->eulerAngles().y, 140.0f, 0.05f) << "no limits: 500 degrees";
}

} // namespace
