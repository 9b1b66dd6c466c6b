// The aiming, sway and pivot as the gameplay scene "1" sets them up, in a started level.
#include "../../mission/LevelSceneSupport.h"

#include "engine/input/TouchControls.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/render/Camera.h"
#include "engine/ui/UI.h"
#include "game/combat/camera/SmoothMouseLook.h"
#include "game/combat/player/FPSPlayer.h"
#include "game/combat/player/FPSRigidBodyWalker.h"
#include "game/combat/player/InputControl.h"
#include "game/combat/player/Ironsights.h"
#include "game/combat/weapons/GunSway.h"
#include "game/combat/weapons/PlayerWeapons.h"
#include "game/combat/weapons/WeaponBehavior.h"
#include "game/combat/weapons/WeaponPivot.h"
#include "game/mission/director/EnemyWaveSystem.h"
#include "game/mission/match/GameManager.h"
#include "game/mission/start/game_starter.h"

namespace {

// Loads the real level, taps through its start and looks up the sights, the sway and the pivot, so
// the tests check the wiring and rest pose of the scene's own objects. The components are live
// here, which means that other scripts may move the view or write the same fields while frames
// run. A failed assertion in SetUp keeps the test body from running, so the bodies use the three
// pointers without checking them again.
class AimSceneTest : public LevelSceneFixture {
protected:
    Ironsights* sights = nullptr;
    GunSway* sway = nullptr;
    WeaponPivot* pivot = nullptr;
    void SetUp() override {
        LevelSceneFixture::SetUp();
        ASSERT_TRUE(LoadLevel(1));
        ASSERT_TRUE(TapToStart());
        Frames(2);
        sights = Object::FindObjectOfType<Ironsights>();
        sway = Object::FindObjectOfType<GunSway>();
        pivot = Object::FindObjectOfType<WeaponPivot>();
        ASSERT_TRUE(sights);
        ASSERT_TRUE(sway);
        ASSERT_TRUE(pivot);
    }
};

// None of these links is set by the test, so each one must come from the scene data or from the
// components' own start-up.
TEST_F(AimSceneTest, RigPartsFindEachOther) {
    EXPECT_TRUE(sights->FPSPlayerComponent);
    EXPECT_TRUE(sights->FPSWalker);
    EXPECT_TRUE(sights->InputComponent);
    EXPECT_TRUE(sights->PlayerWeaponsComponent);
    EXPECT_TRUE(sights->SmoothMouseLook);
    EXPECT_TRUE(sights->WeaponPivotComponent);
    EXPECT_TRUE(sights->WaveSystem);
    EXPECT_TRUE(sway->IronsightsComponent);
    EXPECT_TRUE(sway->cameraObj);
    EXPECT_TRUE(pivot->GunSwayComponent);
    EXPECT_TRUE(pivot->SmoothMouseLookComponent);
    EXPECT_TRUE(pivot->PivotAnimatorComponent);
    EXPECT_TRUE(pivot->childTransform);
}

TEST_F(AimSceneTest, EquippedWeaponSitsAtItsOffsetAndTheZoomNarrowsTheView) {
    PlayerWeapons* weapons = Object::FindObjectOfType<PlayerWeapons>();
    ASSERT_TRUE(weapons);
    // Ownership is granted before the switch is asked for, so the switch does not depend on what
    // the level hands out at its start. Empty slots are skipped.
    for (auto& slot : weapons->weaponOrder)
        if (slot) slot->GetComponent<WeaponBehavior>()->haveWeapon = true;
    weapons->SwitchWeaponAccordingToModule(1);
    // Hits kick the camera; this is about the rest pose, so the soldiers hold their fire.
    auto* director = Object::FindObjectOfType<EnemyWaveSystem>();
    ASSERT_TRUE(director);
    director->StopAllEnemies();
    // Taken before the long wait, so any drift of the pivot during those frames shows up against
    // its starting pose.
    const Vector3 pivotAt = pivot->transform()->localPosition();
    // 240 frames are four seconds at 60 per second, time for the switch and the easing of view and
    // gun to finish.
    Frames(240);
    // Read after the wait, so the offsets compared below belong to the weapon that is current now
    // and not to one held before the switch.
    WeaponBehavior* weapon = sights->WeaponBehaviorComponent.get();
    ASSERT_TRUE(weapon);
    ASSERT_TRUE(sights->gun);
    ASSERT_TRUE(Camera::main());
    EXPECT_NEAR(Camera::main()->fieldOfView, sights->defaultFov, 0.1f);
    EXPECT_NEAR(sights->gun->localPosition().z, weapon->unzoomZPosition, 0.01f);
    EXPECT_TRUE(coretest::Near(pivot->transform()->localPosition(), pivotAt, 1e-4f))
        << "the pivot's scene pose is its rest";
    EXPECT_TRUE(coretest::Near(sway->transform()->rotation(), sway->cameraObj->transform()->rotation(), 1e-2f))
        << "the weapons object lines up with the view";

    FPSPlayer* player = sights->FPSPlayerComponent.get();
    ASSERT_TRUE(player);
    // The zoom held as the player would; the flag is set too, for a rig whose zoom rule is not in yet.
    TouchControls::SetButton("Zoom", true, TouchControls::Script);
    for (int i = 0; i < 60; ++i) {
        // Written again before every frame, because the live player component can change the flag
        // in its own update.
        player->zoomed = true;
        Frames(1);
    }
    // The scripted button is held in static state, so it is released here and does not stay
    // pressed for a later test.
    TouchControls::ClearSource(TouchControls::Script);
    EXPECT_TRUE(sights->IsDone);
    EXPECT_NEAR(Camera::main()->fieldOfView, weapon->zoomFOV, 1.0f);
}

} // namespace
