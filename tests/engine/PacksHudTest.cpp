// Tests of the component packs: the damage-direction indicator (points at the attacker, turns
// with the view, fades, reuses markers), the progress bar (follows, eases, tints, labels) and the
// barrel spinner (turns while enabled).
#include "UITestSupport.h"

#include "engine/packs/BarrelSpinner.h"
#include "engine/packs/DamageDirectionIndicator.h"
#include "engine/packs/ProgressBar.h"

using namespace uitest;

namespace {

// SetUp wires the indicator by hand: a viewer at the origin facing +z and two Image markers that
// start inactive, so a marker seen active in a test was switched on by the indicator. Two markers
// also mean that a third attacker finds none free.
class DamageIndicatorTest : public UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        viewer = GameObject::Create("Viewer")->transform();
        Canvas* canvas = MakeCanvas();
        indicator = canvas->gameObject()->AddComponent<DamageDirectionIndicator>();
        indicator->viewer = viewer;
        for (int i = 0; i < 2; ++i) {
            RectTransform* rt = Element("Arrow" + std::to_string(i), canvas);
            Image* img = rt->gameObject()->AddComponent<Image>();
            rt->gameObject()->SetActive(false);
            indicator->markers.emplace_back(img);
        }
        Frames(1);
    }

    GameObject* Attacker(const std::string& name, Vector3 at) {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetPosition(at);
        return go;
    }

    // The cast is unchecked and holds because SetUp puts nothing but Image components in markers;
    // i must be 0 or 1.
    Image* Marker(int i) { return static_cast<Image*>(indicator->markers[i].get()); }

    Transform* viewer = nullptr;
    DamageDirectionIndicator* indicator = nullptr;
};

TEST_F(DamageIndicatorTest, MarkerPointsTowardTheAttackerAroundTheView) {
    // Angles are signed turns from the viewer's forward, positive to the right: {5, 0, 5} lies as
    // far right as ahead, so 45. Height plays no part: {0, 5, -10} is still 180.
    struct Case {
        Vector3 at;
        float degrees;
    } cases[] = {{{0, 0, 10}, 0}, {{10, 0, 0}, 90}, {{-10, 0, 0}, -90}, {{0, 5, -10}, 180}, {{5, 0, 5}, 45}};
    for (const Case& c : cases) {
        GameObject* enemy = Attacker("Enemy", c.at);
        indicator->OnHit(5, enemy);
        // All five attackers pass through two markers without a frame between them. The angle is
        // asked for by attacker, so it does not matter which marker served the case.
        float deg = 0;
        ASSERT_TRUE(indicator->AngleFor(enemy, deg));
        // Straight behind may come out as 180 or -180, which are the same direction, so both are
        // folded to 180 before comparing.
        EXPECT_NEAR(std::fabs(deg) == 180 ? 180 : deg, c.degrees, 0.01f) << c.at.x << "," << c.at.z;
        Object::DestroyImmediate(enemy);
    }
}

TEST_F(DamageIndicatorTest, MarkerShowsOnItsCircleAndTurnsWithTheView) {
    GameObject* enemy = Attacker("Enemy", {10, 0, 0});
    indicator->OnHit(5, enemy);
    Frames(1);
    Image* arrow = Marker(0);
    EXPECT_TRUE(arrow->gameObject()->activeSelf());
    // At 90 degrees the place on the circle is radius * (sin 90, cos 90) = (radius, 0), the
    // right-hand side.
    EXPECT_TRUE(Near2(arrow->rectTransform()->anchoredPosition(), {indicator->radius, 0}, 0.01f));
    // The player turns to face the attacker: the marker moves to the top of the circle.
    viewer->SetEulerAngles({0, 90, 0});
    Frames(1);
    // Starts at 1 so that the 0 expected below has to be written by AngleFor.
    float deg = 1;
    ASSERT_TRUE(indicator->AngleFor(enemy, deg));
    EXPECT_NEAR(deg, 0, 0.01f);
    EXPECT_TRUE(Near2(arrow->rectTransform()->anchoredPosition(), {0, indicator->radius}, 0.01f));
}

TEST_F(DamageIndicatorTest, MarkerFadesAndHidesAfterItsTime) {
    indicator->showTime = 0.5f;
    indicator->fadeTime = 0.5f;
    GameObject* enemy = Attacker("Enemy", {0, 0, 10});
    indicator->OnHit(5, enemy);
    Frames(20); // 0.33 s
    EXPECT_FLOAT_EQ(Marker(0)->color.a, 1);
    // 45 frames in all. The fade runs from 0.5 s to 1 s, so (0.75 - 0.5) / 0.5 is half; the wide
    // bounds leave the exact curve open.
    Frames(25); // 0.75 s: halfway through the fade
    EXPECT_GT(Marker(0)->color.a, 0.2f);
    EXPECT_LT(Marker(0)->color.a, 0.8f);
    // 65 frames are 1.08 s, just past showTime + fadeTime = 1 s.
    Frames(20);
    EXPECT_FALSE(Marker(0)->gameObject()->activeSelf());
    EXPECT_EQ(indicator->ActiveCount(), 0);
}

TEST_F(DamageIndicatorTest, SameAttackerRefreshesItsMarkerAndOthersTakeTheNext) {
    GameObject* a = Attacker("A", {0, 0, 10});
    GameObject* b = Attacker("B", {10, 0, 0});
    GameObject* c = Attacker("C", {-10, 0, 0});
    indicator->OnHit(5, a);
    // A second hit from the same attacker must find its own marker; taking a fresh one would make
    // the count 2.
    indicator->OnHit(5, a);
    EXPECT_EQ(indicator->ActiveCount(), 1);
    indicator->OnHit(5, b);
    EXPECT_EQ(indicator->ActiveCount(), 2);
    // More attackers than markers: the oldest marker is taken over.
    indicator->OnHit(5, c);
    EXPECT_EQ(indicator->ActiveCount(), 2);
    float deg = 0;
    EXPECT_FALSE(indicator->AngleFor(a, deg));
    EXPECT_TRUE(indicator->AngleFor(c, deg));
}

TEST_F(DamageIndicatorTest, NoAttackerOrSmallHitShowsNothing) {
    indicator->minDamage = 2;
    // The two hits fail for different reasons: 10 is above minDamage but has no attacker, while 1
    // has an attacker but is below the threshold of 2.
    indicator->OnHit(10, nullptr);
    indicator->OnHit(1, Attacker("Weak", {0, 0, 10}));
    EXPECT_EQ(indicator->ActiveCount(), 0);
}

TEST_F(DamageIndicatorTest, RemovedAttackerLeavesTheMarkerWhereItWasSeen) {
    GameObject* enemy = Attacker("Enemy", {10, 0, 0});
    indicator->OnHit(5, enemy);
    Frames(1);
    Object::Destroy(enemy);
    // The destroy has taken effect by now and the indicator has updated without its attacker, so
    // the marker has to use the remembered position.
    Frames(2);
    EXPECT_EQ(indicator->ActiveCount(), 1);
    EXPECT_TRUE(Near2(Marker(0)->rectTransform()->anchoredPosition(), {indicator->radius, 0}, 0.01f));
}

class ProgressBarTest : public UITest {
protected:
    // bar->fill is deliberately left unset here: the first test checks that the bar picks up the
    // Image on its own object.
    void SetUp() override {
        UITest::SetUp();
        Canvas* canvas = MakeCanvas();
        image = Element("Bar", canvas)->gameObject()->AddComponent<Image>();
        image->type = Image::Type::Filled;
        label = Element("Label", canvas)->gameObject()->AddComponent<Text>();
        bar = image->gameObject()->AddComponent<ProgressBar>();
        bar->label = label;
        Frames(1);
    }
    Image* image = nullptr;
    Text* label = nullptr;
    ProgressBar* bar = nullptr;
};

TEST_F(ProgressBarTest, FindsItsImageAndFollowsAtOnceWithoutSpeed) {
    EXPECT_EQ(bar->fill.get(), image);
    // No frame runs between these calls and their checks, so image and label must change inside
    // SetFillAmount. Values outside 0..1 are clamped: 3 gives 1 and -1 gives 0.
    bar->SetFillAmount(0.25f);
    EXPECT_FLOAT_EQ(image->fillAmount, 0.25f);
    EXPECT_EQ(label->text, "25%");
    bar->SetFillAmount(3);
    EXPECT_FLOAT_EQ(image->fillAmount, 1);
    bar->SetFillAmount(-1);
    EXPECT_FLOAT_EQ(image->fillAmount, 0);
    EXPECT_EQ(label->text, "0%");
}

TEST_F(ProgressBarTest, EasesTowardTheValueAtItsSpeed) {
    bar->fillSpeed = 0.6f; // per second
    bar->SetFillAmount(0.4f);
    // With a speed set the call merely stores the target; the image still shows the full bar it
    // began with.
    EXPECT_FLOAT_EQ(image->fillAmount, 1);
    Frames(30); // half a second: 0.3 of the way down
    EXPECT_NEAR(image->fillAmount, 0.7f, 0.02f);
    // The last 0.3 needs 30 frames at 0.01 a frame, so the five spare frames would reveal an
    // overshoot.
    Frames(35); // and it stops at the value
    EXPECT_FLOAT_EQ(image->fillAmount, 0.4f);
    EXPECT_FLOAT_EQ(bar->shown(), 0.4f);
}

TEST_F(ProgressBarTest, TintBlendsFromEmptyToFull) {
    bar->tintFill = true;
    bar->emptyColor = Color(1, 0, 0, 1);
    bar->fullColor = Color(0, 1, 0, 1);
    bar->SetFillAmount(0.5f);
    EXPECT_NEAR(image->color.r, 0.5f, 1e-4f);
    EXPECT_NEAR(image->color.g, 0.5f, 1e-4f);
}

TEST_F(ProgressBarTest, ValueWrittenDirectlyShowsNextFrame) {
    // Writing the field bypasses SetFillAmount, so the bar has to notice the change in its own
    // update.
    bar->value = 0.1f;
    Frames(1);
    EXPECT_FLOAT_EQ(image->fillAmount, 0.1f);
}

} // namespace

namespace {

class BarrelSpinnerTest : public coretest::CoreTest {};

// The angle between two rotations has no sign and does not exceed 180, so it measures the turn
// truly just up to half a revolution. The tests stay well under that.
float TurnedDegrees(Transform* t) { return Quaternion::Angle(Quaternion::identity(), t->localRotation()); }

TEST_F(BarrelSpinnerTest, TurnsOnlyWhileEnabledAndWindsUpToFullSpeed) {
    GameObject* barrels = GameObject::Create("Barrels");
    BarrelSpinner* spin = barrels->AddComponent<BarrelSpinner>();
    spin->degreesPerSecond = 600;
    spin->spinUpTime = 0.5f;
    spin->enabled = false;
    Frames(10);
    EXPECT_NEAR(TurnedDegrees(barrels->transform()), 0, 1e-3f);

    spin->enabled = true;
    // A steady wind-up reaches 120 degrees per second after 0.1 s and turns about 6 degrees by
    // then; full speed from the start would give 60.
    Frames(6); // a tenth of a second of winding up: slower than full speed
    const float early = TurnedDegrees(barrels->transform());
    EXPECT_GT(early, 0.5f);
    EXPECT_LT(early, 600 * 0.1f);
    // Its axis is the barrels' own forward: the forward stays put.
    EXPECT_TRUE(coretest::Near(barrels->transform()->forward(), Vector3(0, 0, 1), 1e-4f));

    spin->enabled = false;
    const Quaternion stopped = barrels->transform()->localRotation();
    Frames(10);
    EXPECT_TRUE(coretest::Near(barrels->transform()->localRotation(), stopped));
}

TEST_F(BarrelSpinnerTest, StandsStillWhileTheGameIsPaused) {
    GameObject* barrels = GameObject::Create("Barrels");
    barrels->AddComponent<BarrelSpinner>();
    Time::setTimeScale(0);
    Frames(10);
    // The time scale is shared by the whole engine, so it goes back to 1 before the test ends.
    Time::setTimeScale(1);
    EXPECT_NEAR(TurnedDegrees(barrels->transform()), 0, 1e-3f);
}

} // namespace
