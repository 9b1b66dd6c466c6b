// An upgrade row of the arsenal.
#include "game/frontend/arsenal/inventory.h"

#include "engine/platform/PlayerPrefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include "game/frontend/arsenal/ArsenalLooks.h"
#include "game/frontend/arsenal/weapon_selection.h"
#include "game/frontend/store/show_values.h"
#include "game/frontend/startup/PrefKeys.h"

#include <algorithm>

// Runs one upgrade row, from stored level to bar, price and purchase. set_player_prefs builds the
// key in Awake, and fill_bar reads the level through it, draws the row and leaves the level to
// sell in next_invent_no. upgrade_pressed relies on what fill_bar left behind: it charges the
// price shown in the text and stores next_invent_no. After a sale it calls fill_bar again, so the
// row is ready for the next level.
void inventory::Reflect(ClassBuilder<inventory>& c) {
    c.Field("TextForPercent", &inventory::TextForPercent);
    c.Field("inventory_name", &inventory::inventory_name);
    c.Field("weapon_number", &inventory::weapon_number);
    c.Field("initial_value", &inventory::initial_value);
    c.Field("final_value", &inventory::final_value);
    c.Field("upgrade_price_text", &inventory::upgrade_price_text);
    c.Field("upgrade_btn", &inventory::upgrade_btn);
    c.Field("not_enough_coinobj", &inventory::not_enough_coinobj);
    c.Field("bar_image", &inventory::bar_image);
    c.Field("upgrade_prices", &inventory::upgrade_prices);
    c.Field("weapon_name", &inventory::weapon_name);
    c.Field("next_invent_no", &inventory::next_invent_no);
    c.Field("UpgradePartical", &inventory::UpgradePartical);
    c.Op("set_player_prefs", &inventory::set_player_prefs);
    c.Op("fill_bar", &inventory::fill_bar);
    c.Op("upgrade_pressed", &inventory::upgrade_pressed);
    c.Op("show_total_coins", &inventory::show_total_coins);
}

using arsenallooks::Sound;
using arsenallooks::Switch;

int inventory::EffectChild(const std::string& kind) {
    if (kind == "clipsize") return 0;
    if (kind == "damage") return 1;
    return 2;
}

void inventory::Awake() { set_player_prefs(); }

void inventory::OnEnable() { fill_bar(); }

// Has to run before fill_bar and upgrade_pressed, which both use weapon_name as their key. A level
// already stored is left alone.
void inventory::set_player_prefs() {
    weapon_name = prefkeys::WeaponUpgrade(weapon_number, inventory_name);
    if (!PlayerPrefs::HasKey(weapon_name)) PlayerPrefs::SetInt(weapon_name, initial_value);
}

void inventory::fill_bar() {
    const int level = PlayerPrefs::GetInt(weapon_name, initial_value);
    // Level 2 fills 0.4 of the bar and reads 40; from level 5 on the bar is full.
    const float fill = std::clamp(static_cast<float>(level) * 0.2f, 0.0f, 1.0f);
    if (bar_image) bar_image->fillAmount = fill;
    // A hair over the float's value keeps 0.6 * 100 at 60, never 59.
    if (TextForPercent) TextForPercent->text = std::to_string(static_cast<int>(fill * 100.0f + 0.001f));
    if (level < final_value) {
        const int next = level + 1;
        // Entry k is the price of reaching level k, so a row that sells up to level 3 needs at
        // least four entries. The test also keeps the lookup below inside the table.
        if (next >= 0 && next < static_cast<int>(upgrade_prices.size())) {
            if (upgrade_price_text)
                upgrade_price_text->text = std::to_string(upgrade_prices[static_cast<size_t>(next)]);
            Switch(upgrade_btn, true);
        } else {
            // No price for the next level in the table: nothing to sell, never a free level.
            Log::Warning("inventory: ", weapon_name, " has no price for level ", next, "; its upgrade is not offered");
            // An empty text does not parse as a price, so upgrade_pressed buys nothing even if it
            // is called while the button is off.
            if (upgrade_price_text) upgrade_price_text->text.clear();
            Switch(upgrade_btn, false);
        }
        next_invent_no = next;
        return;
    }
    Switch(upgrade_btn, false);
    ShowUpgraded();
    next_invent_no = level;
}

// Until the localisation pack lands, the end state is written as it stands; on merge this is where
// the price text gets the pack's translation marker (only when it has none yet).
void inventory::ShowUpgraded() {
    if (!upgrade_price_text) return;
    upgrade_price_text->text = "UPGRADED";
    // Hides the object that holds the price text, and the text with it.
    if (Transform* parent = upgrade_price_text->transform()->parent()) Switch(parent->gameObject(), false);
}

void inventory::upgrade_pressed() {
    const int coins = PlayerPrefs::GetInt(prefkeys::kTotalCoins, 0);
    const int level = PlayerPrefs::GetInt(weapon_name, initial_value);
    // The level is read from the store again, so a press at the last level stops here before the
    // text, which by then says UPGRADED, is parsed as a price.
    if (level >= final_value) {
        Log::Warning("inventory: ", weapon_name, " is at its last level; nothing bought");
        return;
    }
    int price = 0;
    // The displayed text is the amount charged. A missing text, one that is not a whole number, or
    // a negative one ends the purchase before anything is written.
    if (!upgrade_price_text || !weapon_selection::ParsePrice(upgrade_price_text->text, price) || price < 0) {
        Log::Warning("inventory: the upgrade price of ", weapon_name, " is not a whole number of coins (\"",
                     upgrade_price_text ? upgrade_price_text->text : std::string(), "\"); nothing bought");
        return;
    }
    // Having exactly the price is enough: 500 coins buy a level that costs 500.
    if (coins < price) {
        if (not_enough_coinobj) {
            not_enough_coinobj->SetActive(true);
            not_enough_coinobj->SendMessage("set_prev_panel", Value(gameObject()));
        }
        Sound("Click");
        return;
    }
    if (UpgradePartical) {
        // Ends the timer of an earlier purchase. Left running, it would switch the effect off
        // partway through this one's second.
        StopCoroutine("SwitchEffectOff");
        // Off and on again, so that an effect still showing from the last purchase starts afresh.
        UpgradePartical->SetActive(false);
        UpgradePartical->SetActive(true);
        StartCoroutine(SwitchEffectOff(), "SwitchEffectOff");
        Transform* effect = UpgradePartical->transform();
        const int shown = EffectChild(inventory_name);
        // Leaves one of the first three children on; the bound on childCount allows for an effect
        // with fewer.
        for (int i = 0; i < 3 && i < effect->childCount(); ++i) Switch(effect->GetChild(i)->gameObject(), i == shown);
    }
    PlayerPrefs::SetInt(weapon_name, next_invent_no);
    // Must follow the level write, because it reads the store. Going from level 1 to 2, it draws
    // level 2 and moves next_invent_no on to 3.
    fill_bar();
    // Uses the price parsed earlier, since fill_bar has already replaced the text with that of the
    // next level.
    PlayerPrefs::SetInt(prefkeys::kTotalCoins, coins - price);
    show_total_coins();
    Sound("PurchaseButton");
}

void inventory::show_total_coins() { show_values::ShowAll(); }

// Real time, so the effect also ends while the game is paused.
Routine inventory::SwitchEffectOff() {
    co_await WaitForSecondsRealtime(1.0f);
    Switch(UpgradePartical, false);
}
