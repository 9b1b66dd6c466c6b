// The sniper scope drawn at the sniper post of scene "1", offscreen at each phone screen shape: the
// world fills the lens out to its ring, black surrounds it to the screen's edges, and no HUD piece
// shows in the lens (the hint that was up goes while the scope is up and comes back after).
#include "../LevelSceneSupport.h"
#include "../PhoneScreens.h"
#include "UiLayoutSupport.h"

#include "engine/input/InputScript.h"
#include "engine/platform/Screen.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/FrameCapture.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <set>
#include <string>

namespace {

class ScopeLensScreenshotTest : public PhoneScreenFixture {
protected:
    static GameObject* OnCanvas(const std::string& path) {
        GameObject* canvas = GameObject::Find("GamePlayCanvas");
        Transform* t = canvas ? canvas->transform()->Find(path) : nullptr;
        return t ? t->gameObject() : nullptr;
    }
};

bool Dark(const Color& c) { return c.r < 0.06f && c.g < 0.06f && c.b < 0.06f; }

TEST_F(ScopeLensScreenshotTest, WorldFillsTheLensAndBlackSurroundsItAtEveryShape) {
    for (const PhoneScreen& s : kPhoneScreens) {
        SCOPED_TRACE(s.name);
        std::string error;
        if (!OpenPhoneWindow(s, error)) HARROW_NO_GL(error);
        ASSERT_TRUE(LoadLevel(5, 0, 4));
        ASSERT_TRUE(game_starter::IsSniperOn);
        ASSERT_TRUE(TapToStart());
        Frames(100);
        GameObject* hint = OnCanvas("SniperHint");
        ASSERT_TRUE(hint);
        hint->SetActive(true);
        // The knife tip can be up when the scope first comes up.
        GameObject* knifeTip = OnCanvas("KillWithKnifeTut");
        ASSERT_TRUE(knifeTip);
        knifeTip->SetActive(true);

        InputScript zoom;
        zoom.Button(Time::frameCount() + 1, "Zoom", true);
        InputScript::Play(zoom);
        Frames(90);
        GameObject* scope = OnCanvas("SniperScope");
        ASSERT_TRUE(scope && scope->activeInHierarchy()) << "holding ZOOM brings the scope up";
        EXPECT_FALSE(hint->activeSelf()) << "the hint would lie in the lens";
        EXPECT_FALSE(knifeTip->activeInHierarchy()) << "the knife tip would lie in the lens";

        Texture2D frame;
        ASSERT_TRUE(FrameCapture::ReadPixels(frame));
        ASSERT_EQ(frame.width(), s.width);
        if (const char* dir = std::getenv("HARROW_SHOT_DIR")) // to look at it
            FrameCapture::SaveScreenshot(std::string(dir) + "/scope_" + std::to_string(s.width) + ".png", error);
        const Canvas* canvas = scope->GetComponentInParent<Canvas>();
        ASSERT_TRUE(canvas);
        const float radius = 300 * canvas->scaleFactor(); // the lens is 600 canvas units across
        const float cx = s.width / 2.0f, cy = s.height / 2.0f;

        // Inside the lens: the world, in many colours, with only the reticle's fine lines dark.
        int inside = 0, dark = 0;
        std::set<int> colours;
        for (int y = 0; y < s.height; y += 2)
            for (int x = 0; x < s.width; x += 2) {
                if (std::hypot(x - cx, y - cy) > 0.85f * radius) continue;
                const Color p = frame.GetPixel(x, y);
                ++inside;
                dark += Dark(p);
                colours.insert(int(p.r * 15) << 8 | int(p.g * 15) << 4 | int(p.b * 15));
            }
        ASSERT_GT(inside, 1000);
        EXPECT_LT(dark, inside / 20) << "the lens is dark where the world should be";
        EXPECT_GT(colours.size(), 40u) << "the lens shows a flat colour, not the world";

        // Nothing of the HUD but the scope's own parts and full-screen tints reaches into the clear
        // glass (the inner 92% of the lens; its rim is dark).
        for (const uilayout::Element& e : uilayout::Visible(s.width, s.height)) {
            if (uilayout::Inside(e.graphic->gameObject(), scope) || uilayout::Covers(e.box, s.width, s.height))
                continue;
            const float nx = std::clamp(cx, e.box.xMin(), e.box.xMax());
            const float ny = std::clamp(cy, e.box.yMin(), e.box.yMax());
            EXPECT_GT(std::hypot(nx - cx, ny - cy), 0.92f * radius) << e.path << " shows in the lens";
        }

        // Beside and above the ring: black, out to the screen's edges.
        int beside = 0, black = 0;
        for (int y = static_cast<int>(cy - radius / 2); y < cy + radius / 2; y += 2)
            for (float x : {cx - radius - 20, cx + radius + 20, 4.0f})
                beside += 1, black += Dark(frame.GetPixel(static_cast<int>(x), y));
        for (int x = static_cast<int>(cx - radius / 3); x < cx + radius / 3; x += 2)
            beside += 1, black += Dark(frame.GetPixel(x, std::min(s.height - 2, static_cast<int>(cy + radius + 10))));
        EXPECT_GT(black, beside * 9 / 10) << "the world shows outside the ring";

        // The rifle in the player's hands is the weapon camera's alone, and the scope hides that
        // camera: no part of it is drawn by the main camera, whose view fills the lens (a barrel
        // left on the world's layer once lay dark across the lens's lower right).
        GameObject* models = GameObject::Find("Player/CameraRig/Main Camera/Weapons/WeaponPivot/WeaponModels");
        ASSERT_TRUE(models && Camera::main());
        for (MeshRenderer* part : models->GetComponentsInChildren<MeshRenderer>(true))
            EXPECT_FALSE((Camera::main()->cullingMask >> part->gameObject()->layer) & 1)
                << part->gameObject()->name << " of the player's weapons is drawn in the lens";

        InputScript::Stop();
        Frames(60);
        EXPECT_FALSE(scope->activeInHierarchy());
        EXPECT_TRUE(hint->activeSelf()) << "the hint comes back with the scope gone";
        Window::Close();
    }
}

} // namespace
