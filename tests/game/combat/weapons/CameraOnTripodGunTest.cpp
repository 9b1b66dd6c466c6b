// The bunker's machine gun at the gunner post of scene "1" (level 3 starts there): the player swings
// the bunker's own gun, whose legs stay put, sees behind its sights, sees it flash and kick at a
// shot, and never sees his hand-held copy; off the post the gun goes back to rest.
#include "../../mission/LevelSceneSupport.h"

#include "engine/core/Reflection.h"
#include "engine/input/InputScript.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "game/combat/camera/CameraControl.h"
#include "game/combat/camera/SmoothMouseLook.h"
#include "game/combat/hud/MakeCrossHairRed.h"
#include "game/combat/weapons/PlayerWeapons.h"
#include "game/combat/weapons/CameraOnTripodGun.h"
#include "game/combat/weapons/WeaponBehavior.h"

namespace {

class CameraOnTripodGunTest : public LevelSceneFixture {
protected:
    void TearDown() override {
        InputScript::Stop();
        LevelSceneFixture::TearDown();
    }
    // Level 3 places the player at the gunner post with the machine gun.
    void AtThePost() {
        ASSERT_TRUE(LoadLevel(3));
        ASSERT_TRUE(TapToStart());
        // Only the test's FIRE shoots: the crosshair's auto-shoot would fire at the first soldier.
        for (MakeCrossHairRed* aim : Object::FindObjectsOfType<MakeCrossHairRed>(true)) aim->IsAutoShootAllowed = false;
        Frames(60);
        starter = Object::FindObjectOfType<game_starter>();
        gun = Object::FindObjectOfType<CameraOnTripodGun>();
        weapons = Object::FindObjectOfType<PlayerWeapons>();
        look = Object::FindObjectOfType<SmoothMouseLook>();
        ASSERT_TRUE(starter && gun && weapons && look && Camera::main());
        ASSERT_TRUE(starter->IsGunner);
        ASSERT_TRUE(weapons->CurrentWeaponBehaviorComponent);
        held = weapons->CurrentWeaponBehaviorComponent;
        ASSERT_EQ(held->gameObject()->name, "MachineGun");
    }
    // Turns the view as a drag would leave it: yaw and pitch (up) in degrees.
    void Turn(float yaw, float pitch) {
        look->ResetView(yaw, pitch);
        look->transform()->SetRotation(Quaternion::Euler(-pitch, yaw, 0));
        Frames(20);
    }
    static bool Drawn(GameObject* root) {
        for (MeshRenderer* r : root->GetComponentsInChildren<MeshRenderer>(true))
            if (r->enabled && r->gameObject()->activeInHierarchy()) return true;
        return false;
    }
    game_starter* starter = nullptr;
    CameraOnTripodGun* gun = nullptr;
    PlayerWeapons* weapons = nullptr;
    SmoothMouseLook* look = nullptr;
    WeaponBehavior* held = nullptr;
};

TEST_F(CameraOnTripodGunTest, TheBarrelFollowsTheViewWithTheEyeBehindTheSightsAndTheLegsStayPlanted) {
    AtThePost();
    EXPECT_TRUE(gun->gameObject()->activeInHierarchy()) << "the bunker's gun stands at the post";
    EXPECT_TRUE(gun->mounted);
    EXPECT_TRUE(Drawn(gun->gameObject()));
    EXPECT_FALSE(Drawn(held->gameObject())) << "the hand-held machine gun hangs beside the bunker's";

    Transform* leg = gun->transform()->Find("TripodLeg_F");
    ASSERT_TRUE(leg);
    const Vector3 foot = leg->position();
    const float heading = look->rotationX;
    struct View {
        float yaw, pitch;
    };
    for (View v : {View{0, 0}, View{35, 0}, View{-50, 8}, View{20, -15}, View{-10, 30}, View{60, -5}}) {
        SCOPED_TRACE(testing::Message() << "yaw " << v.yaw << ", pitch " << v.pitch);
        Turn(heading + v.yaw, v.pitch);
        const Transform* cam = Camera::main()->transform();
        EXPECT_LT(Vector3::Angle(gun->cradle->forward(), cam->forward()), 1.0f) << "the barrel points where he looks";
        EXPECT_LT(Vector3::Distance(cam->position(), gun->cradle->TransformPoint(gun->eyeOffset)), 0.02f)
            << "the eye stays behind the sights";
        EXPECT_LT(Vector3::Distance(leg->position(), foot), 1e-4f) << "the tripod's legs swung with the view";
    }
    // Past the traverse the gun stops at its limit; the view may go on turning.
    Turn(heading + 150, 0);
    EXPECT_NEAR(Mathf::DeltaAngle(0, gun->head->localEulerAngles().y), gun->traverseLimit, 0.5f);
}

TEST_F(CameraOnTripodGunTest, AShotFlashesTheMuzzleAndKicksTheGunWhichSettlesAfter) {
    AtThePost();
    ASSERT_TRUE(gun->flash && gun->weapon);
    const Vector3 rest = gun->weapon->localPosition();
    EXPECT_FALSE(gun->flash->enabled);

    InputScript fire;
    fire.Button(Time::frameCount() + 1, "Fire", true);
    InputScript::Play(fire);
    const float before = held->shootStartTime;
    bool shot = false;
    for (int i = 0; i < 60 && !shot; ++i) {
        Frames(1);
        shot = held->shootStartTime > before;
    }
    ASSERT_TRUE(shot) << "holding FIRE at the post fires the machine gun";
    EXPECT_TRUE(gun->flash->enabled) << "the bunker gun's muzzle flashes in the frame of the shot";
    EXPECT_GT(gun->kick, 0.5f);
    EXPECT_LT(gun->weapon->localPosition().z, rest.z - 0.01f) << "the gun jumps back";
    EXPECT_FALSE(held->muzzleFlash && held->muzzleFlash->gameObject()->activeInHierarchy())
        << "the hand-held gun's flash hangs in the air beside the bunker's";
    EXPECT_LT(Vector3::Distance(held->tracerOrigin, gun->flash->transform()->position()), 0.1f)
        << "the tracer leaves from where the hand-held gun's muzzle would be";

    InputScript::Stop();
    Frames(30);
    EXPECT_FALSE(gun->flash->enabled);
    EXPECT_FLOAT_EQ(gun->kick, 0);
    EXPECT_LT(Vector3::Distance(gun->weapon->localPosition(), rest), 1e-4f);
}

TEST_F(CameraOnTripodGunTest, OffThePostTheGunGoesBackToRestAndTheHandHeldGunShowsAgain) {
    for (const char* how : {"the module changes to the assault", "he walks back from the gun"}) {
        SCOPED_TRACE(how);
        AtThePost();
        Turn(look->rotationX + 40, 12);
        ASSERT_GT(Quaternion::Angle(gun->head->localRotation(), Quaternion::identity()), 30.0f);
        GameObject* model = held->weaponMesh;
        ASSERT_TRUE(model);
        const Vector3 handHeldTracer = gun->heldTracerOffset();
        if (how[0] == 't') {
            starter->SpawnPlayerForAssault(true);
        } else {
            InputScript walk;
            walk.Button(Time::frameCount() + 1, "Back", true).Button(Time::frameCount() + 90, "Back", false);
            InputScript::Play(walk);
        }
        Frames(120);
        EXPECT_FALSE(gun->mounted);
        EXPECT_LT(Quaternion::Angle(gun->head->localRotation(), Quaternion::identity()), 0.5f);
        EXPECT_LT(Quaternion::Angle(gun->cradle->localRotation(), Quaternion::identity()), 0.5f);
        EXPECT_TRUE(model->activeSelf()) << "the player's own gun is his to see again";
        EXPECT_LT(Vector3::Distance(held->tracerOffset, handHeldTracer), 1e-5f) << "his tracers leave his own gun";
        EXPECT_FALSE(gun->flash->enabled);
        // The view is the walker's again, not held behind the gun.
        auto* view = Object::FindObjectOfType<CameraControl>();
        ASSERT_TRUE(view);
        EXPECT_LT(Vector3::Distance(Camera::main()->transform()->position(), view->camPos), 0.05f);
        InputScript::Stop();
    }
}

// The view must stand behind the sights before anything aims or shoots from the camera in a frame:
// a parallel ray half a metre aside misses a soldier a few metres off.
TEST_F(CameraOnTripodGunTest, TheViewIsPlacedRightAfterTheCameraFollowsTheBodyAndBeforeAnythingAimsFromIt) {
    const auto place = [](const char* name) {
        const ClassInfo* c = ClassRegistry::Find(name);
        EXPECT_TRUE(c) << name;
        return c ? std::make_pair(c->executionOrder, c->name) : std::make_pair(0, std::string());
    };
    const auto self = place("CameraOnTripodGun");
    EXPECT_LT(place("CameraControl"), self);
    for (const char* reader : {"MakeCrossHairRed", "WeaponBehavior", "PlayerWeapons", "SmoothMouseLook", "GunSway"})
        EXPECT_LT(self, place(reader)) << reader << " looks from the camera before it stands behind the sights";
}

} // namespace
