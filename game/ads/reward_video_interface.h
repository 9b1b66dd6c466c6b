// A rewarded-video button: offers a video while one is ready and pays its reward when it is watched.
// The reward kind is the first flag set among: double coins, coin gift, level unlock, weapon,
// ammunition, med kit, air strike.
#pragma once

#include "engine/core/Core.h"

#include <string>

class InGameGUI;
class Text;
class weapon_selection;

class reward_video_interface : public Behaviour {
    HARROW_CLASS(reward_video_interface, Behaviour)
public:
    bool ifMedicKit = false;
    bool IfAirstrike = false;
    int CalledFromWeaponNumber = 0; // offset added to num to name the video counter key
    int HowManyAds = 1;             // videos needed to win the weapon
    Ref<Text> NumberText;
    Ref<GameObject> PanelForGetAmmo;
    int num = 0; // weapon number
    bool is_double_coins = false;
    bool is_any_panel_to_enable = false;
    bool random_coins_or_not = false;
    int how_much_coins_to_give = 10;
    int random_range_start = 0;
    int random_range_end = 10; // never reached
    Ref<GameObject> panel_to_enable_for_reward;
    Ref<Text> coins_text;
    Ref<InGameGUI> ingameGUI_script;
    Ref<GameObject> Ads_Obj;
    bool IsUnlockLevels = false;
    bool IsUnlockCarsOrWeapons = false;
    bool IsGetAmmoButton = false;
    Ref<GameObject> PanelToOffAfterAd_GetAmmo;
    Ref<GameObject> LevelSelection;
    Ref<weapon_selection> ScriptWeaponSelection;

    void Start() override;
    void OnEnable() override;

    void double_coins_pressed();
    void VideoAdCompleted();
    void CompleteMethod(bool completed, std::string advertiser);
    void OnMe();
    void OffMe();
    void panel_close_button();
    void Weaponpanel_close_button();
    void OffPanelIfAdGetAmmoNotAvailable();
    void MakeEnemiesAllowAttack() {}
    // Shows the button while a video is ready, hides it while none is; repeated every second
    // after a reward until a new video is in.
    void CheckVideoReady();

    static void Reflect(ClassBuilder<reward_video_interface>& c);

private:
    enum class Kind { None, DoubleCoins, CoinGift, UnlockLevel, Weapon, Ammo, MedKit, AirStrike };
    Kind RewardKind() const;
    std::string CounterKey() const;
    void PayCoinKinds(Kind kind);
};
