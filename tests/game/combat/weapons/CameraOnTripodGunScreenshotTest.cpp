// The gunner post of scene "1" drawn offscreen at each phone screen shape, looking ahead, left,
// right, up and down and firing: the bunker gun's receiver sits in the lower middle of the view with
// its barrel running up toward the crosshair, drawn in the gun's dark steel, and the shot's flash
// is at its muzzle, under the crosshair. Set HARROW_SHOT_DIR to keep the pictures.
#include "../../mission/LevelSceneSupport.h"
#include "../../mission/PhoneScreens.h"

#include "engine/input/InputScript.h"
#include "engine/platform/Screen.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/FrameCapture.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "game/combat/camera/SmoothMouseLook.h"
#include "game/combat/hud/MakeCrossHairRed.h"
#include "game/combat/weapons/PlayerWeapons.h"
#include "game/combat/weapons/CameraOnTripodGun.h"
#include "game/combat/weapons/WeaponBehavior.h"

#include <algorithm>
#include <cstdlib>
#include <string>

namespace {

using CameraOnTripodGunScreenshotTest = PhoneScreenFixture;

// The darkest of the pixels in a small square around a point of the screen.
float DarkestAround(const Texture2D& frame, const Vector3& screen) {
    float darkest = 1;
    for (int dy = -3; dy <= 3; ++dy)
        for (int dx = -3; dx <= 3; ++dx) {
            const int x = std::clamp(static_cast<int>(screen.x) + dx, 0, frame.width() - 1);
            const int y = std::clamp(static_cast<int>(screen.y) + dy, 0, frame.height() - 1);
            const Color c = frame.GetPixel(x, y);
            darkest = std::min(darkest, (c.r + c.g + c.b) / 3);
        }
    return darkest;
}

TEST_F(CameraOnTripodGunScreenshotTest, TheBunkerGunSitsLowInTheViewWithItsBarrelToTheCrosshairAtEveryShape) {
    struct View {
        const char* name;
        float yaw, pitch;
    };
    for (const PhoneScreen& s : kPhoneScreens) {
        SCOPED_TRACE(s.name);
        std::string error;
        if (!OpenPhoneWindow(s, error)) HARROW_NO_GL(error);
        ASSERT_TRUE(LoadLevel(3));
        ASSERT_TRUE(TapToStart());
        for (MakeCrossHairRed* aim : Object::FindObjectsOfType<MakeCrossHairRed>(true)) aim->IsAutoShootAllowed = false;
        Frames(60);
        auto* gun = Object::FindObjectOfType<CameraOnTripodGun>();
        auto* look = Object::FindObjectOfType<SmoothMouseLook>();
        ASSERT_TRUE(gun && look && Camera::main());
        ASSERT_TRUE(gun->mounted);
        const float heading = look->rotationX;
        const char* dir = std::getenv("HARROW_SHOT_DIR");
        const std::string size = std::to_string(s.width) + "x" + std::to_string(s.height);

        for (View v : {View{"ahead", 0, 0}, View{"left", -45, 0}, View{"right", 45, 0}, View{"up", 0, 25},
                       View{"down", 0, -18}}) {
            SCOPED_TRACE(v.name);
            look->ResetView(heading + v.yaw, v.pitch);
            look->transform()->SetRotation(Quaternion::Euler(-v.pitch, heading + v.yaw, 0));
            Frames(20);
            Texture2D frame;
            ASSERT_TRUE(FrameCapture::ReadPixels(frame));
            ASSERT_EQ(frame.width(), s.width);
            if (dir) FrameCapture::SaveScreenshot(std::string(dir) + "/gunner_" + v.name + "_" + size + ".png", error);

            const Camera* cam = Camera::main();
            const Vector3 body = gun->weapon->TransformPoint(Vector3(0, 0.05f, 0.05f));
            const Vector3 receiver = cam->WorldToViewportPoint(body);
            const Vector3 muzzle = cam->WorldToViewportPoint(gun->weapon->TransformPoint(Vector3(0, 0.055f, 0.93f)));
            EXPECT_NEAR(receiver.x, 0.5f, 0.02f);
            EXPECT_GT(receiver.y, 0.1f) << "the receiver is below the view";
            EXPECT_LT(receiver.y, 0.35f) << "the receiver stands in the middle of the view";
            EXPECT_GT(muzzle.y, receiver.y) << "the barrel runs up toward the crosshair";
            EXPECT_LT(muzzle.y, 0.5f);
            EXPECT_LT(DarkestAround(frame, cam->WorldToScreenPoint(body)), 0.2f)
                << "the gun is not drawn where it stands";
        }

        // Firing ahead: in the frame of a shot the flash shows at the muzzle.
        look->ResetView(heading, 0);
        look->transform()->SetRotation(Quaternion::Euler(0, heading, 0));
        InputScript fire;
        fire.Button(Time::frameCount() + 1, "Fire", true);
        InputScript::Play(fire);
        bool flashed = false;
        for (int i = 0; i < 90 && !flashed; ++i) {
            Frames(1);
            flashed = gun->flash && gun->flash->enabled && i > 20;
        }
        ASSERT_TRUE(flashed);
        if (dir) {
            Texture2D frame;
            ASSERT_TRUE(FrameCapture::ReadPixels(frame));
            FrameCapture::SaveScreenshot(std::string(dir) + "/gunner_firing_" + size + ".png", error);
        }
        const Vector3 at = Camera::main()->WorldToViewportPoint(gun->flash->transform()->position());
        EXPECT_GT(at.z, 0);
        EXPECT_NEAR(at.x, 0.5f, 0.03f);
        EXPECT_GT(at.y, 0.3f);
        EXPECT_LT(at.y, 0.5f);
        InputScript::Stop();
        Window::Close();
    }
}

} // namespace
