// The player's weapon inventory: the slots, the switching routine, equipping by module, grenades,
// dropping, the weapon panel and the upgrade values handed to the weapons.
#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/Core.h"

#include "game/combat/weapons/WeaponInventoryProperties.h"

#include <memory>
#include <vector>

class Animation;
class Animator;
class AudioSource;
class CameraControl;
class FPSPlayer;
class FPSRigidBodyWalker;
class InputControl;
class Ironsights;
class WeaponBehavior;
class game_starter;

class PlayerWeapons : public Behaviour {
    HARROW_CLASS(PlayerWeapons, Behaviour)
public:
    Ref<game_starter> StarterScript;
    int CalledFromWeaponNumber = 0; // the weapon number that opened the ammunition offer
    Ref<GameObject> PanelForGetAmmo;
    Ref<GameObject> ads_obj;               // the ads layer's object, when present
    Ref<Animation> CrossFeedBack;          // played on each firearm shot
    inline static int WeaponNumLatest = 0; // slot last chosen by a weapon button
    Ref<GameObject> playerObj, cameraObj;
    Ref<InputControl> InputComponent;
    Ref<FPSRigidBodyWalker> FPSWalkerComponent;
    Ref<FPSPlayer> FPSPlayerComponent;
    Ref<Ironsights> IronsightsComponent;
    Ref<CameraControl> CameraControlComponent;
    Ref<WeaponBehavior> CurrentWeaponBehaviorComponent;
    Ref<Animator> WeaponObjAnimatorComponent, CurWeaponObjAnimatorComponent, CameraAnimatorComponent;
    int firstWeapon = 0;  // slot selected at start when owned
    int maxWeapons = 10;  // highest slot
    int backupWeapon = 1; // never dropped, not counted
    int grenadeWeapon = 0;
    int totalWeapons = 0; // owned slots from 1 up that count
    int currentWeapon = 0;
    int currentGrenade = 0;                   // index into grenadeOrder
    std::vector<Ref<GameObject>> weaponOrder; // slot 0 empty hands, slot 10 the flamethrower
    std::vector<Ref<WeaponBehavior>> weaponBehaviors;
    std::vector<Ref<GameObject>> grenadeOrder;
    Ref<Transform> myTransform, mainCamTransform;
    Color waterMuzzleFlashColor = Color::white(); // flash tint under water
    float switchTime = 0;
    bool switching = false; // for 0.87 s after a switch began
    float sprintSwitchTime = 0;
    bool sprintSwitching = false;
    bool displayingGrenade = false;
    float grenDisplayTime = 0;
    bool proneMove = false;
    bool cameraToggleState = false;
    float cameraToggleTime = 0;
    bool dropWeapon = false, deadDropped = false;
    std::shared_ptr<AudioClip> changesnd; // weapon switch sound
    bool audioPaused = false;
    std::vector<Ref<AudioSource>> aSources;
    Ref<AudioSource> aSource; // 2D source on the player object for the switch sound
    Ref<Transform> sunLightObj;
    Color shadeColor = Color::white();
    int prevWepToGrenIndex = 0; // slot to return to after a grenade
    bool pullGrenadeState = false, grenadeThrownState = false, offhandThrowActive = false;
    Ref<WeaponBehavior> GrenadeWeaponBehaviorComponent;
    float shellParentTime = 0.5f, shellDzParentTime = 0.1f, shellBtParentTime = 0.2f;
    int currentWeaponEquiped = 0;       // the weapon number (1..9) last equipped
    std::vector<int> WeaponOrderNumber; // slot of each weapon number
    bool IsWeponPanelOn = false;        // the weapon panel's close countdown runs
    float Timer = 5;                    // seconds before the weapon panel closes
    Ref<GameObject> TextForTimer;
    Ref<GameObject> WeaponPanel;
    bool IsWeaponSwitchPanelIsOn = false;
    std::vector<WeaponInventoryProperties> WeaponInventory; // upgrade records

    // The start-up; a team-deathmatch respawn runs it again.
    void Start() override;
    void Update() override;
    void LateUpdate() override;

    Routine SelectWeapon(int index, bool isOffhandThrow = false, bool endOffhandThrow = false);
    // Starts the switching routine on this component.
    void StartSelectWeapon(int index, bool isOffhandThrow = false, bool endOffhandThrow = false);
    void SwitchWeaponAccordingToModule(int WeaponNumber);
    void SwitchWeaponForFirst();
    void UpdateTotalWeapons();
    void AssignInventoryValuesToWeapons();
    void DropWeapon(int weapon);
    void NextWeaponClicked();
    void PreviousWeaponClicked();
    void WeaponButtonPressed(int pr);
    void SwitchButtonPressed(GameObject* PrObj);
    void OffSwitchPanelPreviousGun();
    void StartOffAnimWeaponSwitch();
    void GiveAllWeaponsAndAmmo();
    void AdjustValuesFromPref() {}
    Routine DisplayGrenade();

    static void Reflect(ClassBuilder<PlayerWeapons>& c);

private:
    int SlotOfNumber(int number) const;
    WeaponBehavior* WeaponOfSlot(int slot) const;
    void AdjustWalkerSpeedLater();
    void EquipChosenNumber();
    void UpdateButtons(InputControl& input, FPSRigidBodyWalker& walker);
    bool deathDropDone_ = false; // the death drop of this life happened
};
