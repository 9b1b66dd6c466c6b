// The weapon inventory: start-up, switching, equipping, grenades, dropping and the weapon panel.
#include "game/combat/weapons/PlayerWeapons.h"

#include "engine/anim/Animation.h"
#include "engine/audio/AudioSource.h"
#include "game/mission/start/game_starter.h"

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
    c.Op("NextWeaponClicked", &PlayerWeapons::NextWeaponClicked);
    c.Op("PreviousWeaponClicked", &PlayerWeapons::PreviousWeaponClicked);
    c.Op("WeaponButtonPressed", &PlayerWeapons::WeaponButtonPressed);
    c.Op("SwitchButtonPressed", &PlayerWeapons::SwitchButtonPressed);
    c.Op("OffSwitchPanelPreviousGun", &PlayerWeapons::OffSwitchPanelPreviousGun);
    c.Op("StartOffAnimWeaponSwitch", &PlayerWeapons::StartOffAnimWeaponSwitch);
    c.Op("GiveAllWeaponsAndAmmo", &PlayerWeapons::GiveAllWeaponsAndAmmo);
    c.Op("AdjustValuesFromPref", &PlayerWeapons::AdjustValuesFromPref);
}

void PlayerWeapons::Start() {}
void PlayerWeapons::Update() {}
void PlayerWeapons::LateUpdate() {}

Routine PlayerWeapons::SelectWeapon(int index, bool isOffhandThrow, bool endOffhandThrow) {
    (void)index;
    (void)isOffhandThrow;
    (void)endOffhandThrow;
    co_return;
}

void PlayerWeapons::StartSelectWeapon(int index, bool isOffhandThrow, bool endOffhandThrow) {
    StartCoroutine(SelectWeapon(index, isOffhandThrow, endOffhandThrow), "SelectWeapon");
}

void PlayerWeapons::SwitchWeaponAccordingToModule(int WeaponNumber) { currentWeaponEquiped = WeaponNumber; }
void PlayerWeapons::SwitchWeaponForFirst() {}
void PlayerWeapons::UpdateTotalWeapons() {}
void PlayerWeapons::AssignInventoryValuesToWeapons() {}
void PlayerWeapons::DropWeapon(int weapon) { (void)weapon; }
void PlayerWeapons::NextWeaponClicked() {}
void PlayerWeapons::PreviousWeaponClicked() {}
void PlayerWeapons::WeaponButtonPressed(int pr) { (void)pr; }
void PlayerWeapons::SwitchButtonPressed(GameObject* PrObj) { (void)PrObj; }
void PlayerWeapons::OffSwitchPanelPreviousGun() {}
void PlayerWeapons::StartOffAnimWeaponSwitch() {}
void PlayerWeapons::GiveAllWeaponsAndAmmo() {}
Routine PlayerWeapons::DisplayGrenade() { co_return; }
int PlayerWeapons::SlotOfNumber(int number) const { (void)number; return 0; }
WeaponBehavior* PlayerWeapons::WeaponOfSlot(int slot) const { (void)slot; return nullptr; }
void PlayerWeapons::AdjustWalkerSpeedLater() {}
