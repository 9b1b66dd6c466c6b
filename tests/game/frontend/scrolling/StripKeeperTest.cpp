// The strip keepers: the self-centring level strip with its 2D markers, the two bound keepers and the
// swipe with coasting.
#include "../../../engine/CoreTestSupport.h"

#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "game/frontend/scrolling/ScrollRectSnap_CS.h"
#include "game/frontend/scrolling/ScrollRectSnap_vertical.h"
#include "game/frontend/scrolling/SwipeLevelSelection.h"
#include "game/frontend/scrolling/levelSelection_Scroll.h"

using coretest::CoreTest;

namespace {

// Checks scroll components that hold a strip between its ends, drift it to a marker or swipe it
// along. The keepers work on the strip's anchored position, whose bounds are the negated positions
// of the first and last buttons. Cases build the strip, enable a keeper on it, displace the strip
// and run frames to see whether it is pulled back. The level strip adds markers with 2D bodies and
// reads the unlocked level from PlayerPrefs, so that key has to be set before the keeper is
// enabled. The swipe cases need no strip and call the pointer handlers directly.
class StripKeeperTest : public CoreTest {
protected:
    RectTransform* strip = nullptr;
    std::vector<Ref<Button>> buttons;

    // A strip with buttons at anchored x (or y) = the given coordinates.
    void MakeStrip(std::initializer_list<float> coords, bool vertical = false) {
        // Buttons are appended to the shared list, so a case that builds a second strip has to
        // clear the list first.
        GameObject* s = GameObject::Create("Strip");
        strip = s->AddComponent<RectTransform>();
        for (float c : coords) {
            GameObject* b = GameObject::Create("Button");
            b->transform()->SetParent(s->transform(), false);
            b->AddComponent<RectTransform>()->SetAnchoredPosition(vertical ? Vector2(0, c) : Vector2(c, 0));
            buttons.push_back(b->AddComponent<Button>());
        }
    }

    // The keeper goes on an inactive object and is switched on only after panel and bttn are
    // filled. The strip must therefore exist before this is called.
    template <typename T> T* Keeper() {
        GameObject* o = GameObject::Create("Keeper");
        o->SetActive(false);
        T* k = o->AddComponent<T>();
        k->panel = strip;
        k->bttn = buttons;
        o->SetActive(true);
        return k;
    }

    Vector2 At() const { return strip->anchoredPosition(); }
};

TEST_F(StripKeeperTest, WhilePausedTheKeepersEaseByAFifthPerFrameAndTheVerticalOneStandsStill) {
    struct Case {
        const char* name;
        bool vertical;
        float start, expected;
    };
    // Horizontal: strip beyond its first button (x > -0); vertical: below -first (y < 0).
    for (const Case& c : {Case{"horizontal", false, 100, 80}, Case{"vertical", true, -100, -100}}) {
        // The reset starts a fresh world for each row; the button list belongs to the fixture and
        // would still hold the previous row's buttons.
        Engine::Reset();
        buttons.clear();
        MakeStrip({0, 300, 600}, c.vertical);
        if (c.vertical)
            Keeper<ScrollRectSnap_vertical>();
        else
            Keeper<ScrollRectSnap_CS>();
        strip->SetAnchoredPosition(c.vertical ? Vector2(0, c.start) : Vector2(c.start, 0));
        // With time scale 0 the horizontal keeper still covers a fifth of the way to its end at 0:
        // 100 - 100/5 = 80. The vertical one is also out of bounds, yet has to stay at -100.
        Time::setTimeScale(0);
        Frames(1);
        EXPECT_NEAR(c.vertical ? At().y : At().x, c.expected, 0.001f) << c.name;
    }
}

TEST_F(StripKeeperTest, VerticalStripIsPulledBackBelowMinusItsFirstButton) {
    MakeStrip({-100, -400}, true);
    Keeper<ScrollRectSnap_vertical>();
    // The first button at -100 puts the bound at y = 100. So 99 is pulled up, 100 is already in
    // place, and 250 lies between the two buttons' bounds of 100 and 400.
    for (float y : {99.0f, 100.0f, 250.0f}) {
        strip->SetAnchoredPosition(Vector2(0, y));
        Frames(1);
        if (y < 100)
            EXPECT_GT(At().y, y) << y;
        else
            EXPECT_FLOAT_EQ(At().y, y) << y;
    }
}

TEST_F(StripKeeperTest, HorizontalKeeperLeavesAStripInsideItsEndsAndNeverSnaps) {
    MakeStrip({0, 300, 600});
    Keeper<ScrollRectSnap_CS>();
    // Buttons at 0 to 600 allow the strip x from -600 to 0. At -140 it lies between the resting
    // places of the first two buttons, so a snapping keeper would move it.
    strip->SetAnchoredPosition(Vector2(-140, 0));
    Frames(30);
    EXPECT_FLOAT_EQ(At().x, -140);
    strip->SetAnchoredPosition(Vector2(-900, 0));
    Frames(60);
    // Easing closes a share of the gap each time, so the end is approached rather than hit
    // exactly; hence the tolerance.
    EXPECT_NEAR(At().x, -600, 0.5f);
}

TEST_F(StripKeeperTest, DraggingStripIsNotPulledBack) {
    MakeStrip({0, 300});
    auto* k = Keeper<ScrollRectSnap_CS>();
    k->StartDrag();
    // 200 is beyond the end at 0, so only the drag keeps the strip there; the same position is
    // pulled back once EndDrag is called.
    strip->SetAnchoredPosition(Vector2(200, 0));
    Frames(10);
    EXPECT_FLOAT_EQ(At().x, 200);
    k->EndDrag();
    Frames(10);
    EXPECT_LT(At().x, 200);
}

TEST_F(StripKeeperTest, KeeperWithOneButtonDoesNothingAndSaysSoOnce) {
    MakeStrip({0});
    Keeper<ScrollRectSnap_CS>();
    strip->SetAnchoredPosition(Vector2(50, 0));
    Frames(5);
    EXPECT_FLOAT_EQ(At().x, 50);
    // Five frames ran, so a warning repeated per frame would be counted here.
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
    EXPECT_TRUE(log.Contains("ScrollRectSnap_CS"));
}

// Adds markers and a centre collider to the strip. Markers are children of the strip, so moving it
// carries their colliders toward the fixed centre, and physics contact can end the drift.
class LevelStripTest : public StripKeeperTest {
protected:
    std::vector<Ref<GameObject>> markers;
    BoxCollider2D* centre = nullptr;

    // Markers ride the strip 100 apart from x = 0; the centre marker sits at x = `centreX`.
    levelSelection_Scroll* LevelStrip(int markerCount, float centreX) {
        // Two buttons are enough to give the strip its ends: five markers put them at 0 and 400,
        // level with the first and last marker.
        MakeStrip({0, 100 * static_cast<float>(markerCount - 1)});
        GameObject* mid = GameObject::Create("Centre");
        mid->transform()->SetPosition(Vector3(centreX, 0, 0));
        centre = mid->AddComponent<BoxCollider2D>();
        for (int i = 0; i < markerCount; ++i) {
            GameObject* m = GameObject::Create("Marker" + std::to_string(i));
            m->transform()->SetParent(strip->transform(), false);
            m->transform()->SetLocalPosition(Vector3(100.0f * i, 0, 0));
            // Kinematic bodies are not moved by gravity or pushed by contacts, so the markers stay
            // where the strip carries them.
            m->AddComponent<Rigidbody2D>()->bodyType = RigidbodyType2D::Kinematic;
            m->AddComponent<BoxCollider2D>()->size = Vector2(10, 10);
            markers.push_back(m);
        }
        // All four fields are set before activation, since enabling is what strips markers of
        // their colliders.
        GameObject* o = GameObject::Create("LevelStrip");
        o->SetActive(false);
        auto* k = o->AddComponent<levelSelection_Scroll>();
        k->panel = strip;
        k->bttn = buttons;
        k->unlocked = markers;
        k->mid_coll = centre;
        o->SetActive(true);
        return k;
    }
    bool HasCollider(int i) const { return markers[i]->GetComponent<BoxCollider2D>() != nullptr; }
};

TEST_F(LevelStripTest, MarkersBelowTheUnlockedLevelLoseTheirColliders) {
    struct Case {
        int unlocked;
        std::vector<bool> colliders; // markers 0..4 after enabling
    };
    // Colliders go from markers 1 up to, but not including, the unlocked one: level 3 clears 1 and
    // 2 and leaves 0, 3 and 4. Levels 0 and 1 give an empty range.
    for (const Case& c : {Case{0, {true, true, true, true, true}}, Case{1, {true, true, true, true, true}},
                          Case{3, {true, false, false, true, true}}}) {
        Engine::Reset();
        buttons.clear();
        markers.clear();
        PlayerPrefs::SetInt("levels_unlocked", c.unlocked);
        // A centre at 10000 is far out of reach, so no contact can take a collider away and blur
        // the result.
        LevelStrip(5, 10000);
        Frames(1);
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(HasCollider(i), c.colliders[i]) << "unlocked " << c.unlocked << " marker " << i;
    }
}

TEST_F(LevelStripTest, StripDriftsUntilTheUnlockedMarkerMeetsTheCentre) {
    PlayerPrefs::SetInt("levels_unlocked", 1);
    levelSelection_Scroll* k = LevelStrip(5, -60);
    int frames = 0;
    // The cap turns a marker that never arrives into a failed assertion instead of an endless
    // loop.
    while (k->start && frames < 2000) {
        Frames(1);
        ++frames;
    }
    ASSERT_FALSE(k->start) << "the marker never met the centre";
    EXPECT_FLOAT_EQ(k->speed, 10);
    Frames(1);
    // The marker that met the centre loses its collider too, checked one frame after start has
    // dropped.
    EXPECT_FALSE(HasCollider(1));
    // Marker 1 begins at 100 and the centre is at -60, so the strip has to travel left; -40 is a
    // loose bound that does not depend on collider sizes.
    EXPECT_LT(At().x, -40);
}

TEST_F(LevelStripTest, DisablingGivesEveryMarkerItsBodyAndColliderBack) {
    PlayerPrefs::SetInt("levels_unlocked", 4);
    levelSelection_Scroll* k = LevelStrip(5, 10000);
    // This frame lets the removal take effect: with level 4 unlocked, markers 1 to 3 are without
    // colliders before the keeper is disabled.
    Frames(1);
    k->gameObject()->SetActive(false);
    Frames(1);
    for (int i = 1; i < 5; ++i) {
        ASSERT_TRUE(HasCollider(i)) << i;
        // A collider put back with a default size would pass the existence check, so the size
        // given in LevelStrip is compared as well.
        EXPECT_FLOAT_EQ(markers[i]->GetComponent<BoxCollider2D>()->size.x, 10);
        EXPECT_TRUE(markers[i]->GetComponent<Rigidbody2D>());
    }
}

TEST_F(LevelStripTest, UnlockedLevelPastTheMarkersDoesNothingAndLogsOnce) {
    PlayerPrefs::SetInt("levels_unlocked", 9);
    LevelStrip(5, 10000);
    // 40 is past the end at 0, so a working keeper would pull the strip back. Level 9 has no
    // marker among indices 0 to 4, and the strip must stay put.
    strip->SetAnchoredPosition(Vector2(40, 0));
    Frames(5);
    EXPECT_FLOAT_EQ(At().x, 40);
    int said = 0;
    // Only messages that begin with the component's name count, so other log entries do not
    // disturb the result.
    for (const LogEntry& e : log.entries()) said += e.message.starts_with("levelSelection_Scroll") ? 1 : 0;
    EXPECT_EQ(said, 1);
}

// Gives the panel and the environment different speeds, so a mix-up between the two objects would
// show in their positions.
class SwipeTest : public CoreTest {
protected:
    SwipeLevelSelection* swipe = nullptr;
    GameObject *panel = nullptr, *env = nullptr;
    void SetUp() override {
        CoreTest::SetUp();
        panel = GameObject::Create("Panel");
        env = GameObject::Create("Env");
        swipe = GameObject::Create("Swipe")->AddComponent<SwipeLevelSelection>();
        swipe->LevelPanel = panel;
        swipe->Env = env;
        swipe->SpeedEnv = 3;
        swipe->SpeedPanel = 100;
    }
    float EnvX() const { return env->transform()->position().x; }
};

TEST_F(SwipeTest, PointerAtTheSameXMovesNothing) {
    swipe->PointerDown(Vector2(200, 100));
    swipe->Drag(Vector2(200, 150));
    EXPECT_FLOAT_EQ(EnvX(), 0);
    swipe->Drag(Vector2(180, 150));
    // The step is the set speed, not the pointer's travel: 20 units to the left move Env by 3 and
    // the panel by 100.
    EXPECT_FLOAT_EQ(EnvX(), -3);
    EXPECT_FLOAT_EQ(panel->transform()->position().x, -100);
}

TEST_F(SwipeTest, CoastingDecrementsFirstSoTheLastStepMovesBack) {
    swipe->PointerDown(Vector2(200, 100));
    swipe->Drag(Vector2(220, 100));
    swipe->Release();
    std::vector<float> moves;
    for (int i = 0; i < 6; ++i) {
        float before = EnvX();
        Frames(1);
        if (EnvX() != before) moves.push_back(EnvX() - before);
    }
    // From speed 3 the steps are 2, 1, 0 and -1. The zero step is not recorded, and the six frames
    // leave room to notice a step after -1.
    EXPECT_EQ(moves, (std::vector<float>{2, 1, -1})) << "a move of 0 leaves the position as it was";
}

} // namespace
