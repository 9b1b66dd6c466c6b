// The weapon inventory: start-up, switching, equipping, grenades, dropping and the weapon panel.
#include "game/combat/weapons/PlayerWeapons.h"

#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Text.h"
#include "game/combat/camera/CameraControl.h"
#include "game/combat/player/FPSPlayer.h"
#include "game/combat/player/FPSRigidBodyWalker.h"
#include "game/combat/player/InputControl.h"
#include "game/combat/player/Ironsights.h"
#include "game/combat/weapons/FlameThrougher.h"
#include "game/combat/weapons/WeaponBehavior.h"
#include "game/mission/start/game_starter.h"
#include "game/frontend/startup/PrefKeys.h"

#include <algorithm>
#include <string>

// Switches the player between the weapon objects in weaponOrder, one slot active at a time.
// Buttons, the weapon panel, grenades and drops go through StartSelectWeapon, which starts the
// SelectWeapon coroutine; that checks whether the switch is allowed, plays the outgoing pose,
// waits, then activates the new slot and points sights, camera and player at it. Weapon numbers
// are first mapped to slots by SlotOfNumber, while the number keys use slots directly. Update
// derives timed locks such as switching from shared timestamps and reads input under them. Start
// has to find the walker first, since SelectWeapon gives up without it.
void PlayerWeapons::Reflect(ClassBuilder<PlayerWeapons>& c) {
    c.Field("StarterScript", &PlayerWeapons::StarterScript);
    c.Field("CalledFromWeaponNumber", &PlayerWeapons::CalledFromWeaponNumber);
    c.Field("PanelForGetAmmo", &PlayerWeapons::PanelForGetAmmo);
    c.Field("CrossFeedBack", &PlayerWeapons::CrossFeedBack);
    c.Field("firstWeapon", &PlayerWeapons::firstWeapon);
    c.Field("maxWeapons", &PlayerWeapons::maxWeapons);
    c.Field("backupWeapon", &PlayerWeapons::backupWeapon);
    c.Field("weaponOrder", &PlayerWeapons::weaponOrder);
    c.Field("grenadeOrder", &PlayerWeapons::grenadeOrder);
    c.Field("waterMuzzleFlashColor", &PlayerWeapons::waterMuzzleFlashColor);
    c.Field("changesnd", &PlayerWeapons::changesnd);
    c.Field("sunLightObj", &PlayerWeapons::sunLightObj);
    c.Field("shadeColor", &PlayerWeapons::shadeColor);
    c.Field("shellParentTime", &PlayerWeapons::shellParentTime);
    c.Field("shellDzParentTime", &PlayerWeapons::shellDzParentTime);
    c.Field("shellBtParentTime", &PlayerWeapons::shellBtParentTime);
    c.Field("currentWeaponEquiped", &PlayerWeapons::currentWeaponEquiped);
    c.Field("WeaponOrderNumber", &PlayerWeapons::WeaponOrderNumber);
    c.Field("Timer", &PlayerWeapons::Timer);
    c.Field("TextForTimer", &PlayerWeapons::TextForTimer);
    c.Field("WeaponPanel", &PlayerWeapons::WeaponPanel);
    c.Field("WeaponInventory", &PlayerWeapons::WeaponInventory);
    c.Op("NextWeaponClicked", &PlayerWeapons::NextWeaponClicked);
    c.Op("PreviousWeaponClicked", &PlayerWeapons::PreviousWeaponClicked);
    c.Op("WeaponButtonPressed", &PlayerWeapons::WeaponButtonPressed);
    c.Op("SwitchButtonPressed", &PlayerWeapons::SwitchButtonPressed);
    c.Op("OffSwitchPanelPreviousGun", &PlayerWeapons::OffSwitchPanelPreviousGun);
    c.Op("StartOffAnimWeaponSwitch", &PlayerWeapons::StartOffAnimWeaponSwitch);
    c.Op("GiveAllWeaponsAndAmmo", &PlayerWeapons::GiveAllWeaponsAndAmmo);
    c.Op("AdjustValuesFromPref", &PlayerWeapons::AdjustValuesFromPref);
    c.Op("DisplayGrenade", &PlayerWeapons::DisplayGrenade);
}

namespace {
// An Animator on the object itself wins over one on a child. Passing true extends the child search
// to inactive objects, which matters because the slots not in hand are switched off.
Animator* AnimatorOf(GameObject* o) {
    if (!o) return nullptr;
    if (auto* a = o->GetComponent<Animator>()) return a;
    return o->GetComponentInChildren<Animator>(true);
}

// Weapon poses are states in some controllers and triggers in others: play the state when the
// controller has it, else set the trigger.
void Cue(Animator* a, std::string_view name) {
    // An uninitialized animator drops the cue; nothing is queued for later.
    if (!a || !a->isInitialized()) return;
    // Layers are tried from 0 upward and the first one holding the state plays it, so a name
    // present on two layers starts only on the lower one.
    for (int layer = 0; layer < a->layerCount(); ++layer)
        if (a->HasState(layer, name)) {
            a->Play(name, layer);
            return;
        }
    a->SetTrigger(name);
}

// Unlike Cue, this sets the trigger even when the controller also has a state of that name,
// leaving the transition to the controller.
void Trigger(Animator* a, std::string_view name) {
    if (a && a->isInitialized()) a->SetTrigger(name);
}
} // namespace

// Turns a weapon number into a slot through WeaponOrderNumber. An unknown number gives -1, which
// WeaponOfSlot turns into null and SelectWeapon then refuses, so callers can pass the result on
// unchecked.
int PlayerWeapons::SlotOfNumber(int number) const {
    if (number < 0 || number >= static_cast<int>(WeaponOrderNumber.size())) return -1;
    return WeaponOrderNumber[static_cast<size_t>(number)];
}

// Null covers a slot out of range, an empty slot and an object without a WeaponBehavior, so loops
// over weaponOrder need just one test.
WeaponBehavior* PlayerWeapons::WeaponOfSlot(int slot) const {
    if (slot < 0 || slot >= static_cast<int>(weaponOrder.size()) || !weaponOrder[static_cast<size_t>(slot)])
        return nullptr;
    return weaponOrder[static_cast<size_t>(slot)]->GetComponent<WeaponBehavior>();
}

// The half second outlasts the 0.2 s wait inside SelectWeapon, so Adjust runs after the new weapon
// has become the current one.
void PlayerWeapons::AdjustWalkerSpeedLater() {
    if (FPSWalkerComponent) FPSWalkerComponent->Invoke("Adjust", 0.5f);
}

// A request made while this object is inactive is dropped, not kept for later.
void PlayerWeapons::StartSelectWeapon(int index, bool isOffhandThrow, bool endOffhandThrow) {
    if (!gameObject()->activeInHierarchy()) return;
    StartCoroutine(SelectWeapon(index, isOffhandThrow, endOffhandThrow), "SelectWeapon");
}

// ---------------------------------------------------------------- start-up

void PlayerWeapons::Start() {
    if (GameObject* ads = GameObject::FindWithTag("ads_obj")) ads_obj = ads;
    // Slot 10 is read only when the list has at least 11 entries, and an instance that is already
    // registered is kept.
    if (!FlameThrougher::instance && weaponOrder.size() > 10 && weaponOrder[10])
        FlameThrougher::instance = weaponOrder[10]->GetComponent<FlameThrougher>();

    myTransform = transform();
    // The player is reached through the camera: main camera, its CameraControl, then playerObj and
    // the components on it. If a link is absent the later references may stay null, and without
    // FPSWalkerComponent SelectWeapon changes nothing.
    Camera* cam = Camera::main();
    if (cam) {
        mainCamTransform = cam->transform();
        CameraControlComponent = cam->GetComponent<CameraControl>();
        if (Transform* parent = cam->transform()->parent()) cameraObj = parent->gameObject();
    }
    if (CameraControlComponent && CameraControlComponent->playerObj) playerObj = CameraControlComponent->playerObj;
    if (playerObj) {
        InputComponent = playerObj->GetComponent<InputControl>();
        FPSWalkerComponent = playerObj->GetComponent<FPSRigidBodyWalker>();
        FPSPlayerComponent = playerObj->GetComponent<FPSPlayer>();
        IronsightsComponent = playerObj->GetComponent<Ironsights>();
    }

    // Set before the first selection so that SelectWeapon has an outgoing weapon to work on.
    CurrentWeaponBehaviorComponent = WeaponOfSlot(firstWeapon);
    WeaponBehavior* backup = WeaponOfSlot(backupWeapon);
    // Both lists are emptied before filling because a respawn runs Start again and would otherwise
    // append duplicates. The order of aSources matters: index 1 is the source that Update pauses
    // and DropWeapon stops.
    weaponBehaviors.clear();
    for (WeaponBehavior* w : GetComponentsInChildren<WeaponBehavior>(true)) weaponBehaviors.push_back(w);
    aSources.clear();
    for (AudioSource* s : GetComponents<AudioSource>()) aSources.push_back(s);
    // The switch sound's own source; a respawn keeps the one made at the level start.
    if (!aSource && playerObj) {
        AudioSource* s = playerObj->AddComponent<AudioSource>();
        s->spatialBlend = 0;
        s->playOnAwake = false;
        aSource = s;
    }

    // Each weapon learns its slot here. This has to precede the grenade set-up below, which copies
    // weaponNumber into grenadeWeapon and later uses it as a slot index.
    for (size_t i = 0; i < weaponOrder.size(); ++i)
        if (WeaponBehavior* w = WeaponOfSlot(static_cast<int>(i))) w->weaponNumber = static_cast<int>(i);

    currentGrenade = 0;
    GrenadeWeaponBehaviorComponent = nullptr;
    if (!grenadeOrder.empty() && grenadeOrder[0]) {
        GrenadeWeaponBehaviorComponent = grenadeOrder[0]->GetComponent<WeaponBehavior>();
        if (GrenadeWeaponBehaviorComponent) grenadeWeapon = GrenadeWeaponBehaviorComponent->weaponNumber;
    }

    // Slot 0, the empty hands, stands in when the first weapon is not owned.
    WeaponBehavior* first = WeaponOfSlot(firstWeapon);
    StartSelectWeapon(first && first->haveWeapon ? firstWeapon : 0);

    // The backup weapon is taken out of the count before UpdateTotalWeapons runs; in the other
    // order it would still be included in totalWeapons.
    if (backup) {
        backup->droppable = false;
        backup->addsToTotalWeaps = false;
    }
    UpdateTotalWeapons();

    // A light that is already set is kept; otherwise the first active directional light found is
    // taken.
    if (!sunLightObj) {
        for (Light* light : Object::FindObjectsOfType<Light>())
            if (light->type == LightType::Directional && light->gameObject()->activeInHierarchy()) {
                sunLightObj = light->transform();
                break;
            }
    }

    // Rearms the death drop, since Start also opens a new life after a respawn.
    deathDropDone_ = false;
    SwitchWeaponForFirst();
    AssignInventoryValuesToWeapons();
}

void PlayerWeapons::SwitchWeaponForFirst() {
    // This only makes sure the key exists. The weapon requested next comes from the
    // currentWeaponEquiped field, not from the stored value.
    if (!PlayerPrefs::HasKey(prefkeys::kMyWeapon)) PlayerPrefs::SetInt(prefkeys::kMyWeapon, 0);
    // If the number has no slot, or its weapon is not owned, this request ends before the held
    // weapon changes and the earlier selection from Start stands.
    StartSelectWeapon(SlotOfNumber(currentWeaponEquiped));
    AdjustWalkerSpeedLater();
}

// Slot 0 is skipped, and a weapon counts only if it is owned and has addsToTotalWeaps set. Owning
// the backup in slot 1 plus slots 2 and 3 therefore gives 2. Call it again after changing either
// flag.
void PlayerWeapons::UpdateTotalWeapons() {
    totalWeapons = 0;
    for (size_t i = 1; i < weaponOrder.size(); ++i)
        if (WeaponBehavior* w = WeaponOfSlot(static_cast<int>(i)); w && w->haveWeapon && w->addsToTotalWeaps)
            ++totalWeapons;
}

void PlayerWeapons::AssignInventoryValuesToWeapons() {
    // Record n holds the arsenal's weapon n; its stored upgrade levels are read by that number.
    for (size_t n = 1; n < WeaponInventory.size(); ++n) {
        // Two numberings meet here: record.WeaponNumber picks the slot, while the record's own
        // index n is handed on for the upgrade levels. Record 3 with WeaponNumber 5 sets up the
        // weapon in slot 5 and passes 3. Record 0 is never applied.
        const WeaponInventoryProperties& record = WeaponInventory[n];
        if (WeaponBehavior* w = WeaponOfSlot(record.WeaponNumber)) w->AssignUpgradeValues(record, static_cast<int>(n));
    }
}

// ---------------------------------------------------------------- switching

Routine PlayerWeapons::SelectWeapon(int index, bool isOffhandThrow, bool endOffhandThrow) {
    // The camera's animations sit on the camera or on the rig that carries it.
    if (mainCamTransform) CameraAnimatorComponent = mainCamTransform->gameObject()->GetComponent<Animator>();
    if (!CameraAnimatorComponent && cameraObj) CameraAnimatorComponent = cameraObj->GetComponent<Animator>();
    // currentWeapon still names the outgoing slot at this point, so this is the animator of the
    // weapon being put away.
    WeaponObjAnimatorComponent = AnimatorOf(currentWeapon >= 0 && currentWeapon < static_cast<int>(weaponOrder.size())
                                                ? weaponOrder[static_cast<size_t>(currentWeapon)].get()
                                                : nullptr);
    // Cleared ahead of the checks below, so even a refused request withdraws a pending drop flag.
    dropWeapon = false;
    WeaponBehavior* w = WeaponOfSlot(index);
    // The checks from here on leave the held weapon untouched. Slot 0 may be chosen without being
    // owned, and a weapon with cycleSelect off can be drawn only as an offhand throw.
    if (!FPSWalkerComponent || !w) co_return;
    if (!w->haveWeapon && index != 0) co_return;
    if (!w->cycleSelect && !isOffhandThrow) co_return;
    if (FPSWalkerComponent->hideWeapon) co_return;
    // While a grenade is being pulled, other switches are refused. Code that ends the pull must
    // clear this flag before asking for the way back.
    if (pullGrenadeState) co_return;

    // Empty hands count as owned only while nothing else is selected. The exemption for index 0
    // above is what still lets the player return to them.
    if (index != 0)
        if (WeaponBehavior* hands = WeaponOfSlot(0)) hands->haveWeapon = false;

    if (FPSPlayerComponent) FPSPlayerComponent->zoomed = false;
    WeaponBehavior* outgoing = CurrentWeaponBehaviorComponent.get();
    if (outgoing && outgoing->useLight) {
        if (outgoing->lightConeMesh) outgoing->lightConeMesh->enabled = false;
        if (outgoing->spot) outgoing->spot->enabled = false;
        if (outgoing->point) outgoing->point->enabled = false;
    }
    if (outgoing) {
        const bool reloading = IronsightsComponent && IronsightsComponent->reloading;
        // A reload cut short by the switch is abandoned: for a weapon that does not load its whole
        // clip at once, the pose goes back to neutral and the count of rounds loaded so far is
        // cleared.
        if (outgoing->bulletsToReload != outgoing->bulletsPerClip && reloading) {
            Cue(WeaponObjAnimatorComponent, "Neutral");
            outgoing->bulletsReloaded = 0;
        }
        outgoing->StopCoroutine("Reload");
    }
    if (IronsightsComponent) IronsightsComponent->reloading = false;
    // Starts the 0.87 s during which Update keeps switching set and ignores the buttons.
    switchTime = Time::time();

    const float sinceLoad = Time::timeSinceLevelLoad();
    // Selections in the first second after the level loads make no switch sound and no camera
    // movement, which keeps the start-up choice quiet.
    if (sinceLoad > 1) {
        // Callers set offhandThrowActive or displayingGrenade before requesting the switch, so
        // bringing out a grenade is silent.
        if (!offhandThrowActive && !displayingGrenade && aSource && changesnd) {
            aSource->clip = changesnd;
            aSource->volume = 1;
            aSource->Play();
        }
        if (CameraAnimatorComponent) {
            CameraAnimatorComponent->speed = 1;
            Trigger(CameraAnimatorComponent, "CamSwitch");
        }
    }

    // A running or crawling player has the weapon in its sprint pose already, so it leaves through
    // that pose instead of the normal switch animation.
    const bool runOrProne = FPSWalkerComponent->canRun || FPSWalkerComponent->proneMove;
    if (currentWeapon >= 0 && currentWeapon < static_cast<int>(weaponOrder.size()) &&
        weaponOrder[static_cast<size_t>(currentWeapon)] &&
        weaponOrder[static_cast<size_t>(currentWeapon)]->activeSelf()) {
        if (!runOrProne) {
            Trigger(WeaponObjAnimatorComponent, "Switch");
        } else {
            Cue(WeaponObjAnimatorComponent, "SprintBack");
            if (outgoing) outgoing->sprintAnimState = true;
        }
    }

    // After the first two seconds the outgoing weapon gets 0.2 s to move away before it is
    // switched off. Earlier than that the routine goes straight on and the swap is immediate.
    if (sinceLoad > 2) {
        if (IronsightsComponent)
            IronsightsComponent->switchMove = outgoing && outgoing->verticalWeapon && !isOffhandThrow ? -1.2f : -0.4f;
        co_await WaitForSeconds(0.2f);
        // The slot list or the weapons may have gone during the wait.
        w = WeaponOfSlot(index);
        if (!w || !FPSWalkerComponent) co_return;
    }

    // Read again after the wait. It is true only when the wait was skipped, and it then selects
    // the plain idle pose instead of a draw animation.
    const bool early = Time::timeSinceLevelLoad() <= 2;
    // One pass turns on the slot at index and turns off the other filled ones, so no second weapon
    // is left active whatever the state was before.
    for (size_t i = 0; i < weaponOrder.size(); ++i) {
        GameObject* slotObj = weaponOrder[i].get();
        if (!slotObj) continue;
        CurWeaponObjAnimatorComponent = AnimatorOf(slotObj);
        if (static_cast<int>(i) == index) {
            // Sights, player and camera each hold their own reference to the weapon in hand. They
            // are updated together, before InitializeWeapon, so that none still points at the old
            // one.
            if (IronsightsComponent) {
                IronsightsComponent->gun = slotObj->transform();
                IronsightsComponent->gunObj = slotObj;
                IronsightsComponent->WeaponBehaviorComponent = w;
            }
            if (FPSPlayerComponent) FPSPlayerComponent->WeaponBehaviorComponent = w;
            if (CameraControlComponent) {
                CameraControlComponent->gun = w;
                CameraControlComponent->weaponObj = slotObj;
            }
            CurrentWeaponBehaviorComponent = w;
            // From the holder's place each time, so selecting the held slot again does not move it further.
            if (myTransform) slotObj->transform()->SetPosition(myTransform->position());
            slotObj->SetActive(true);
            CurWeaponObjAnimatorComponent = AnimatorOf(slotObj);
            if (endOffhandThrow) {
                w->isOffhandThrow = true;
                // Backdating the switch shortens the lock after a grenade: 0.87 s less 0.5 s
                // leaves 0.37 s before the buttons work again.
                switchTime = Time::time() - 0.5f;
            }
            w->InitializeWeapon();
            currentWeapon = index;
            Vector3 local = slotObj->transform()->localPosition();
            // Computes 2y - 0.3, so a height of 0.1 becomes -0.1 and 0.3 stays put. The result
            // depends on the starting height, which is why the position is reset to the holder's
            // just above.
            local.y = local.y + (local.y - 0.3f);
            slotObj->transform()->SetLocalPosition(local);
            if (early) {
                Cue(CurWeaponObjAnimatorComponent, "IdleForward");
            } else {
                if (IronsightsComponent) IronsightsComponent->switchMove = 0;
                if (FPSWalkerComponent->canRun || FPSWalkerComponent->proneMove) {
                    Cue(CurWeaponObjAnimatorComponent, "SprintBack");
                    w->sprintAnimState = true;
                } else {
                    Cue(CurWeaponObjAnimatorComponent, "SwitchReverse");
                }
            }
        } else {
            if (myTransform) slotObj->transform()->SetPosition(myTransform->position());
            if (slotObj->activeSelf()) {
                Cue(CurWeaponObjAnimatorComponent, "SprintBack");
                if (CurrentWeaponBehaviorComponent) CurrentWeaponBehaviorComponent->sprintAnimState = true;
            }
            if (WeaponBehavior* other = slotObj->GetComponent<WeaponBehavior>()) other->sprintState = true;
            slotObj->SetActive(false);
        }
    }
}

// ---------------------------------------------------------------- per frame

void PlayerWeapons::Update() {
    const float now = Time::time();
    WeaponBehavior* current = CurrentWeaponBehaviorComponent.get();
    GameObject* currentObj = currentWeapon >= 0 && currentWeapon < static_cast<int>(weaponOrder.size())
                                 ? weaponOrder[static_cast<size_t>(currentWeapon)].get()
                                 : nullptr;

    // A one-shot request: the pose, gun angles and camera animation are put back to rest once,
    // then the flag is cleared.
    if (cameraToggleState) {
        Cue(AnimatorOf(currentObj), "IdleForward");
        if (current) current->gunAnglesTarget = Vector3::zero();
        if (CameraControlComponent) CameraControlComponent->CameraAnglesAnim = Vector3::zero();
        if (current && current->bulletsToReload == 1 && currentWeapon != 0) Cue(AnimatorOf(currentObj), "Neutral");
        if (CameraAnimatorComponent) {
            CameraAnimatorComponent->speed = 1;
            Trigger(CameraAnimatorComponent, "CamIdle");
        }
        cameraToggleState = false;
    }

    if (grenadeThrownState) {
        // The grenade has left the hand: its pull is over, so the way back is not refused as a pull.
        offhandThrowActive = pullGrenadeState = grenadeThrownState = false;
        // The last argument marks the end of a throw, which shortens the switch lock.
        StartSelectWeapon(prevWepToGrenIndex, false, true);
    }

    InputControl* input = InputComponent.get();
    FPSRigidBodyWalker* walker = FPSWalkerComponent.get();
    const bool airborneSprint = walker && !walker->grounded && walker->sprintActive;
    // Buttons are ignored in the first two seconds, while the game is paused, during a sprinting
    // jump and until the last switch has settled.
    if (input && walker && Time::timeSinceLevelLoad() > 2 && Time::timeScale() > 0 && !airborneSprint && !switching) {
        // Shooting blocks the buttons only for a living player. A player who dies while firing
        // must still get through to UpdateButtons, because the death drop happens there.
        const bool alive = FPSPlayerComponent && FPSPlayerComponent->hitPoints >= 1;
        const bool busy = input->toggleCameraHold || (current && current->shooting && alive) || walker->holdingObject;
        if (!busy) UpdateButtons(*input, *walker);
    }

    // A switch begun at 10.0 s holds this flag until 10.87 s. The button check above has used the
    // value from the previous frame.
    switching = now < switchTime + 0.87f;
    // The display lasts 2 s but DisplayGrenade goes back after 1 s, so the flag is still set on
    // the return and mutes that switch sound too.
    if (displayingGrenade && now > grenDisplayTime + 2) displayingGrenade = false;
    sprintSwitching = now < sprintSwitchTime + 0.44f;

    AudioSource* weaponSounds = aSources.size() > 1 ? aSources[1].get() : nullptr;
    // audioPaused remembers the last state, so Pause and UnPause are called once per change and
    // not on each frame.
    if (Time::timeScale() == 0) {
        if (!audioPaused) {
            if (weaponSounds) weaponSounds->Pause();
            audioPaused = true;
        }
    } else if (audioPaused) {
        if (weaponSounds) weaponSounds->UnPause();
        audioPaused = false;
    }

    if (IsWeponPanelOn) {
        // The shown number is cut down to a whole second: 2.9 reads as 2, and the last second
        // reads as 0. Closing resets the timer to 3, so later countdowns start from 3 whatever the
        // field held at first.
        Timer -= Time::deltaTime();
        if (TextForTimer)
            if (auto* text = TextForTimer->GetComponent<Text>()) text->text = std::to_string(static_cast<int>(Timer));
        if (Timer <= 0) {
            if (TextForTimer) TextForTimer->SetActive(false);
            Timer = 3;
            OffSwitchPanelPreviousGun();
        }
    }
}

// Grenades come first because the sprintSwitching return further down blocks only drops, number
// keys and holstering. The caller has already checked that input and walker exist.
void PlayerWeapons::UpdateButtons(InputControl& input, FPSRigidBodyWalker& walker) {
    const float now = Time::time();
    WeaponBehavior* current = CurrentWeaponBehaviorComponent.get();

    if (input.selectGrenPress && !displayingGrenade && !grenadeOrder.empty()) {
        auto usable = [this](size_t i) -> WeaponBehavior* {
            WeaponBehavior* g = grenadeOrder[i] ? grenadeOrder[i]->GetComponent<WeaponBehavior>() : nullptr;
            return g && g->haveWeapon && g->ammo > 0 ? g : nullptr;
        };
        const size_t count = grenadeOrder.size();
        const size_t from = static_cast<size_t>(std::max(currentGrenade, 0));
        // Starts with the next grenade and tries the current one last. With three grenades and
        // currentGrenade at 1 the order is 2, 0, 1, so a single usable grenade can still be shown
        // again.
        for (size_t step = 1; step <= count; ++step) {
            const size_t i = (from + step) % count;
            if (usable(i)) {
                currentGrenade = static_cast<int>(i);
                break;
            }
        }
        // Checked once more because the loop leaves currentGrenade alone when nothing is usable;
        // in that case no grenade is brought out.
        if (WeaponBehavior* chosen = currentGrenade < static_cast<int>(count)
                                         ? usable(static_cast<size_t>(currentGrenade))
                                         : nullptr) {
            GrenadeWeaponBehaviorComponent = chosen;
            // Saved before the request, since SelectWeapon overwrites currentWeapon with the
            // grenade's slot.
            prevWepToGrenIndex = currentWeapon;
            displayingGrenade = true;
            grenadeWeapon = chosen->weaponNumber;
            grenDisplayTime = now;
            StartSelectWeapon(grenadeWeapon, true, false);
            // A return timer left from an earlier display would put this grenade away too soon, so
            // it is stopped first.
            StopCoroutine("DisplayGrenade");
            StartCoroutine(DisplayGrenade(), "DisplayGrenade");
        }
    }

    WeaponBehavior* grenade = GrenadeWeaponBehaviorComponent.get();
    // An unowned grenade would leave the pull flag set for good and block every later switch.
    if (input.grenadeHold && grenade && grenade->haveWeapon && currentWeapon != grenadeWeapon && grenade->ammo > 0 &&
        !displayingGrenade && !pullGrenadeState && !(CameraControlComponent && CameraControlComponent->rotating)) {
        if (current) current->CancelWeaponPull(false);
        prevWepToGrenIndex = currentWeapon;
        offhandThrowActive = true;
        StartSelectWeapon(grenadeWeapon, true, false);
        // Raised only after the request has gone out, because SelectWeapon refuses to run while
        // this flag is set.
        pullGrenadeState = true;
        grenadeThrownState = false;
    }

    if (sprintSwitching) return;

    // Read again because a grenade request above may have replaced the current weapon.
    current = CurrentWeaponBehaviorComponent.get();
    if ((input.dropPress || input.xboxDpadDownPress) && currentWeapon != 0 && !pullGrenadeState &&
        !walker.sprintActive && current && current->droppable && !current->dropWillDupe)
        DropWeapon(currentWeapon);

    // Runs once per life, when both hit points and lives are below 1. The weapon is made droppable
    // even if it is the backup, and deadDropped is set just before the call because DropWeapon
    // reads it and clears it on the way out.
    if (FPSPlayerComponent && FPSPlayerComponent->hitPoints < 1 && FPSPlayerComponent->MyLifes < 1 && !deathDropDone_) {
        deathDropDone_ = true;
        if (current) {
            current->droppable = true;
            if (current->muzzleRendererComponent) current->muzzleRendererComponent->enabled = false;
        }
        deadDropped = true;
        DropWeapon(currentWeapon);
    }

    // Entry 0 is a filler so that the index equals the slot: key 4 asks for slot 4.
    const bool numberPress[10] = {false,
                                  input.selectWeap1Press,
                                  input.selectWeap2Press,
                                  input.selectWeap3Press,
                                  input.selectWeap4Press,
                                  input.selectWeap5Press,
                                  input.selectWeap6Press,
                                  input.selectWeap7Press,
                                  input.selectWeap8Press,
                                  input.selectWeap9Press};
    for (int i = 1; i <= 9; ++i)
        if (numberPress[i] && i < static_cast<int>(weaponOrder.size()) && i != currentWeapon) StartSelectWeapon(i);
    if (input.holsterPress && currentWeapon != 0) StartSelectWeapon(0);
}

void PlayerWeapons::LateUpdate() {
    // Done after the updates so the holder sits at the camera's position for this frame;
    // SelectWeapon places the weapons at this same transform.
    if (myTransform && mainCamTransform) myTransform->SetPosition(mainCamTransform->position());
}

Routine PlayerWeapons::DisplayGrenade() {
    co_await WaitForSeconds(1);
    StartSelectWeapon(prevWepToGrenIndex, false, true);
}

// ---------------------------------------------------------------- dropping

void PlayerWeapons::DropWeapon(int weapon) {
    WeaponBehavior* w = WeaponOfSlot(weapon);
    // An unowned weapon drops nothing, but the death mark is still cleared so that it cannot
    // colour a later drop.
    if (!w || !w->haveWeapon) {
        deadDropped = false;
        return;
    }
    if (aSources.size() > 1 && aSources[1]) aSources[1]->Stop();
    const bool dead = deadDropped;
    const float forward = FPSWalkerComponent ? FPSWalkerComponent->inputY : 0;
    // Movement adds to the throw: a living player throws with 8 going forward, 4 standing and 2
    // going backward. A dead one manages 4 going forward and 2 otherwise.
    float strength;
    if (dead)
        strength = forward > 0 ? 4.0f : 2.0f;
    else
        strength = forward > 0 ? 8.0f : (forward < 0 ? 2.0f : 4.0f);
    // The backup weapon is flagged only on death and the empty hands never. The next SelectWeapon
    // call clears the flag.
    if (weapon != 0 && !(weapon == backupWeapon && !dead)) dropWeapon = true;
    UpdateTotalWeapons();

    if (w->weaponDropObj && mainCamTransform) {
        const bool thirdPerson = CameraControlComponent && CameraControlComponent->thirdPersonActive;
        Vector3 from = thirdPerson && playerObj ? playerObj->transform()->position() : mainCamTransform->position();
        Vector3 ahead = playerObj ? playerObj->transform()->forward() : mainCamTransform->forward();
        // A quarter unit ahead and a quarter unit down, so the pickup starts in front of the view
        // and slightly below it.
        Vector3 pos = from + ahead * 0.25f - Vector3::up() * 0.25f;
        if (GameObject* dropped = Object::Instantiate(w->weaponDropObj.get(), pos, mainCamTransform->rotation())) {
            dropped->SetActive(true); // a template kept switched off in the scene
            if (auto* body = dropped->GetComponent<Rigidbody>()) {
                body->AddForce(dropped->transform()->forward() * strength, ForceMode::Impulse);
                // The sign of each spin is drawn separately, so dropped weapons do not all tumble
                // the same way.
                const float up = Random::Range(0, 2) == 0 ? -7.0f : 7.0f;
                const float side = Random::Range(0, 2) == 0 ? -7.0f : 7.0f;
                body->AddRelativeTorque(Vector3(0, up, 0), ForceMode::Impulse);
                body->AddRelativeTorque(Vector3(side, 0, 0), ForceMode::Impulse);
            }
        }
    }

    if (dead) {
        StartSelectWeapon(0);
    } else {
        // The dropped weapon still has haveWeapon set and was counted by UpdateTotalWeapons above,
        // so it is subtracted here. With a single counted weapon, 1 - 1 leaves 0 and the player
        // falls back to the backup or empty hands; with two, no switch is started here.
        const int others = totalWeapons - (w->addsToTotalWeaps ? 1 : 0);
        if (others <= 0 && weapon != 0 && weapon != backupWeapon) {
            WeaponBehavior* backup = WeaponOfSlot(backupWeapon);
            const bool canUseBackup = backup && backup->haveWeapon && FPSPlayerComponent &&
                                      FPSPlayerComponent->hitPoints > 1;
            StartSelectWeapon(canUseBackup ? backupWeapon : 0);
        }
    }
    deadDropped = false;
}

// ---------------------------------------------------------------- equipping by number

void PlayerWeapons::SwitchWeaponAccordingToModule(int WeaponNumber) {
    // Records the number for the Next and Previous buttons but, unlike EquipChosenNumber, does not
    // write it to the preferences.
    currentWeaponEquiped = WeaponNumber;
    StartSelectWeapon(SlotOfNumber(WeaponNumber));
    AdjustWalkerSpeedLater();
}

void PlayerWeapons::NextWeaponClicked() {
    currentWeaponEquiped += 1;
    // Numbers wrap through 0 to totalWeapons inclusive. With a total of 2, Next goes 0, 1, 2, 0
    // and Previous runs the same ring backward.
    if (currentWeaponEquiped > totalWeapons) currentWeaponEquiped = 0;
    EquipChosenNumber();
}

void PlayerWeapons::PreviousWeaponClicked() {
    currentWeaponEquiped -= 1;
    if (currentWeaponEquiped < 0) currentWeaponEquiped = totalWeapons;
    EquipChosenNumber();
}

void PlayerWeapons::EquipChosenNumber() {
    // WeaponNumLatest holds the slot, while the preference below stores the weapon number; the two
    // must not be swapped.
    WeaponNumLatest = SlotOfNumber(currentWeaponEquiped);
    StartSelectWeapon(WeaponNumLatest);
    PlayerPrefs::SetInt(prefkeys::kMyWeapon, currentWeaponEquiped);
    AdjustWalkerSpeedLater();
}

void PlayerWeapons::WeaponButtonPressed(int pr) {
    WeaponNumLatest = SlotOfNumber(pr);
    StartSelectWeapon(WeaponNumLatest);
    PlayerPrefs::SetInt(prefkeys::kMyWeapon, pr);
    // Choosing a weapon from the panel also closes it and stops its countdown.
    StartOffAnimWeaponSwitch();
    AdjustWalkerSpeedLater();
}

void PlayerWeapons::GiveAllWeaponsAndAmmo() {
    for (size_t i = 0; i < weaponOrder.size(); ++i)
        if (WeaponBehavior* w = WeaponOfSlot(static_cast<int>(i))) {
            w->haveWeapon = true;
            w->ammo = w->maxAmmo;
        }
    // Ownership was changed directly, so the count has to be rebuilt.
    UpdateTotalWeapons();
}

// ---------------------------------------------------------------- the weapon panel

void PlayerWeapons::SwitchButtonPressed(GameObject* PrObj) {
    // IsWeaponSwitchPanelIsOn says the panel is open; the similarly named IsWeponPanelOn says only
    // that the closing countdown runs. The countdown needs the kTutFirstLevel key, and without it
    // the panel opens with no time limit.
    if (!IsWeaponSwitchPanelIsOn) {
        IsWeaponSwitchPanelIsOn = true;
        if (PlayerPrefs::HasKey(prefkeys::kTutFirstLevel)) {
            IsWeponPanelOn = true;
            if (TextForTimer) TextForTimer->SetActive(true);
        }
        if (PrObj) PrObj->SetActive(true);
        if (WeaponPanel) Trigger(AnimatorOf(WeaponPanel.get()), "on_weapon");
    } else {
        OffSwitchPanelPreviousGun();
    }
}

void PlayerWeapons::OffSwitchPanelPreviousGun() {
    // Without the key this stops the countdown but leaves the panel open; it then closes when
    // StartOffAnimWeaponSwitch runs, for example through a weapon button.
    if (PlayerPrefs::HasKey(prefkeys::kTutFirstLevel)) StartOffAnimWeaponSwitch();
    IsWeponPanelOn = false;
    Timer = 3;
}

// Closing works through the animation trigger alone; the panel object is not deactivated here.
void PlayerWeapons::StartOffAnimWeaponSwitch() {
    IsWeaponSwitchPanelIsOn = false;
    if (WeaponPanel) Trigger(AnimatorOf(WeaponPanel.get()), "off_weapon");
    IsWeponPanelOn = false;
    Timer = 3;
}
