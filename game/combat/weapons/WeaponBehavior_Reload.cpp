// The player weapon's ammunition: both kinds of reload, the reload rules of the frame, and the
// upgrade values taken from the arsenal's stored levels.
#include "game/combat/weapons/WeaponBehavior.h"

#include "engine/platform/PlayerPrefs.h"
#include "game/combat/player/FPSPlayer.h"
#include "game/combat/player/FPSRigidBodyWalker.h"
#include "game/combat/weapons/PlayerWeapons.h"
#include "game/frontend/startup/PrefKeys.h"

#include <algorithm>
#include <string>

namespace {
// The entry for a stored level; a level past the array takes its last entry, and an empty array
// leaves the value as it is.
bool Entry(const std::vector<int>& values, int level, int& out) {
    if (values.empty()) return false;
    out = values[static_cast<size_t>(std::clamp(level, 0, static_cast<int>(values.size()) - 1))];
    return true;
}

std::string UpgradeKey(int arsenalNumber, const char* what) { return prefkeys::WeaponUpgrade(arsenalNumber, what); }
} // namespace

bool WeaponBehavior::CheckForReload() {
    if (Reloading() || ammo <= 0 || !doReload || bulletsLeft >= bulletsPerClip) return false;
    if (!(Time::time() - shootStartTime > fireRate) || FireHeld()) return false;
    sprintReloadState = true;
    StartReload();
    return true;
}

void WeaponBehavior::StartReload() {
    StopCoroutine("Reload");
    StartCoroutine(Reload(), "Reload");
}

bool WeaponBehavior::SprintBlocksReload() const {
    FPSRigidBodyWalker* walker = FPSWalkerComponent;
    if (!walker || !walker->sprintActive || walker->cancelSprint || walker->sprintReload) return false;
    return std::abs(walker->inputX) > 0.75f || std::abs(walker->inputY) > 0.75f;
}

void WeaponBehavior::RefillMagazine() {
    const int needed = bulletsPerClip - bulletsLeft;
    if (needed <= 0) return;
    if (ammo < needed) {
        bulletsLeft += ammo;
        ammo = 0;
    } else {
        ammo -= needed;
        bulletsLeft = bulletsPerClip;
    }
}

Routine WeaponBehavior::Reload() {
    FPSRigidBodyWalker* walker = FPSWalkerComponent;
    if (meleeActive || (walker && walker->hideWeapon)) co_return;
    if (muzzleFlashParticles) muzzleFlashParticles->Stop();
    // Nothing reloads in the first moments of a level, while the start-up settles the weapons.
    if (Time::timeSinceLevelLoad() <= 2) co_return;
    if (SprintBlocksReload()) co_return;
    if (ammo <= 0) co_return;

    SetZoomed(false);
    const bool magazine = !IsShellByShell();
    if (magazine) {
        PlayOnOtherfx(reloadSnd, 1, 1);
        const char* camAnim = PistolSprintAnim                           ? "CamReloadPistol"
                              : (weaponNumber >= 5 && weaponNumber <= 7) ? "CamReloadAK47"
                                                                         : "CamReloadMP5";
        PlayCameraAnim(camAnim, 1);
        TriggerWeaponAnim("Reload");
    }
    Once = false;
    SetReloading(true);
    reloadStartTime = Time::time();
    burstShotsFired = 0;
    burstState = false;

    if (magazine || bulletsReloaded > 0) co_await WaitForSeconds(reloadTime);

    walker = FPSWalkerComponent; // the wait spans frames
    bulletsNeeded = bulletsPerClip - bulletsLeft;
    if (magazine) {
        SetReloading(false);
        RefillMagazine();
        co_return;
    }

    // One shell-by-shell step. Each step loads at least one cartridge or the chain stops, so a
    // step of zero cartridges can never restart itself without end.
    const int step = std::max(1, bulletsToReload);
    const int wanted = std::min(bulletsNeeded, step);
    const int loaded = std::max(0, std::min(wanted, ammo));
    ammo -= loaded;
    bulletsLeft += loaded;
    if (loaded == wanted) bulletsReloaded += step;

    if (bulletsNeeded <= 0 || loaded <= 0) {
        SetReloading(false);
        bulletsReloaded = 0;
        co_return;
    }

    // The next step runs as a routine of its own, so that a shot can stop the chain by name; after
    // the last shell it only holds the weapon for one more step before it finds the magazine full.
    StartCoroutine(Reload(), "Reload");
    TriggerWeaponAnim("Reload");
    PlayCameraAnim("CamReloadSingle", 1);
    std::shared_ptr<AudioClip> stepSound;
    const bool moreToLoad = step < bulletsNeeded && ammo > 0;
    if (moreToLoad) {
        stepSound = reloadSnd;
        if (!(walker && walker->prone)) TriggerBodyAnim(PlayerModelAnim, "ReloadSingle");
    } else {
        stepSound = reloadLastSnd;
        TriggerWeaponAnim("Neutral");
        TriggerBodyAnim(PlayerModelAnim, "ReloadLast");
        if (tpUseShotgunAnims) TriggerBodyAnim(PlayerModelAnim, "Pump");
        reloadLastStartTime = Time::time();
        SetReloading(false);
    }
    const float scale = Time::timeScale();
    PlayOnOtherfx(stepSound, 1, Random::Range(0.95f * scale, scale));
    reloadEndTime = Time::time();
}

void WeaponBehavior::UpdateReloadRules() {
    FPSRigidBodyWalker* walker = FPSWalkerComponent;
    lastReload = Time::time() < reloadLastStartTime + reloadLastTime;
    if (!doReload || meleeActive) return;

    const bool sprintCancel = walker && walker->sprintActive && walker->moving && !walker->sprintReload &&
                              !walker->cancelSprint && !FireHeld();
    const bool fireCancel = FireHeld() && IsShellByShell() && bulletsReloaded >= 2 * bulletsToReload &&
                            Time::time() > reloadEndTime + reloadTime;
    const bool hidden = walker && walker->hideWeapon;
    if (sprintCancel || fireCancel || hidden) {
        if (!Reloading()) return;
        SetReloading(false);
        StopCoroutine("Reload");
        if (IsShellByShell()) {
            bulletsReloaded = 0;
            reloadStartTime = reloadEndTime = reloadLastStartTime = -16;
        }
        PlayCameraAnim("CamIdle", 1);
        if (!IsShellByShell() && Time::time() > reloadStartTime + 0.5f * reloadTime && !sprintReloadState) {
            // Broken off past half way: the new magazine is already in.
            sprintReloadState = true;
            RefillMagazine();
        } else {
            if (otherfx) otherfx->clip = nullptr;
            if (!IsShellByShell()) TriggerWeaponAnim("Reload");
        }
        return;
    }

    const bool sprintReload = walker && walker->sprintReload;
    if (bulletsLeft < 1 && Time::time() - shootStartTime > fireRate && (canShoot || sprintReload) && ammo >= 1 &&
        !Reloading() && !Switching() && !hidden && Time::time() > startTime + readyTimeAmt)
        StartReload();
}

void WeaponBehavior::UpdateReloadButton() {
    if (!InputReloadPress()) return;
    if (!Reloading() && ammo >= 1 && doReload && bulletsLeft < bulletsPerClip &&
        Time::time() - shootStartTime > fireRate && !FireHeld()) {
        sprintReloadState = true;
        StartReload();
    }
}

void WeaponBehavior::AssignUpgradeValues(const WeaponInventoryProperties& record, int arsenalNumber) {
    int clip = 0;
    if (Entry(record.ClipSize, PlayerPrefs::GetInt(UpgradeKey(arsenalNumber, "clipsize"), 0), clip)) {
        bulletsPerClip = clip;
        bulletsToReload = clip;
        bulletsLeft = clip;
    }
    int hit = 0;
    if (Entry(record.DamageList, PlayerPrefs::GetInt(UpgradeKey(arsenalNumber, "damage"), 0), hit)) damage = hit;
    // The reserve upgrade is stored under the stability key.
    int reserve = 0;
    if (Entry(record.AmmoList, PlayerPrefs::GetInt(UpgradeKey(arsenalNumber, "stability"), 0), reserve)) ammo = reserve;
    if (!MyScopes.empty()) {
        for (auto& scope : MyScopes)
            if (scope) scope->SetActive(false);
        const int level = PlayerPrefs::GetInt(UpgradeKey(arsenalNumber, "stabilityscope"), 0);
        auto& shown = MyScopes[static_cast<size_t>(std::clamp(level, 0, static_cast<int>(MyScopes.size()) - 1))];
        if (shown) shown->SetActive(true);
    }
}
