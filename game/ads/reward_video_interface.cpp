// A rewarded-video button.
#include "game/ads/reward_video_interface.h"

#include "engine/platform/PlayerPrefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ads/AdManager.h"
#include "game/ads/PromotionSlots.h"
#include "game/frontend/arsenal/RewardWeaponImages.h"
#include "game/frontend/arsenal/weapon_selection.h"
#include "game/frontend/startup/PrefKeys.h"
#include "game/frontend/store/show_values.h"
#include "game/mission/hud/InGameGUI.h"

// Drives a button that offers a reward for watching a video. The scene's flags select one kind of
// reward through RewardKind, and that kind decides how the button is shown and what is paid.
// CheckVideoReady shows or hides the button, double_coins_pressed asks the AdManager for the
// video, and VideoAdCompleted pays the reward; CompleteMethod pays the coin kinds only. Coins,
// counts and unlocks are kept in PlayerPrefs under keys shared with other code.
void reward_video_interface::Reflect(ClassBuilder<reward_video_interface>& c) {
    c.Field("ifMedicKit", &reward_video_interface::ifMedicKit);
    c.Field("IfAirstrike", &reward_video_interface::IfAirstrike);
    c.Field("CalledFromWeaponNumber", &reward_video_interface::CalledFromWeaponNumber);
    c.Field("HowManyAds", &reward_video_interface::HowManyAds);
    c.Field("NumberText", &reward_video_interface::NumberText);
    c.Field("PanelForGetAmmo", &reward_video_interface::PanelForGetAmmo);
    c.Field("num", &reward_video_interface::num);
    c.Field("is_double_coins", &reward_video_interface::is_double_coins);
    c.Field("is_any_panel_to_enable", &reward_video_interface::is_any_panel_to_enable);
    c.Field("random_coins_or_not", &reward_video_interface::random_coins_or_not);
    c.Field("how_much_coins_to_give", &reward_video_interface::how_much_coins_to_give);
    c.Field("random_range_start", &reward_video_interface::random_range_start);
    c.Field("random_range_end", &reward_video_interface::random_range_end);
    c.Field("panel_to_enable_for_reward", &reward_video_interface::panel_to_enable_for_reward);
    c.Field("coins_text", &reward_video_interface::coins_text);
    c.Field("ingameGUI_script", &reward_video_interface::ingameGUI_script);
    c.Field("Ads_Obj", &reward_video_interface::Ads_Obj);
    c.Field("IsUnlockLevels", &reward_video_interface::IsUnlockLevels);
    c.Field("IsUnlockCarsOrWeapons", &reward_video_interface::IsUnlockCarsOrWeapons);
    c.Field("IsGetAmmoButton", &reward_video_interface::IsGetAmmoButton);
    c.Field("PanelToOffAfterAd_GetAmmo", &reward_video_interface::PanelToOffAfterAd_GetAmmo);
    c.Field("LevelSelection", &reward_video_interface::LevelSelection);
    c.Field("ScriptWeaponSelection", &reward_video_interface::ScriptWeaponSelection);
    c.Op("double_coins_pressed", &reward_video_interface::double_coins_pressed);
    c.Op("VideoAdCompleted", &reward_video_interface::VideoAdCompleted);
    c.Op("OnMe", &reward_video_interface::OnMe);
    c.Op("OffMe", &reward_video_interface::OffMe);
    c.Op("panel_close_button", &reward_video_interface::panel_close_button);
    c.Op("Weaponpanel_close_button", &reward_video_interface::Weaponpanel_close_button);
    c.Op("OffPanelIfAdGetAmmoNotAvailable", &reward_video_interface::OffPanelIfAdGetAmmoNotAvailable);
    c.Op("MakeEnemiesAllowAttack", &reward_video_interface::MakeEnemiesAllowAttack);
    c.Op("CheckVideoReady", &reward_video_interface::CheckVideoReady);
}

namespace {

// Repeats the operation name given in Reflect. VideoAdCompleted schedules the check under this
// string and OnMe cancels it by the same one, so both must use it.
constexpr char kCheck[] = "CheckVideoReady";

// Panels are optional in the scene; an unset one is skipped.
void SetActive(const Ref<GameObject>& go, bool on) {
    if (GameObject* g = go.get()) g->SetActive(on);
}

// A reward into the wallet; the wallet labels on screen show it at once.
void AddToKey(const std::string& key, int amount) {
    // A key not yet written counts as 0, so a first reward of 1 stores 1. Saving straight away
    // keeps the reward if the game ends soon after.
    PlayerPrefs::SetInt(key, PlayerPrefs::GetInt(key, 0) + amount);
    PlayerPrefs::Save();
    show_values::ShowAll();
}

} // namespace

// The flags are tried in a fixed order and the first one set wins: with is_double_coins and
// ifMedicKit both on, the button pays double coins.
reward_video_interface::Kind reward_video_interface::RewardKind() const {
    if (is_double_coins) return Kind::DoubleCoins;
    if (is_any_panel_to_enable) return Kind::CoinGift;
    if (IsUnlockLevels) return Kind::UnlockLevel;
    if (IsUnlockCarsOrWeapons) return Kind::Weapon;
    if (IsGetAmmoButton) return Kind::Ammo;
    if (ifMedicKit) return Kind::MedKit;
    if (IfAirstrike) return Kind::AirStrike;
    return Kind::None;
}

// The counter is picked by the sum, so buttons with 2 + 3 and 4 + 1 would share one count.
std::string reward_video_interface::CounterKey() const { return prefkeys::VideoAds(CalledFromWeaponNumber + num); }

void reward_video_interface::Start() {
    if (promotion::Online()) return;
    // The ammunition offer loses its whole panel when offline, the other kinds just the button.
    if (RewardKind() == Kind::Ammo)
        SetActive(PanelToOffAfterAd_GetAmmo, false);
    else
        OffMe();
}

void reward_video_interface::OnEnable() { CheckVideoReady(); }

void reward_video_interface::OnMe() {
    // A video is ready, so the repeating check has done its work. OffMe does not cancel it, which
    // lets a hidden button go on looking.
    CancelInvoke(kCheck);
    if (auto* image = GetComponent<Image>()) image->enabled = true;
    Transform* t = transform();
    for (int i = 0; i < t->childCount(); ++i) t->GetChild(i)->gameObject()->SetActive(true);
}

void reward_video_interface::OffMe() {
    // Only the image and the children go; the object itself stays active, so that OnMe can bring
    // the button back.
    if (auto* image = GetComponent<Image>()) image->enabled = false;
    Transform* t = transform();
    for (int i = 0; i < t->childCount(); ++i) t->GetChild(i)->gameObject()->SetActive(false);
}

void reward_video_interface::CheckVideoReady() {
    const Kind kind = RewardKind();
    if (kind == Kind::Weapon) {
        const std::string key = CounterKey();
        if (!PlayerPrefs::HasKey(key)) PlayerPrefs::SetInt(key, 0);
        // Two videos watched out of five show as "2/5". The label is rewritten on each check, so
        // it also follows the count after a reward.
        if (Text* label = NumberText.get())
            label->text = std::to_string(PlayerPrefs::GetInt(key, 0)) + "/" + std::to_string(HowManyAds);
    }
    // Looked up on each check; if the tag finds nothing, the object set earlier is used.
    if (GameObject* ads = GameObject::FindWithTag("ads_obj")) Ads_Obj = ads;
    if (!promotion::Online()) {
        if (kind == Kind::Ammo)
            SetActive(PanelToOffAfterAd_GetAmmo, false);
        else
            OffMe();
    }
    GameObject* ads = Ads_Obj.get();
    // Without an ads object no kind can be offered, so this hides the coin kinds too, which the
    // switch below leaves alone.
    if (!ads) {
        OffMe();
        return;
    }
    AdManager* manager = ads->GetComponent<AdManager>();
    switch (kind) {
    case Kind::UnlockLevel:
    case Kind::Weapon:
    case Kind::MedKit:
    case Kind::AirStrike:
        // A missing AdManager counts as no video loaded.
        if (manager && manager->IsRewardedVideiLoaded_Victory())
            OnMe();
        else
            OffMe();
        break;
    case Kind::Ammo:
        if (manager && manager->IsRewardedVideiLoaded_Victory()) {
            OnMe();
        } else {
            SetActive(PanelToOffAfterAd_GetAmmo, false);
            OffMe();
        }
        break;
    default: // the coin kinds stay as the scene shows them
        break;
    }
}

// Despite the name, this serves each kind except None. The coin kinds, the med kit and the air
// strike hide the button before the video is requested, so it can't be pressed again meanwhile;
// ammunition closes its panel, and the level and weapon buttons stay as they are.
void reward_video_interface::double_coins_pressed() {
    switch (RewardKind()) {
    case Kind::None:
        return;
    case Kind::DoubleCoins:
    case Kind::CoinGift:
    case Kind::MedKit:
    case Kind::AirStrike:
        OffMe();
        break;
    case Kind::Ammo:
        SetActive(PanelToOffAfterAd_GetAmmo, false);
        break;
    default:
        break;
    }
    GameObject* ads = Ads_Obj.get();
    if (!ads) return;
    if (AdManager* manager = ads->GetComponent<AdManager>()) {
        manager->ShowRewardVideoAd_NotEnoughCoins();
        manager->DoubleCoinsButtonObj = gameObject();
    }
}

// Shared by VideoAdCompleted and CompleteMethod; a kind other than the two coin kinds does nothing
// here.
void reward_video_interface::PayCoinKinds(Kind kind) {
    if (kind == Kind::DoubleCoins) {
        // The GUI is looked up at payment, and it does the adding itself; this class writes
        // nothing to the wallet for double coins.
        ingameGUI_script = Object::FindObjectOfType<InGameGUI>();
        if (InGameGUI* gui = ingameGUI_script.get()) gui->reward_video_add_coins();
        OffMe();
    } else if (kind == Kind::CoinGift) {
        SetActive(panel_to_enable_for_reward, true);
        // Settled once and kept, so the label and the wallet get the same number even when it is
        // random.
        const int amount = random_coins_or_not ? Random::Range(random_range_start, random_range_end)
                                               : how_much_coins_to_give;
        if (Text* label = coins_text.get()) label->text = std::to_string(amount);
        AddToKey(prefkeys::kTotalCoins, amount);
    }
}

void reward_video_interface::VideoAdCompleted() {
    const Kind kind = RewardKind();
    switch (kind) {
    case Kind::DoubleCoins:
    case Kind::CoinGift:
        PayCoinKinds(kind);
        break;
    case Kind::UnlockLevel:
        AddToKey(prefkeys::kLevelsUnlocked, 1);
        SetActive(panel_to_enable_for_reward, true);
        SetActive(LevelSelection, false);
        break;
    case Kind::Weapon: {
        const std::string key = CounterKey();
        // With HowManyAds at 3, the first two videos only store 1 and 2, and the third makes the
        // count 3 and grants the weapon. A target of 1 or less grants it on the first.
        const int count = PlayerPrefs::GetInt(key, 0) + 1;
        PlayerPrefs::SetInt(key, count);
        if (count >= HowManyAds) {
            SetActive(panel_to_enable_for_reward, true);
            if (weapon_selection* shop = ScriptWeaponSelection.get()) shop->BuyThisWeapon(num);
            // Ownership and selection are written here as well, so the grant does not depend on a
            // shop being assigned.
            PlayerPrefs::SetInt(prefkeys::WeaponOwned(num), 1);
            PlayerPrefs::SetInt(prefkeys::kWeaponSel, num);
            if (GameObject* panel = panel_to_enable_for_reward.get())
                if (auto* images = panel->GetComponentInChildren<RewardWeaponImages>(true)) images->WeaponToOn(num);
        }
        // These writes bypass AddToKey, so they need their own save; it also keeps the count of a
        // weapon not yet earned.
        PlayerPrefs::Save();
        OffMe();
        // The first check comes after one second and then one each second, until OnMe finds a
        // video ready and cancels it.
        InvokeRepeating(kCheck, 1.0f, 1.0f);
        break;
    }
    case Kind::MedKit:
    case Kind::AirStrike:
        // Hidden until the check scheduled below finds another video, so the same button can pay
        // again later.
        OffMe();
        AddToKey(kind == Kind::MedKit ? prefkeys::kMedicPackCount : prefkeys::kAirStrikeCount, 1);
        InvokeRepeating(kCheck, 1.0f, 1.0f);
        break;
    default: // the ammunition itself is granted by the weapon's offer
        break;
    }
}

void reward_video_interface::CompleteMethod(bool completed, std::string) {
    // A video that was not finished pays nothing.
    if (!completed) return;
    const Kind kind = RewardKind();
    if (kind == Kind::DoubleCoins || kind == Kind::CoinGift) PayCoinKinds(kind);
}

void reward_video_interface::panel_close_button() { SetActive(panel_to_enable_for_reward, false); }
void reward_video_interface::Weaponpanel_close_button() { SetActive(panel_to_enable_for_reward, false); }
// Closes the ammunition offer only; the button's own image and children are not touched.
void reward_video_interface::OffPanelIfAdGetAmmoNotAvailable() { SetActive(PanelToOffAfterAd_GetAmmo, false); }
