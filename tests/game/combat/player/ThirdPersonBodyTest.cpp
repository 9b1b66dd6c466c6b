// The player's body in the third-person view of scene "1": it draws only while the view is in
// third person, stands at the feet of the player's capsule facing the view's heading, and plays
// the soldier's animations for what the walker does (still, walking, sprinting, crouched, prone,
// aiming, firing, reloading). Offscreen, it is there on the screen, a soldier holding a rifle.
#include "../../mission/LevelSceneSupport.h"
#include "OffscreenWindowSupport.h"

#include "engine/anim/Animator.h"
#include "engine/input/InputScript.h"
#include "engine/input/TouchControls.h"
#include "engine/physics/Colliders.h"
#include "engine/platform/Window.h"
#include "engine/render/FrameCapture.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture2D.h"
#include "game/combat/ai/CharacterDamage.h"
#include "game/combat/ai/HitFlinch.h"
#include "game/combat/camera/CameraControl.h"
#include "game/combat/player/FPSPlayer.h"
#include "game/combat/player/FPSRigidBodyWalker.h"
#include "game/combat/player/ThirdPersonBody.h"
#include "game/combat/weapons/PlayerWeapons.h"
#include "game/combat/weapons/WeaponBehavior.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iterator>
#include <string>
#include <utility>

namespace {

// The held buttons that lay the body low, and the states they bring.
const std::pair<const char*, int> kLowPoses[] = {{"Crouch", ThirdPersonBody::Crouch},
                                                 {"Prone", ThirdPersonBody::Prone}};

class ThirdPersonBodyTest : public LevelSceneFixture {
protected:
    void TearDown() override {
        InputScript::Stop();
        TouchControls::ClearSource(TouchControls::Script);
        Window::Close();
        LevelSceneFixture::TearDown();
    }
    void Start() {
        ASSERT_TRUE(LoadLevel(1));
        ASSERT_TRUE(TapToStart());
        Frames(30);
        body = Object::FindObjectOfType<ThirdPersonBody>();
        ASSERT_TRUE(body);
        view = Object::FindObjectOfType<CameraControl>();
        ASSERT_TRUE(view);
        walker = Object::FindObjectOfType<FPSRigidBodyWalker>();
        ASSERT_TRUE(walker);
    }
    void Hold(const char* action, bool down) { TouchControls::SetButton(action, down, TouchControls::Script); }
    void ToggleView() {
        Hold("Toggle Camera", true);
        Frames(2);
        Hold("Toggle Camera", false);
        Frames(60);
    }
    int DrawnParts() const {
        int n = 0;
        for (MeshRenderer* r : body->GetComponentsInChildren<MeshRenderer>(true)) n += r->isActiveAndEnabled();
        return n;
    }
    ThirdPersonBody* body = nullptr;
    CameraControl* view = nullptr;
    FPSRigidBodyWalker* walker = nullptr;
};

TEST_F(ThirdPersonBodyTest, DrawsOnlyInThirdPersonAtTheCapsulesFeetFacingTheView) {
    ASSERT_NO_FATAL_FAILURE(Start());
    EXPECT_FALSE(view->thirdPersonActive);
    EXPECT_EQ(DrawnParts(), 0) << "the first-person view shows the arms and weapon only";
    // Nothing of it stops a shot, the walker or the view's probe; no search for soldiers finds it.
    EXPECT_TRUE(body->GetComponentsInChildren<Collider>(true).empty());
    EXPECT_NE(body->gameObject()->tag, "Flesh");

    ToggleView();
    ASSERT_TRUE(view->thirdPersonActive);
    EXPECT_TRUE(body->Shown());
    EXPECT_GT(DrawnParts(), 20);
    const Vector3 feet = body->transform()->position();
    const Bounds capsule = walker->capsule->bounds();
    EXPECT_NEAR(feet.y, capsule.min().y, 0.01f);
    EXPECT_NEAR(feet.x, capsule.center.x, 0.01f);
    EXPECT_NEAR(feet.z, capsule.center.z, 0.01f);
    // The camera stands behind the body: the body faces the way the view looks.
    const Vector3 toBody = feet - view->transform()->position();
    EXPECT_GT(Vector3::Dot(Vector3(toBody.x, 0, toBody.z).normalized(), body->transform()->forward()), 0.9f);

    ToggleView();
    EXPECT_FALSE(view->thirdPersonActive);
    EXPECT_EQ(DrawnParts(), 0);
}

TEST_F(ThirdPersonBodyTest, PlaysTheStateOfWhatTheWalkerDoes) {
    ASSERT_NO_FATAL_FAILURE(Start());
    ToggleView();
    Animator* animator = body->GetComponent<Animator>();
    ASSERT_TRUE(animator);
    // Crouched and prone while the button is held (the weapon keeps the walker's sprint switched
    // on, which stands a released crouch up again).
    for (auto [action, still] : kLowPoses) {
        SCOPED_TRACE(action);
        Hold(action, true);
        Frames(60);
        EXPECT_EQ(body->CurrentState(), still);
        EXPECT_EQ(animator->GetInteger("AnimState"), still);
        if (still == ThirdPersonBody::Crouch) {
            Hold("Left", true);
            Frames(40);
            EXPECT_EQ(body->CurrentState(), ThirdPersonBody::CrouchWalk);
            Hold("Left", false);
        }
        Hold(action, false);
        Frames(90);
        EXPECT_EQ(body->CurrentState(), ThirdPersonBody::Idle);
    }
    // A shot, then a reload: the magazine change plays until the weapon is loaded again.
    Hold("Fire", true);
    Frames(3);
    Hold("Fire", false);
    Frames(30);
    Hold("Reload", true);
    Frames(2);
    Hold("Reload", false);
    Frames(10);
    EXPECT_EQ(body->CurrentState(), ThirdPersonBody::Reload);
    Frames(180);
    EXPECT_EQ(body->CurrentState(), ThirdPersonBody::Idle);

    struct Case {
        const char* what;
        std::vector<const char*> held;
        int state;
    };
    const Case cases[] = {
        {"standing", {}, ThirdPersonBody::Idle},
        {"stepping aside", {"Left"}, ThirdPersonBody::Walk},
        {"running ahead", {"Forward", "Sprint"}, ThirdPersonBody::Run},
        {"aiming", {"Zoom"}, ThirdPersonBody::Aim},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const char* a : c.held) Hold(a, true);
        Frames(40);
        EXPECT_EQ(body->CurrentState(), c.state);
        EXPECT_EQ(animator->GetInteger("AnimState"), c.state);
        for (const char* a : c.held) Hold(a, false);
        Frames(40);
    }
}

TEST_F(ThirdPersonBodyTest, FlinchesWhenThePlayerIsHurtAndStandsAgainAfter) {
    ASSERT_NO_FATAL_FAILURE(Start());
    ToggleView();
    HitFlinch* flinch = body->GetComponent<HitFlinch>();
    ASSERT_TRUE(flinch);
    Transform* chest = body->transform()->Find("Hips/Spine/Chest");
    Transform* head = body->transform()->Find("Hips/Spine/Chest/Neck/Head");
    ASSERT_TRUE(chest && head);
    Transform* arm = body->transform()->Find("Hips/Spine/Chest/UpperArm_R");
    // Pitch of a joint, negative leaning back (the idle pose sways the head sideways only).
    auto pitch = [](Transform* t) { return Mathf::DeltaAngle(0, t->localEulerAngles().x); };
    const float chestAtRest = pitch(chest);
    const Quaternion armAtRest = arm->localRotation();
    FPSPlayer* player = Object::FindObjectOfType<FPSPlayer>();
    ASSERT_TRUE(player);
    player->ApplyDamage(10);
    Frames(5);
    EXPECT_TRUE(flinch->Flinching());
    EXPECT_LT(pitch(chest), chestAtRest - 8) << "the torso jerks back";
    EXPECT_LT(pitch(head), -12) << "and the head more";
    EXPECT_LT(Quaternion::Angle(arm->localRotation(), armAtRest), 1) << "the arms keep the rifle";
    Frames(40);
    EXPECT_FALSE(flinch->Flinching());
    EXPECT_NEAR(pitch(chest), chestAtRest, 3);
    EXPECT_NEAR(pitch(head), 0, 2);
}

// No weapon of the game is thrown: the rifle is made one for the test. Its release lobs the body's
// left hand over the head and forward, once, instead of the rifle's kick, and the body goes back
// to standing.
TEST_F(ThirdPersonBodyTest, AThrownWeaponsReleaseLobsOverarm) {
    ASSERT_NO_FATAL_FAILURE(Start());
    ToggleView();
    Animator* animator = body->GetComponent<Animator>();
    PlayerWeapons* weapons = Object::FindObjectOfType<PlayerWeapons>();
    ASSERT_TRUE(weapons && weapons->CurrentWeaponBehaviorComponent);
    WeaponBehavior* gun = weapons->CurrentWeaponBehaviorComponent;
    gun->fireOnRelease = true;
    gun->tpWeaponAnimType = 7;
    gun->PlayerModelAnim = animator;
    Transform* hand = body->transform()->Find("Hips/Spine/Chest/UpperArm_L/LowerArm_L/Hand_L");
    ASSERT_TRUE(hand);
    Hold("Fire", true);
    Frames(45);
    EXPECT_NE(animator->GetCurrentStateName(0), "Throw") << "the pull holds";
    Hold("Fire", false);
    // The hand in the body's own frame: up over the head, then out ahead of it, high.
    bool threw = false, overTheHead = false, releasedAhead = false;
    for (int i = 0; i < 60; ++i) {
        Frames(1);
        threw = threw || animator->GetCurrentStateName(0) == "Throw" ||
                animator->GetNextAnimatorStateInfo(0).IsName("Throw");
        EXPECT_NE(animator->GetCurrentStateName(0), "Fire") << "no rifle kick";
        const Vector3 h = body->transform()->InverseTransformPoint(hand->position());
        overTheHead = overTheHead || (h.y > 1.8f && h.z < 0.1f);
        releasedAhead = releasedAhead || (overTheHead && h.y > 1.5f && h.z > 0.45f);
    }
    EXPECT_TRUE(threw);
    EXPECT_TRUE(overTheHead) << "the hand winds up over the head";
    EXPECT_TRUE(releasedAhead) << "and lets go high in front";
    Frames(60);
    EXPECT_EQ(animator->GetCurrentStateName(0), "Idle");

    // Lying prone the release throws without the lob, and none plays when he stands up again.
    Hold("Prone", true);
    Frames(90);
    Hold("Fire", true);
    Frames(45);
    Hold("Fire", false);
    Frames(40);
    Hold("Prone", false);
    for (int i = 0; i < 120; ++i) {
        Frames(1);
        EXPECT_NE(animator->GetCurrentStateName(0), "Throw") << "frame " << i;
        EXPECT_FALSE(animator->GetNextAnimatorStateInfo(0).IsName("Throw")) << "frame " << i;
    }
}

// Crouched and prone the body holds its pose, not flicking between two from one frame to the next:
// crouched on its feet with the rifle before the chest, prone with the rifle out ahead on the ground.
TEST_F(ThirdPersonBodyTest, HoldsItsLowPosesStill) {
    ASSERT_NO_FATAL_FAILURE(Start());
    ToggleView();
    auto at = [&](const char* part) {
        Transform* t = body->transform()->Find(part);
        EXPECT_TRUE(t) << part;
        return t ? body->transform()->InverseTransformPoint(t->position()) : Vector3();
    };
    const char* hand = "Hips/Spine/Chest/UpperArm_R/LowerArm_R/Hand_R";
    const char* feet[] = {"Hips/UpperLeg_L/LowerLeg_L/Foot_L", "Hips/UpperLeg_R/LowerLeg_R/Foot_R"};
    for (auto [action, state] : kLowPoses) {
        SCOPED_TRACE(action);
        Hold(action, true);
        Frames(150);
        ASSERT_EQ(body->CurrentState(), state);
        Vector3 last[3] = {at(hand), at(feet[0]), at(feet[1])};
        for (int i = 0; i < 12; ++i) {
            Frames(1);
            const Vector3 now[3] = {at(hand), at(feet[0]), at(feet[1])};
            for (int k = 0; k < 3; ++k)
                EXPECT_LT(Vector3::Distance(now[k], last[k]), 0.01f) << "part " << k << ", frame " << i;
            for (int k = 1; k < 3; ++k) EXPECT_LT(now[k].y, 0.25f) << "the feet stay down";
            if (state == ThirdPersonBody::Crouch) {
                EXPECT_GT(now[0].y, 0.5f) << "the rifle before the chest";
            } else {
                EXPECT_LT(now[0].y, 0.35f) << "the rifle down on the ground";
                EXPECT_GT(now[0].z, 0.8f) << "ahead of the head";
            }
            std::copy(std::begin(now), std::end(now), std::begin(last));
        }
        Hold(action, false);
        Frames(90);
    }
}

// Offscreen: the body shows in front of the third-person camera (HARROW_SHOT_DIR keeps the frames).
TEST_F(ThirdPersonBodyTest, ShowsOnTheScreenInThirdPerson) {
    constexpr int kWidth = 960, kHeight = 540;
    std::string error;
    if (!gltest::OpenOffscreenWindow(kWidth, kHeight, error)) HARROW_NO_GL(error);
    ASSERT_NO_FATAL_FAILURE(Start());
    auto shot = [&](const std::string& name) {
        Texture2D frame;
        EXPECT_TRUE(FrameCapture::ReadPixels(frame));
        if (const char* dir = std::getenv("HARROW_SHOT_DIR"))
            FrameCapture::SaveScreenshot(std::string(dir) + "/third_person_" + name + ".png", error);
        return frame;
    };
    const Texture2D first = shot("first");
    ToggleView();
    const Texture2D third = shot("idle");
    // The lower middle of the screen, where the body stands, changes from the first-person view.
    int changed = 0, total = 0;
    for (int y = kHeight / 8; y < kHeight / 2; y += 3)
        for (int x = kWidth * 3 / 8; x < kWidth * 5 / 8; x += 3) {
            const Color a = first.GetPixel(x, y), b = third.GetPixel(x, y);
            ++total;
            changed += std::fabs(a.r - b.r) + std::fabs(a.g - b.g) + std::fabs(a.b - b.b) > 0.15f;
        }
    EXPECT_GT(changed, total / 5);
    for (auto [name, action] : {std::pair{"run", "Sprint"}, std::pair{"aim", "Zoom"}}) {
        Hold("Forward", std::string(name) == "run");
        Hold(action, true);
        Frames(30);
        shot(name);
        Hold(action, false);
        Hold("Forward", false);
        Frames(30);
    }
    Hold("Crouch", true);
    Frames(60);
    shot("crouch");
    Hold("Crouch", false);
    Frames(60);
    Hold("Prone", true);
    Frames(90);
    shot("prone");
    Hold("Prone", false);
    Frames(90);
    Object::FindObjectOfType<FPSPlayer>()->ApplyDamage(10);
    Frames(4);
    shot("flinch");
    Frames(60);
    // The rifle made a thrown weapon: the wind-up and the release.
    WeaponBehavior* gun = Object::FindObjectOfType<PlayerWeapons>()->CurrentWeaponBehaviorComponent;
    gun->fireOnRelease = true;
    gun->tpWeaponAnimType = 7;
    gun->PlayerModelAnim = body->GetComponent<Animator>();
    Hold("Fire", true);
    Frames(45);
    Hold("Fire", false);
    Frames(18);
    shot("throw_windup");
    Frames(10);
    shot("throw_release");
    gun->fireOnRelease = false;

    // A soldier in front of the first-person view, side on, hit and flinching.
    ToggleView();
    Transform* eye = view->transform();
    Vector3 ahead = eye->forward();
    ahead.y = 0;
    const Vector3 at = eye->position() + ahead.normalized() * 5 + Vector3(0, -1.6f, 0);
    GameObject* soldier = Object::Instantiate(Templates::Get("EnemySoldier"), at,
                                              Quaternion::LookRotation(Vector3::Cross(Vector3::up(), ahead)));
    Frames(30);
    shot("soldier_still");
    soldier->GetComponent<CharacterDamage>()->ApplyDamage(5, ahead, eye->position(), nullptr, false, false, nullptr, 0);
    Frames(4);
    shot("soldier_flinch");
}

} // namespace
