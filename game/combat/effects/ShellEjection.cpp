// Shell flight: rides with the weapon for a moment, flies off, clinks once, back to the pool.
#include "game/combat/effects/ShellEjection.h"

#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "game/combat/camera/CameraControl.h"
#include "game/combat/effects/OrvObjectPool.h"
#include "game/combat/effects/PlayAudioAtPos.h"
#include "game/combat/player/FPSPlayer.h"
#include "game/combat/player/FPSRigidBodyWalker.h"
#include "game/combat/weapons/PlayerWeapons.h"
#include "game/combat/weapons/WeaponBehavior.h"

// Moves a spent shell through one use, which InitializeShell starts by resetting the flags, the
// removal time and the spin. CheckParent then runs once a frame until it detaches the shell from
// the weapon, while Update waits for the removal time and hands the object back. Both flags and
// shellRemovalTime survive from the previous use, so InitializeShell has to run on each reuse.
void ShellEjection::Reflect(ClassBuilder<ShellEjection>& c) {
    c.Field("shellSounds", &ShellEjection::shellSounds);
    c.Field("shellDuration", &ShellEjection::shellDuration);
    c.Field("shellPoolIndex", &ShellEjection::shellPoolIndex);
    c.Field("RBPoolIndex", &ShellEjection::RBPoolIndex);
    c.Op("InitializeShell", &ShellEjection::InitializeShell);
    c.Op("CheckParent", &ShellEjection::CheckParent);
}

void ShellEjection::Awake() {
    myTransform = transform();
    if (!RigidbodyComponent) RigidbodyComponent = GetComponent<Rigidbody>();
}

void ShellEjection::InitializeShell() {
    if (Camera* cam = Camera::main()) {
        FPSMainTransform = cam->transform();
        if (auto* control = cam->GetComponent<CameraControl>()) {
            if (control->playerObj) {
                playerObj = control->playerObj;
                if (!FPSPlayerComponent) FPSPlayerComponent = control->playerObj->GetComponent<FPSPlayer>();
                FPSWalkerComponent = control->playerObj->GetComponent<FPSRigidBodyWalker>();
                if (!PlayerRigidbodyComponent) PlayerRigidbodyComponent = control->playerObj->GetComponent<Rigidbody>();
            }
            if (control->PlayerWeaponsComponent) PlayerWeaponsComponent = control->PlayerWeaponsComponent;
        }
    }
    // Fallback for when the camera gave no weapons object: search upwards from the weapon that
    // ejected the shell.
    if (!PlayerWeaponsComponent && WeaponBehaviorComponent)
        PlayerWeaponsComponent = WeaponBehaviorComponent->GetComponentInParent<PlayerWeapons>();
    // Both flags must be set before CheckParent starts, because its loop ends at once when
    // parentState is false.
    parentState = true;
    soundState = true;
    // Fresh copies from the weapon also undo the sign flip that the last use may have left in
    // shellRotateUp.
    if (WeaponBehaviorComponent) {
        shellRotateUp = WeaponBehaviorComponent->shellRotateUp;
        shellRotateSide = WeaponBehaviorComponent->shellRotateSide;
        shellDuration = WeaponBehaviorComponent->shellDuration;
    }
    startTime = Time::time();
    // Whole seconds on the game clock: started at 12.5 with a duration of 5, the shell is removed
    // after 17.5.
    shellRemovalTime = startTime + static_cast<float>(shellDuration);
    if (Rigidbody* body = RigidbodyComponent.get()) {
        // A reused body may still be spinning, so its spin is cleared first, and the speed cap is
        // raised before the impulses so that it doesn't clip them.
        body->setAngularVelocity(Vector3::zero());
        body->maxAngularVelocity = 1000;
        // Half of the shells tumble the other way. A shellRotateUp of 10 gives an impulse between
        // 2.5 and 9 in either direction.
        if (Random::value() < 0.5f) shellRotateUp = -shellRotateUp;
        body->AddRelativeTorque(Vector3::up() * (shellRotateSide * Random::Range(0.10f, 0.12f)), ForceMode::Impulse);
        body->AddRelativeTorque(Vector3::right() * (shellRotateUp * Random::Range(0.25f, 0.9f)), ForceMode::Impulse);
    }
    // A wait left from an earlier use would share parentState with the new one, so it is stopped
    // first.
    StopCoroutine("CheckParent");
    StartCoroutine(CheckParent(), "CheckParent");
}

Routine ShellEjection::CheckParent() {
    while (parentState) {
        const float t = Time::time() - startTime;
        const bool bt = FPSPlayerComponent && FPSPlayerComponent->bulletTimeActive;
        PlayerWeapons* weapons = PlayerWeaponsComponent.get();
        FPSRigidBodyWalker* walker = FPSWalkerComponent.get();
        PlayerWeapons* inv = weapons;
        const float parentTime = inv ? inv->shellParentTime : 0.5f;
        const float btParentTime = inv ? inv->shellBtParentTime : 0.2f;
        const float dzParentTime = inv ? inv->shellDzParentTime : 0.1f;
        // Bullet time has its own limit. With the defaults of 0.5 and 0.2, a shell aged 0.3 stays
        // attached at normal speed but is released in bullet time.
        const bool timeUp = (t > parentTime && !bt) || (t > btParentTime && bt);
        Rigidbody* body = RigidbodyComponent.get();
        Vector3 playerVelocity = PlayerRigidbodyComponent ? PlayerRigidbodyComponent->velocity() : Vector3::zero();
        // While the player is parented to something, only the time limit releases the shell, and
        // it takes over the player's full velocity, vertical part included.
        if (walker && walker->playerParented) {
            if (timeUp) {
                transform()->SetParent(nullptr, true);
                if (body) body->AddForce(playerVelocity, ForceMode::VelocityChange);
                parentState = false;
            }
        } else {
            // Otherwise aiming, switching weapons, sprinting or moving while prone can release the
            // shell before its time is up.
            const bool release = timeUp || (t > dzParentTime && dzAiming) || (weapons && weapons->switching) ||
                                 (walker && walker->sprintActive && !walker->cancelSprint) ||
                                 (walker && walker->prone && walker->moving);
            if (release) {
                transform()->SetParent(nullptr, true);
                // Only the horizontal part is passed on: a player velocity of (3, -1, 4) adds (3,
                // 0, 4), whatever the shell's mass.
                if (body && walker && !walker->sprintActive && !walker->canRun && walker->moving)
                    body->AddForce(Vector3(playerVelocity.x, 0, playerVelocity.z), ForceMode::VelocityChange);
                parentState = false;
            }
        }
        if (parentState) co_await nullptr;
    }
}

// The first contact uses up the sound even when the list is empty; later bounces stay silent until
// InitializeShell sets soundState again.
void ShellEjection::OnCollisionEnter(const Collision&) {
    if (!soundState) return;
    soundState = false;
    if (shellSounds.empty()) return;
    const auto& clip = shellSounds[static_cast<size_t>(Random::Range(0, static_cast<int>(shellSounds.size())))];
    PlayAudioAtPos::PlayClipAt(clip, transform()->position(), 0.75f, 1, 1, 1, 500);
}

// Switching the object off comes last and doesn't depend on the pool, so an expired shell
// disappears even when no pool exists.
void ShellEjection::Update() {
    if (Time::time() <= shellRemovalTime) return;
    if (OrvObjectPool* pool = OrvObjectPool::instance.get()) pool->RecyclePooledObj(RBPoolIndex, gameObject());
    gameObject()->SetActive(false);
}
