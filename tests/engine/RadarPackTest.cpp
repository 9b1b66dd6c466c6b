// The radar pack: a blip for every live marker in range, placed by distance and bearing with the
// view straight ahead up, the north mark on the rim, and blips that go with their markers.
#include "UITestSupport.h"

#include "engine/packs/Radar.h"

using namespace uitest;

namespace {

class RadarPackTest : public UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        viewer = GameObject::Create("Viewer");
        Canvas* canvas = MakeCanvas();
        // A 200-unit radar in the top-left corner, its pivot there too.
        RectTransform* rt = Element("Radar", canvas, {0, 1}, {0, 1}, {10, -10}, {200, 200}, {0, 1});
        north = Element("North", rt, {0.5f, 1}, {0.5f, 1}, {0, 0}, {20, 20});
        radar = rt->gameObject()->AddComponent<RadarDisplay>();
        radar->viewer = viewer;
        radar->range = 50;
        radar->rim = 1;
        radar->north = north;
        Frames(1);
    }
    RadarMarker* Mark(const std::string& name, Vector3 at) {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetPosition(at);
        return go->AddComponent<RadarMarker>();
    }
    // Where a blip sits from the radar's middle (which lies 100 right and 100 down of its pivot).
    Vector2 FromMiddle(const RadarMarker* m) {
        RectTransform* blip = radar->BlipOf(m);
        EXPECT_TRUE(blip) << m->gameObject()->name << " has no blip";
        return blip ? blip->anchoredPosition() - Vector2(100, -100) : Vector2(1e6f, 1e6f);
    }

    GameObject* viewer = nullptr;
    RectTransform* north = nullptr;
    RadarDisplay* radar = nullptr;
};

TEST_F(RadarPackTest, BlipsLieByDistanceAndBearingWithTheViewAhead) {
    RadarMarker* ahead = Mark("Ahead", {0, 3, 25});
    RadarMarker* right = Mark("Right", {50, 0, 0});
    RadarMarker* far = Mark("Far", {0, 0, 60});
    Frames(1);
    EXPECT_EQ(radar->blipsShown(), 2);
    EXPECT_FALSE(radar->BlipOf(far)) << "beyond the range";
    EXPECT_NEAR(FromMiddle(ahead).x, 0, 0.01f);
    EXPECT_NEAR(FromMiddle(ahead).y, 50, 0.01f); // half the range: half the radius, up
    EXPECT_NEAR(FromMiddle(right).x, 100, 0.01f);
    EXPECT_NEAR(FromMiddle(right).y, 0, 0.01f);
    EXPECT_NEAR(north->anchoredPosition().x - 100, 0, 0.01f);
    EXPECT_NEAR(north->anchoredPosition().y + 100, 100, 0.01f);

    // Turned to face +x (east): what was on the right is ahead, north is on the left.
    viewer->transform()->SetRotation(Quaternion::Euler(0, 90, 0));
    Frames(1);
    EXPECT_NEAR(FromMiddle(right).x, 0, 0.01f);
    EXPECT_NEAR(FromMiddle(right).y, 100, 0.01f);
    EXPECT_NEAR(FromMiddle(ahead).x, -50, 0.01f);
    EXPECT_NEAR(north->anchoredPosition().x - 100, -100, 0.01f);
}

TEST_F(RadarPackTest, BlipGoesWhenItsMarkerIsSwitchedOffOrDestroyed) {
    RadarMarker* a = Mark("A", {0, 0, 10});
    RadarMarker* b = Mark("B", {10, 0, 0});
    Frames(1);
    ASSERT_EQ(radar->blipsShown(), 2);
    a->enabled = false;
    Frames(1);
    EXPECT_EQ(radar->blipsShown(), 1);
    EXPECT_FALSE(radar->BlipOf(a));
    Object::Destroy(b->gameObject());
    Frames(2);
    EXPECT_EQ(radar->blipsShown(), 0);
    int activeBlips = 0;
    for (int i = 0; i < radar->transform()->childCount(); ++i)
        activeBlips += radar->transform()->GetChild(i)->gameObject()->activeSelf() &&
                       radar->transform()->GetChild(i)->gameObject()->name == "Blip";
    EXPECT_EQ(activeBlips, 0) << "no blip is left drawn";
    a->enabled = true;
    Frames(1);
    EXPECT_EQ(radar->blipsShown(), 1);
}

} // namespace
