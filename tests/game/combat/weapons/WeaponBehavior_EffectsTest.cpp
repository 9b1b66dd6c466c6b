// The weapon's per-shot effect routines: muzzle flash with light and smoke, barrel smoke, tracers
// and shell ejection.
#include "PlayerWeaponsRig.h"

#include "engine/physics/Rigidbody.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "game/combat/effects/OrvObjectPool.h"
#include "game/combat/effects/ShellEjection.h"
#include "game/combat/effects/WeaponEffects.h"

using invtest::FramesFor;
using invtest::InventoryRig;

namespace {

// The tests start the weapon's effect routines directly instead of firing, on a weapon whose links
// are set by hand. They then read the light, renderers, particle counts and the pooled shell, at
// once for what a routine does before its first wait and after some frames for the rest.
class WeaponBehavior_EffectsTest : public InventoryRig {
protected:
    WeaponBehavior* gun = nullptr;
    Light* light = nullptr;
    ParticleSystem* smoke = nullptr;
    ParticleSystem* barrel = nullptr;
    OrvObjectPool* pool = nullptr;
    WeaponEffects* effects = nullptr;

    // Nothing plays on its own, so the particles counted are those the weapon asked for. The rate
    // doubles as the size of one puff: a rate of 3 gives the 3 particles the flash test expects.
    // The lifetime of 5 seconds outlasts the smoke tests, so a count does not fall while they
    // watch it.
    static ParticleSystem* Emitter(const std::string& name, float rate) {
        auto* ps = GameObject::Create(name)->AddComponent<ParticleSystem>();
        ps->main.playOnAwake = false;
        ps->main.simulationSpace = ParticleSystemSimulationSpace::World;
        ps->main.startLifetime = 5;
        ps->emission.rateOverTime = rate;
        return ps;
    }

    void SetUp() override {
        InventoryRig::SetUp();
        Build(11, {1, 2, 3});
        // The shell template and the pool.
        GameObject* shellTemplate = GameObject::Create("Shell");
        // Switched off before its components are added, so the template itself never acts as a
        // flying shell.
        shellTemplate->SetActive(false);
        shellTemplate->AddComponent<Rigidbody>()->useGravity = false;
        shellTemplate->AddComponent<ShellEjection>();
        pool = GameObject::Create("ObjectPool")->AddComponent<OrvObjectPool>();
        // Entry 0 stays empty and the shell sits at index 1, the number the shell tests put in
        // shellRBPoolIndex.
        pool->objRegistry.resize(2);
        pool->objRegistry[1].obj = shellTemplate;
        pool->objRegistry[1].poolSize = 2;

        weapons->SwitchWeaponAccordingToModule(2);
        effects = holder->AddComponent<WeaponEffects>();
        effects->playerTracerParticles = Emitter("PlayerTracers", 1);
        effects->bubbleParticles = Emitter("Bubbles", 4);
        gun = Weapon(2);
        gun->WeaponEffectsComponent = effects;
        gun->mainCamTransform = control->transform();
        gun->CameraControlComponent = control;
        gun->FPSPlayerComponent = health;
        gun->FPSWalkerComponent = walker;
        gun->IronsightsComponent = sights;
        gun->InputComponent = input;
        gun->PlayerWeaponsComponent = weapons;
        // Looking straight along z lets the expected positions be written as plain sums of
        // offsets.
        gun->weaponLookDirection = Vector3(0, 0, 1);

        GameObject* flash = GameObject::Create("Flash");
        flash->transform()->SetParent(slots[2]->transform(), false);
        gun->muzzleFlash = flash->transform();
        auto* flashRenderer = flash->AddComponent<MeshRenderer>();
        flashRenderer->SetSharedMaterial(std::make_shared<Material>("Particles/Additive"));
        // The renderer and the light below start switched off, so finding them on later is the
        // routine's doing.
        flashRenderer->enabled = false;
        gun->muzzleRendererComponent = flashRenderer;
        GameObject* lamp = GameObject::Create("FlashLight");
        light = lamp->AddComponent<Light>();
        light->enabled = false;
        light->intensity = 0;
        gun->muzzleLightObj = lamp;
        gun->muzzleLightComponent = light;
        smoke = Emitter("MuzzleSmoke", 3);
        gun->muzzleSmokeParticles = smoke;
        auto* smokeRenderer = GameObject::Create("SmokeLook")->AddComponent<MeshRenderer>();
        smokeRenderer->SetSharedMaterial(std::make_shared<Material>("Particles/Alpha"));
        gun->muzzleSmokeComponent = smokeRenderer;
        barrel = Emitter("BarrelSmoke", 2);
        gun->barrelSmokeParticles = barrel;
        gun->barrelSmokeShots = 3;
        // Added to the z of muzzleSmokeOffset, this puts the smoke 0.15 + 0.2 = 0.35 ahead of the
        // camera. Tracer origins use the same forward distance.
        gun->smokeForward = 0.15f;
        gun->muzzleSmokeOffset = Vector3(0.1f, -0.05f, 0.2f);

        weapons->waterMuzzleFlashColor = Color(0.2f, 0.4f, 0.6f, 1);
        Begin();
        Frames(1);
        // Stops here if the switch did not end on slot 2, the weapon wired up above.
        ASSERT_EQ(weapons->currentWeapon, 2);
    }

    // The routine runs up to its first wait inside this call, which is why tests can check results
    // right after it without stepping a frame.
    void Shoot(Routine r) { gun->StartCoroutine(std::move(r)); }
};

TEST_F(WeaponBehavior_EffectsTest, AboveWaterTheFlashLightsUpAndSmokes) {
    Shoot(gun->MuzzFlash());
    EXPECT_TRUE(light->enabled);
    EXPECT_FLOAT_EQ(light->intensity, 8);
    EXPECT_EQ(smoke->particleCount(), 3);
    const Color tint = gun->muzzleSmokeComponent->material()->GetColor("_TintColor");
    EXPECT_FLOAT_EQ(tint.a, 0.25f);
    EXPECT_TRUE(gun->muzzleRendererComponent->enabled);
    const Color flash = gun->muzzleRendererComponent->material()->GetColor("_TintColor");
    // The flash alpha varies from shot to shot, so a range is checked rather than one value.
    EXPECT_GE(flash.a, 0.4f);
    EXPECT_LE(flash.a, 0.5f);
    const Vector3 expected = control->transform()->position() + Vector3(0.1f, -0.05f, 0.15f + 0.2f);
    EXPECT_NEAR((smoke->transform()->position() - expected).magnitude(), 0, 1e-4f);
}

TEST_F(WeaponBehavior_EffectsTest, UnderWaterTheFlashTakesTheWaterColourWithoutLightOrSmoke) {
    // holdingBreath is what marks the player as under water for these routines. The flash itself
    // still shows, in the colour given to the inventory in SetUp.
    walker->holdingBreath = true;
    Shoot(gun->MuzzFlash());
    EXPECT_FALSE(light->enabled);
    EXPECT_EQ(smoke->particleCount(), 0);
    EXPECT_FLOAT_EQ(gun->muzzleFlashColor.r, 0.2f);
    EXPECT_FLOAT_EQ(gun->muzzleFlashColor.g, 0.4f);
    EXPECT_FLOAT_EQ(gun->muzzleFlashColor.b, 0.6f);
    EXPECT_TRUE(gun->muzzleRendererComponent->enabled);
}

TEST_F(WeaponBehavior_EffectsTest, UnderWaterTheTracerIsABubbleTrailBehindTheOrigin) {
    walker->holdingBreath = true;
    gun->tracerSwimDist = 1;
    Shoot(gun->EmitTracers(Vector3::zero()));
    EXPECT_EQ(effects->bubbleParticles->particleCount(), 4);
    EXPECT_EQ(effects->playerTracerParticles->particleCount(), 0);
    // Only the side is checked: the bubbles start behind the tracer's origin, whereas the tracer
    // above water starts ahead of it.
    EXPECT_LT(effects->bubbleParticles->transform()->position().z, gun->tracerOrigin.z);
}

TEST_F(WeaponBehavior_EffectsTest, TracerStartsFromTheOffsetOriginAhead) {
    gun->tracerOffset = Vector3(0.1f, -0.1f, 0.5f);
    gun->tracerDist = 2;
    Shoot(gun->EmitTracers(Vector3::zero()));
    const Vector3 origin = control->transform()->position() + Vector3(0.1f, -0.1f, 0.15f + 0.5f);
    EXPECT_NEAR((gun->tracerOrigin - origin).magnitude(), 0, 1e-4f);
    // The particles start tracerDist beyond the origin: 0.15 + 0.5 = 0.65 ahead for the origin,
    // 2.65 for the tracer.
    EXPECT_NEAR((effects->playerTracerParticles->transform()->position() - (origin + Vector3(0, 0, 2))).magnitude(), 0,
                1e-4f);
    // Zooming drops the sideways part of the offset, so the x of 0.1 no longer counts.
    health->zoomed = true;
    Shoot(gun->EmitTracers(Vector3::zero()));
    EXPECT_NEAR(gun->tracerOrigin.x, control->transform()->position().x, 1e-4f) << "zoomed: no sideways offset";
}

TEST_F(WeaponBehavior_EffectsTest, BarrelSmokeFollowsEnoughShotsInARowOnce) {
    gun->bulletsJustFired = 2;
    Shoot(gun->MuzzFlash());
    EXPECT_FALSE(gun->barrelSmokeActive) << "two shots are not enough";
    // Reaches barrelSmokeShots, which SetUp put at 3; the shot before stayed one short of it.
    gun->bulletsJustFired = 3;
    gun->barrelSmokeDuration = 0.35f;
    Shoot(gun->MuzzFlash());
    EXPECT_TRUE(gun->barrelSmokeActive);
    // The samples at 0.4, 0.6 and 1.0 seconds fall before the wait is over, while the barrel
    // smokes, and after it has stopped.
    Frames(FramesFor(0.4));
    EXPECT_EQ(barrel->particleCount(), 0) << "the smoke waits 0.45 s";
    Frames(FramesFor(0.2));
    EXPECT_GT(barrel->particleCount(), 0);
    Frames(FramesFor(0.4));
    EXPECT_FALSE(gun->barrelSmokeActive);
    // Particles outlive the rest of the test, so an unchanged count over ten frames means that no
    // more were emitted.
    const int emitted = barrel->particleCount();
    Frames(10);
    EXPECT_EQ(barrel->particleCount(), emitted);
}

TEST_F(WeaponBehavior_EffectsTest, BarrelSmokeStopsWhenThePlayerSprints) {
    gun->bulletsJustFired = 5;
    // Long enough that the smoke would still be going at the check, so only the sprint can have
    // ended it.
    gun->barrelSmokeDuration = 2;
    Shoot(gun->MuzzFlash());
    Frames(FramesFor(0.6));
    walker->sprintActive = true;
    Frames(2);
    EXPECT_FALSE(gun->barrelSmokeActive);
}

TEST_F(WeaponBehavior_EffectsTest, ShellIsEjectedFromThePoolAndReturnsAfterItsDuration) {
    GameObject* eject = GameObject::Create("ShellEject");
    eject->transform()->SetParent(slots[2]->transform(), false);
    eject->transform()->SetLocalPosition(Vector3(0.05f, 0, 0.1f));
    gun->shellEjectPosition = eject->transform();
    gun->shellRBPoolIndex = 1;
    // The two seconds run from the ejection. At 0.6 seconds the shell is flying free, and at 2.1
    // it is back under the pool, switched off for its next use.
    gun->shellDuration = 2;
    Frames(FramesFor(1)); // a switch under way would release the shell at once
    Shoot(gun->SpawnShell());
    // The pointer is kept so that the same shell can still be examined once it is back in the
    // pool.
    GameObject* shell = gun->shell.get();
    ASSERT_TRUE(shell);
    EXPECT_TRUE(shell->activeSelf());
    EXPECT_EQ(shell->transform()->parent(), slots[2]->transform()) << "rides with the weapon at first";
    auto* flight = shell->GetComponent<ShellEjection>();
    EXPECT_EQ(flight->WeaponBehaviorComponent.get(), gun);
    EXPECT_EQ(flight->RBPoolIndex, 1);
    EXPECT_TRUE(flight->parentState);
    Frames(FramesFor(0.6));
    EXPECT_FALSE(flight->parentState) << "released after the inventory's 0.5 s";
    EXPECT_EQ(shell->transform()->parent(), nullptr);
    Frames(FramesFor(1.5));
    EXPECT_FALSE(shell->activeSelf());
    EXPECT_EQ(shell->transform()->parent(), pool->transform());
}

TEST_F(WeaponBehavior_EffectsTest, TheRocketLauncherEjectsNoShell) {
    gun->shellEjectPosition = slots[2]->transform();
    gun->shellRBPoolIndex = 1;
    // The eject position and pool index are both set, so this flag alone is what keeps the shell
    // from appearing.
    gun->RocketRpg = true;
    Shoot(gun->SpawnShell());
    EXPECT_FALSE(gun->shell);
}

} // namespace
