// Camera math headless: rays, viewport and screen points, projection, the main camera and the camera list.
#include "CoreTestSupport.h"

#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"

using coretest::CoreTest;
using coretest::Near;

namespace {

// Checks the camera's conversions between world, viewport and screen space against values worked
// out by hand for a 1280 by 720 screen. Tests build cameras through one helper that places, turns
// and tags a new object, then compare results within a tolerance. The screen size is shared static
// state, so the fixture sets it before a test and puts it back afterwards. The later tests cover
// the choice of main camera, the list of enabled cameras and the far distance of a layer.
class RenderCameraTest : public CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        Screen::SetSize(1280, 720);
    }
    // One test leaves the screen at 800 by 800. Without this reset that size would leak into
    // whatever runs next in the same process.
    void TearDown() override {
        Screen::SetSize(1280, 720);
        CoreTest::TearDown();
    }
    // The default tag makes the new camera a candidate for Camera::main(); pass another tag to
    // keep it out. Angles are in degrees. The game object holds the camera, so the returned
    // pointer is good until that object is destroyed.
    Camera* MakeCamera(const Vector3& pos, const Vector3& euler, const std::string& tag = "MainCamera") {
        GameObject* go = GameObject::Create("Camera");
        go->tag = tag;
        go->transform()->SetPosition(pos);
        go->transform()->SetRotation(Quaternion::Euler(euler));
        return go->AddComponent<Camera>();
    }
};

struct Pose {
    Vector3 position;
    Vector3 euler;
};
// The poses cover identity, yaw, pitch with yaw, and a roll of 30 degrees, which must not move the
// centre ray. The last pitch stops one degree short of vertical.
const Pose kPoses[] = {
    {{0, 0, 0}, {0, 0, 0}},     {{3, 1.7f, -4}, {0, 90, 0}}, {{-2, 5, 7}, {35, -60, 0}},
    {{0, 2, 0}, {-20, 180, 0}}, {{10, 0, 10}, {0, 45, 30}},  {{0, 0, 0}, {89, 0, 0}},
};

} // namespace

TEST_F(RenderCameraTest, RayThroughTheScreenCentrePointsAlongForward) {
    for (const Pose& p : kPoses) {
        Camera* cam = MakeCamera(p.position, p.euler);
        Ray ray = cam->ScreenPointToRay(Vector3(640, 360, 0));
        EXPECT_TRUE(Near(ray.direction, cam->transform()->forward())) << p.euler;
        // It starts on the near plane.
        EXPECT_TRUE(Near(ray.origin, p.position + cam->transform()->forward() * cam->nearClipPlane)) << p.euler;
        Ray vray = cam->ViewportPointToRay(Vector3(0.5f, 0.5f, 0));
        EXPECT_TRUE(Near(vray.direction, cam->transform()->forward())) << p.euler;
        // Destroyed at once rather than at the end of a frame, so each pose is tested with no
        // camera left over from the one before.
        Object::DestroyImmediate(cam->gameObject());
    }
}

TEST_F(RenderCameraTest, APointStraightAheadIsAtTheViewportCentre) {
    for (const Pose& p : kPoses) {
        Camera* cam = MakeCamera(p.position, p.euler);
        Vector3 ahead = p.position + cam->transform()->forward() * 12.5f;
        // The z of a viewport or screen point is the distance along forward in world units, not a
        // 0 to 1 depth, so a point 12.5 ahead comes back with z 12.5.
        EXPECT_TRUE(Near(cam->WorldToViewportPoint(ahead), Vector3(0.5f, 0.5f, 12.5f))) << p.euler;
        // Pixel values are up to 1280 times larger than viewport ones and rounding errors grow
        // with them, hence the wider tolerance.
        EXPECT_TRUE(Near(cam->WorldToScreenPoint(ahead), Vector3(640, 360, 12.5f), 1e-2f)) << p.euler;
        Object::DestroyImmediate(cam->gameObject());
    }
}

TEST_F(RenderCameraTest, RightAndUpOfTheCameraAreRightAndUpOnScreen) {
    Camera* cam = MakeCamera({0, 0, 0}, {0, 0, 0});
    Vector3 right = cam->WorldToViewportPoint(Vector3(1, 0, 10));
    Vector3 up = cam->WorldToViewportPoint(Vector3(0, 1, 10));
    EXPECT_GT(right.x, 0.5f);
    EXPECT_NEAR(right.y, 0.5f, 1e-5f);
    // Viewport y grows upward, so a point above the axis lands above 0.5.
    EXPECT_GT(up.y, 0.5f);
    EXPECT_NEAR(up.x, 0.5f, 1e-5f);
    // Behind the camera z turns negative.
    EXPECT_LT(cam->WorldToViewportPoint(Vector3(0, 0, -3)).z, 0);
}

TEST_F(RenderCameraTest, TheViewportEdgesLieAtHalfTheFieldOfView) {
    Camera* cam = MakeCamera({0, 0, 0}, {0, 0, 0});
    cam->fieldOfView = 60;
    const float d = 10;
    // The field of view is the full vertical angle, so half of 60 is used: tan 30 * 10 is about
    // 5.77 up, and times 16/9 about 10.26 sideways.
    const float halfH = std::tan(30 * Mathf::Deg2Rad) * d;
    const float halfW = halfH * 1280.0f / 720.0f;
    EXPECT_TRUE(Near(cam->WorldToViewportPoint(Vector3(0, halfH, d)), Vector3(0.5f, 1, d)));
    EXPECT_TRUE(Near(cam->WorldToViewportPoint(Vector3(-halfW, 0, d)), Vector3(0, 0.5f, d)));
    // Viewport (1, 0) is the bottom right corner, which is why the world y is negative.
    EXPECT_TRUE(Near(cam->ViewportToWorldPoint(Vector3(1, 0, d)), Vector3(halfW, -halfH, d)));
    EXPECT_NEAR(cam->aspect(), 1280.0f / 720.0f, 1e-5f);
}

TEST_F(RenderCameraTest, ScreenAndWorldPointsRoundTrip) {
    Camera* cam = MakeCamera({2, 3, -5}, {15, 30, 0});
    // Here z says how far from the camera the world point should lie. The first two entries are
    // opposite corners of the screen.
    const Vector3 screens[] = {{0, 0, 1}, {1280, 720, 50}, {200, 600, 7.5f}, {640, 360, 0.5f}};
    for (const Vector3& s : screens) {
        Vector3 world = cam->ScreenToWorldPoint(s);
        EXPECT_TRUE(Near(cam->WorldToScreenPoint(world), s, 2e-2f)) << s;
        // And the ray through the point passes through it.
        Ray ray = cam->ScreenPointToRay(s);
        // The ray starts on the near plane, not at the camera, yet both lie on one line with the
        // point. This holds for points beyond the near plane; a nearer one would give the opposite
        // direction.
        Vector3 toPoint = world - ray.origin;
        EXPECT_TRUE(Near(toPoint.normalized(), ray.direction, 1e-3f)) << s;
    }
}

TEST_F(RenderCameraTest, TheViewportRectScalesTheScreen) {
    Camera* cam = MakeCamera({0, 0, 0}, {0, 0, 0});
    cam->rect = Rect(0.5f, 0, 0.5f, 0.5f);
    // The rect is in fractions of the screen: half of 1280 gives x 640 and width 640, half of 720
    // gives height 360. Its centre is then 640 + 320 = 960 across and 180 up.
    Rect px = cam->pixelRect();
    EXPECT_FLOAT_EQ(px.x, 640);
    EXPECT_FLOAT_EQ(px.width, 640);
    EXPECT_FLOAT_EQ(px.height, 360);
    EXPECT_EQ(cam->pixelWidth(), 640);
    // Straight ahead is the centre of that rect.
    EXPECT_TRUE(Near(cam->WorldToScreenPoint(Vector3(0, 0, 4)), Vector3(960, 180, 4), 1e-2f));
    Screen::SetSize(800, 800);
    // Half of 800 by half of 800 is 400 by 400, so the aspect has to follow the new screen size.
    EXPECT_NEAR(cam->aspect(), 1.0f, 1e-5f);
}

TEST_F(RenderCameraTest, ProjectionMapsNearAndFarToTheClipRange) {
    Camera* cam = MakeCamera({0, 0, 0}, {0, 0, 0});
    cam->nearClipPlane = 0.5f;
    cam->farClipPlane = 200;
    Matrix4x4 p = cam->projectionMatrix();
    // The matrix takes camera space with +z ahead. Reaching exactly -1 and 1 at the two planes
    // includes the divide by w.
    EXPECT_NEAR(p.MultiplyPoint(Vector3(0, 0, 0.5f)).z, -1, 1e-4f);
    EXPECT_NEAR(p.MultiplyPoint(Vector3(0, 0, 200)).z, 1, 1e-3f);
    // worldToCamera puts the camera at the origin looking along +z.
    cam->transform()->SetPosition(Vector3(5, 0, 0));
    cam->transform()->SetRotation(Quaternion::Euler(0, 90, 0));
    // Turned 90 degrees, the camera at x 5 looks along +x, so the world point at x 8 is 3 straight
    // ahead.
    EXPECT_TRUE(Near(cam->worldToCameraMatrix().MultiplyPoint3x4(Vector3(8, 0, 0)), Vector3(0, 0, 3)));
}

TEST_F(RenderCameraTest, MainIsTheFirstEnabledCameraTaggedMainCamera) {
    EXPECT_EQ(Camera::main(), nullptr);
    // Made first but tagged differently, so it heads the camera list and still must not be picked
    // as main.
    Camera* weapon = MakeCamera({0, 0, 0}, {0, 0, 0}, "Untagged");
    Camera* first = MakeCamera({0, 0, 0}, {0, 0, 0});
    Camera* second = MakeCamera({0, 0, 0}, {0, 0, 0});
    EXPECT_EQ(Camera::main(), first);
    EXPECT_EQ(Camera::allCamerasCount(), 3);
    EXPECT_EQ(Camera::allCameras()[0], weapon);
    first->enabled = false;
    EXPECT_EQ(Camera::main(), second);
    EXPECT_EQ(Camera::allCamerasCount(), 2);
    // An inactive object takes its camera out just as clearing enabled does, though the camera's
    // own flag is untouched.
    second->gameObject()->SetActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
    first->enabled = true;
    EXPECT_EQ(Camera::main(), first);
    Object::Destroy(first->gameObject());
    // Destroy takes effect when a frame runs. After it the untagged camera is the one left in the
    // count, as the second is still inactive.
    Frames(1);
    EXPECT_EQ(Camera::main(), nullptr);
    EXPECT_EQ(Camera::allCamerasCount(), 1);
}

TEST_F(RenderCameraTest, LayerFarDistanceIsTheCullDistanceOrTheFarPlane) {
    Camera* cam = MakeCamera({0, 0, 0}, {0, 0, 0});
    cam->farClipPlane = 500;
    cam->layerCullDistances[29] = -20; // what the far-distance helper writes: at or below 0 means the far plane
    cam->layerCullDistances[8] = 40;
    cam->layerCullDistances[9] = 900;
    EXPECT_FLOAT_EQ(cam->LayerFarDistance(0), 500);
    EXPECT_FLOAT_EQ(cam->LayerFarDistance(29), 500);
    EXPECT_FLOAT_EQ(cam->LayerFarDistance(8), 40);
    // A cull distance can shorten the range but not extend it: 900 is capped by the far plane at
    // 500, while 40 on layer 8 stands.
    EXPECT_FLOAT_EQ(cam->LayerFarDistance(9), 500);
    cam->layerCullDistances.resize(4); // a short list leaves the rest at the far plane
    EXPECT_FLOAT_EQ(cam->LayerFarDistance(8), 500);
}
