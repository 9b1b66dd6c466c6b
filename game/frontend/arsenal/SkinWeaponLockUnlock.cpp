// A skin card.
#include "game/frontend/arsenal/SkinWeaponLockUnlock.h"

#include "engine/platform/PlayerPrefs.h"
#include "engine/ui/Text.h"

#include "game/frontend/arsenal/ArsenalLooks.h"
#include "game/frontend/arsenal/weapon_selection.h"
#include "game/frontend/startup/LogController.h"
#include "game/frontend/store/show_values.h"
#include "game/frontend/startup/PrefKeys.h"

// Sells and applies one weapon skin, with the lasting state held in PlayerPrefs: an owned flag for
// each weapon and skin, and one applied skin number for each weapon. OnEnable grants the first
// skin if needed and draws the card from the store. ApplyClicked and BuyClicked switch this card's
// own objects directly, write the store, and then have the weapon's other cards read it again, so
// the writes must come before RefreshSiblings.
void SkinWeaponLockUnlock::Reflect(ClassBuilder<SkinWeaponLockUnlock>& c) {
    c.Field("WeaponNum", &SkinWeaponLockUnlock::WeaponNum);
    c.Field("SkinNum", &SkinWeaponLockUnlock::SkinNum);
    c.Field("LockedObj", &SkinWeaponLockUnlock::LockedObj);
    c.Field("UnLockedObj", &SkinWeaponLockUnlock::UnLockedObj);
    c.Field("NecPanel", &SkinWeaponLockUnlock::NecPanel);
    c.Field("ApplyButton", &SkinWeaponLockUnlock::ApplyButton);
    c.Field("AppliedButton", &SkinWeaponLockUnlock::AppliedButton);
    c.Op("ApplyClicked", &SkinWeaponLockUnlock::ApplyClicked);
    c.Op("BuyClicked", &SkinWeaponLockUnlock::BuyClicked);
    c.Op("show_total_coins", &SkinWeaponLockUnlock::show_total_coins);
}

using arsenallooks::Sound;
using arsenallooks::Switch;

std::string SkinWeaponLockUnlock::OwnedKey(int weapon, int skin) { return prefkeys::SkinOwned(weapon, skin); }

std::string SkinWeaponLockUnlock::AppliedKey(int weapon) { return prefkeys::WeaponSkin(weapon); }

void SkinWeaponLockUnlock::OnEnable() {
    // The first skin of every weapon is owned from the start.
    if (SkinNum == 1 && !PlayerPrefs::HasKey(OwnedKey(WeaponNum, 1))) PlayerPrefs::SetInt(OwnedKey(WeaponNum, 1), 1);
    if (LogController::can_show_logs)
        Log::Info("skin ", SkinNum, " of weapon ", WeaponNum,
                  " owned: ", PlayerPrefs::GetInt(OwnedKey(WeaponNum, SkinNum), 0));
    ShowLooks();
}

void SkinWeaponLockUnlock::ShowLooks() {
    const bool owned = PlayerPrefs::GetInt(OwnedKey(WeaponNum, SkinNum), 0) == 1;
    Switch(LockedObj, !owned);
    Switch(UnLockedObj, owned);
    // A locked card leaves both apply buttons in the state they were in; they are set only once
    // the skin is owned.
    if (!owned) return;
    // One number is stored per weapon, so cards with different skin numbers cannot both match.
    // With nothing stored the value is 0, so an owned skin 1 still offers its apply button.
    const bool applied = PlayerPrefs::GetInt(AppliedKey(WeaponNum), 0) == SkinNum;
    Switch(AppliedButton, applied);
    Switch(ApplyButton, !applied);
}

void SkinWeaponLockUnlock::RefreshSiblings() const {
    // This card is left out because the callers have already set its buttons, and cards of other
    // weapons depend on other keys.
    for (SkinWeaponLockUnlock* card : Object::FindObjectsOfType<SkinWeaponLockUnlock>())
        if (card != this && card->WeaponNum == WeaponNum) card->ShowLooks();
}

void SkinWeaponLockUnlock::ApplyClicked() {
    // Only an owned skin can be worn.
    if (PlayerPrefs::GetInt(OwnedKey(WeaponNum, SkinNum), 0) != 1) {
        Log::Warning("SkinWeaponLockUnlock: skin ", SkinNum, " of weapon ", WeaponNum, " is not owned; not applied");
        return;
    }
    Switch(ApplyButton, false);
    Switch(AppliedButton, true);
    // Must be stored before the siblings refresh. When skin 3 replaces skin 2, card 2 reads 3,
    // finds it differs from its own number and shows its apply button again.
    PlayerPrefs::SetInt(AppliedKey(WeaponNum), SkinNum);
    RefreshSiblings();
    Sound("Click");
}

void SkinWeaponLockUnlock::BuyClicked(Text* coins_req) {
    int price = 0;
    // The price is read from the label's text, so the label must hold a bare number that
    // ParsePrice accepts. A negative price is refused because the subtraction below would add
    // coins: 100 coins at a price of -50 would become 150.
    if (!coins_req || !weapon_selection::ParsePrice(coins_req->text, price) || price < 0) {
        Log::Warning("SkinWeaponLockUnlock: the price of skin ", SkinNum, " of weapon ", WeaponNum,
                     " is not a whole number of coins (\"", coins_req ? coins_req->text : std::string(),
                     "\"); nothing bought");
        return;
    }
    const int coins = PlayerPrefs::GetInt(prefkeys::kTotalCoins, 0);
    // An exact balance is enough: 500 coins buy a skin priced 500 and leave 0. A shortage returns
    // before anything is written to the store.
    if (coins < price) {
        if (!NecPanel) return;
        NecPanel->SetActive(true);
        NecPanel->SendMessage("set_prev_panel", Value(gameObject()));
        Sound("Click");
        return;
    }
    PlayerPrefs::SetInt(OwnedKey(WeaponNum, SkinNum), 1);
    Switch(LockedObj, false);
    Switch(UnLockedObj, true);
    Switch(ApplyButton, false);
    Switch(AppliedButton, true);
    PlayerPrefs::SetInt(AppliedKey(WeaponNum), SkinNum);
    // Uses the balance read before the check, so nothing between that read and this write may
    // change the stored coins. With 1200 coins and a price of 450, 750 are stored.
    PlayerPrefs::SetInt(prefkeys::kTotalCoins, coins - price);
    RefreshSiblings();
    show_total_coins();
    Sound("Click");
}

void SkinWeaponLockUnlock::show_total_coins() { show_values::ShowAll(); }
