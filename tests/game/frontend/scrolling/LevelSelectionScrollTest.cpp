// The level strip's glide: 19 positions in 20 frames, stopped by a drag, the same way from either side.
#include "../../../engine/CoreTestSupport.h"

#include "game/frontend/scrolling/LevelSelectionScroll.h"

#include <cmath>

using coretest::CoreTest;

namespace {

// Drives the glide coroutine one frame at a time and watches where the strip lands. The fixture
// puts the strip and the reference at the origin, so a level's coordinate is also its distance
// from the reference. Each case starts StartScrolling by hand on a level that is a child of the
// strip, then runs enough frames to pass the end of the glide or cuts it short.
class LevelSelectionScrollTest : public CoreTest {
protected:
    LevelSelectionScroll* scroll = nullptr;
    GameObject *strip = nullptr, *reference = nullptr;

    void SetUp() override {
        CoreTest::SetUp();
        strip = GameObject::Create("Strip");
        reference = GameObject::Create("Reference");
        reference->transform()->SetPosition(Vector3(0, 0, 0));
        GameObject* host = GameObject::Create("Scroller");
        // The host stays inactive until panel and Com1 are set, so the component is not enabled
        // with null fields.
        host->SetActive(false);
        scroll = host->AddComponent<LevelSelectionScroll>();
        scroll->panel = strip;
        scroll->Com1 = reference;
        host->SetActive(true);
    }

    GameObject* LevelAt(float x) {
        GameObject* level = GameObject::Create("Level");
        level->transform()->SetParent(strip->transform());
        level->transform()->SetPosition(Vector3(x, 0, 0));
        return level;
    }

    float StripX() const { return strip->transform()->position().x; }
};

TEST_F(LevelSelectionScrollTest, GlidePlacesTheStripAtNineteenPositionsAndRestsFivePercentShort) {
    GameObject* level = LevelAt(100);
    scroll->StartCoroutine(scroll->StartScrolling(level));
    Frames(1); // the glide waits a frame before it starts
    std::vector<float> seen;
    for (int i = 0; i < 25; ++i) {
        float before = StripX();
        Frames(1);
        // Only frames that moved the strip are recorded; the loop outlasts the glide, so a late
        // extra step would break the count of 19.
        if (StripX() != before) seen.push_back(StripX());
    }
    ASSERT_EQ(seen.size(), 19u);
    for (size_t i = 0; i < seen.size(); ++i)
        EXPECT_NEAR(seen[i], -100.0f * static_cast<float>(i + 1) / 20, 0.01f) << "position " << i;
    EXPECT_FALSE(scroll->start);
    EXPECT_NEAR(StripX(), -95, 0.01f);
}

TEST_F(LevelSelectionScrollTest, DragStartFreezesTheStripWhereItIs) {
    scroll->StartCoroutine(scroll->StartScrolling(LevelAt(100)));
    Frames(6);
    scroll->StartDrag();
    float held = StripX();
    Frames(10);
    EXPECT_FLOAT_EQ(StripX(), held);
    // Without this check the case would also pass if the glide had never begun.
    EXPECT_LT(held, 0);
}

TEST_F(LevelSelectionScrollTest, LevelOnEitherSideMovesTheStripLeftByTheSameDistance) {
    for (float x : {120.0f, -120.0f}) {
        strip->transform()->SetPosition(Vector3());
        scroll->StartCoroutine(scroll->StartScrolling(LevelAt(x)));
        Frames(30);
        // 120 * 19/20 = 114, and the sign of x does not matter.
        EXPECT_NEAR(StripX(), -114, 0.01f) << "level at " << x;
    }
}

TEST_F(LevelSelectionScrollTest, ClosingThePanelPutsTheStripBackWhereItOpened) {
    scroll->StartCoroutine(scroll->StartScrolling(LevelAt(100)));
    Frames(30);
    scroll->gameObject()->SetActive(false);
    EXPECT_FLOAT_EQ(StripX(), 0);
}

TEST_F(LevelSelectionScrollTest, VerticalStripMovesUp) {
    scroll->Scroll_Type = selectType::VERTICAL;
    GameObject* level = LevelAt(0);
    level->transform()->SetPosition(Vector3(0, -80, 0));
    scroll->StartCoroutine(scroll->StartScrolling(level));
    Frames(30);
    // 80 * 19/20 = 76, upward for a level below the reference.
    EXPECT_NEAR(strip->transform()->position().y, 76, 0.01f);
}

} // namespace
