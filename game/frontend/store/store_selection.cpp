// The consumables store.
#include "game/frontend/store/store_selection.h"

#include "engine/platform/PlayerPrefs.h"

#include "game/frontend/arsenal/ArsenalLooks.h"
#include "game/frontend/store/purchase_meta.h"
#include "game/frontend/store/show_values.h"
#include "game/mission/match/GameManager.h"
#include "game/mission/powers/store_item_controller.h"
#include "game/frontend/startup/PrefKeys.h"

// Sells med kits, air strikes and armour for coins, and turns between the pages of the store. The
// preferences hold the real balances; the total fields are copies that ReadCounts reloads on
// opening and after a purchase, when it also refreshes the wallet labels and, in a level, the
// consumables controller. A buy method takes its offer from the pressed button, checks the coins,
// and either stores the result or opens the not-enough-coins panel. In a level the store stops
// time while open, so both ways out have to set it running again.
void store_selection::Reflect(ClassBuilder<store_selection>& c) {
    c.Field("nec_panel", &store_selection::nec_panel);
    c.Field("loading_panel", &store_selection::loading_panel);
    c.Field("is_game_play", &store_selection::is_game_play);
    c.Field("total_coins", &store_selection::total_coins);
    c.Field("total_medi_pack", &store_selection::total_medi_pack);
    c.Field("total_air_strike_pack", &store_selection::total_air_strike_pack);
    c.Field("prev_panel", &store_selection::prev_panel);
    c.Field("prev_panel_for_header", &store_selection::prev_panel_for_header);
    c.Field("active_panel_no", &store_selection::active_panel_no);
    c.Field("storePanel", &store_selection::storePanel);
    c.Field("isclickon", &store_selection::isclickon);
    c.Field("counterPanel", &store_selection::counterPanel);
    c.Op("set_prev_panel", &store_selection::set_prev_panel);
    c.Op("Next", &store_selection::Next);
    c.Op("Prev", &store_selection::Prev);
    c.Op("play_btn_pressed", &store_selection::play_btn_pressed);
    c.Op("back_pressed", &store_selection::back_pressed);
    c.Op("buy_medic_pack", &store_selection::buy_medic_pack);
    c.Op("buy_air_strike_pack", &store_selection::buy_air_strike_pack);
    c.Op("buy_armour_pack", &store_selection::buy_armour_pack);
}

using arsenallooks::Switch;

void store_selection::Sound(const char* message, bool requireReceiver) {
    arsenallooks::Sound(message, requireReceiver);
}

// The first opening is enabled before it starts: its pause comes from here.
void store_selection::Start() {
    is_game_play = GameObject::FindWithTag("Player") != nullptr;
    // OnEnable has already read the counts, but perhaps before is_game_play was known, in which
    // case ReadCounts skipped the level's consumables controller. This second read reaches it.
    ReadCounts();
    if (is_game_play) Time::setTimeScale(0);
}

void store_selection::OnEnable() {
    if (is_game_play) Time::setTimeScale(0);
    ReadCounts();
    // Keeps the opening silent: ShowPage plays no click while this is false and then sets it, so
    // the next page turn is heard.
    isclickon = false;
    // Only 0 selects the med kit page; any other number opens the air strike page.
    counterPanel = active_panel_no == 0 ? kMedKitPage : kAirStrikePage;
    ShowPage();
}

// Copies from the preferences to the fields and never the other way, so a new balance must be
// stored before this is called or it is lost from view.
void store_selection::ReadCounts() {
    total_coins = PlayerPrefs::GetInt(prefkeys::kTotalCoins, 0);
    total_medi_pack = PlayerPrefs::GetInt(prefkeys::kMedicPackCount, 0);
    total_air_strike_pack = PlayerPrefs::GetInt(prefkeys::kAirStrikeCount, 0);
    show_values::ShowAll();
    if (!is_game_play) return;
    if (auto* items = Object::FindObjectOfType<store_item_controller>())
        items->calculate_variable_values();
    else
        Log::Warning("store: no consumables controller in this level to take the new counts");
}

void store_selection::ShowPage() {
    // A page the scene does not have (a store with too few pages) falls back to the first.
    if (counterPanel < 1 || counterPanel > LastPage()) counterPanel = 1;
    // Switches off every entry, including entry 0, which is never switched on because page numbers
    // start at 1.
    for (const Ref<GameObject>& page : storePanel) Switch(page, false);
    // Tested again because a store without pages still ends up with page 1 after the fallback, and
    // indexing the list would then run past its end.
    if (counterPanel <= LastPage()) Switch(storePanel[static_cast<size_t>(counterPanel)], true);
    if (isclickon)
        Sound("Click", true);
    else
        isclickon = true;
}

void store_selection::Next() {
    counterPanel += 1;
    // Wraps round: with 3 as the last page, Next goes from 3 to 4 and so to 1, while Prev goes
    // from 1 to 0 and so to 3.
    if (counterPanel > LastPage()) counterPanel = 1;
    ShowPage();
}

void store_selection::Prev() {
    counterPanel -= 1;
    if (counterPanel < 1) counterPanel = LastPage();
    ShowPage();
}

// ---------------------------------------------------------------- purchases

bool store_selection::Offer(GameObject* obj_clicked, int& items, int& price) const {
    purchase_meta* meta = obj_clicked ? obj_clicked->GetComponent<purchase_meta>() : nullptr;
    if (!meta) {
        Log::Warning("store: the button pressed carries no offer; nothing bought");
        return false;
    }
    // A negative price would add coins when subtracted, and a negative item count would take stock
    // away. Zero is allowed, so an offer can be free.
    if (meta->price < 0 || meta->number_of_items < 0) {
        Log::Warning("store: the offer of ", obj_clicked->name, " is negative (", meta->number_of_items, " for ",
                     meta->price, "); nothing bought");
        return false;
    }
    // The results are written only once the offer has passed, so on a refusal the caller's
    // variables keep their old values.
    items = meta->number_of_items;
    price = meta->price;
    return true;
}

void store_selection::OpenNotEnoughCoins() {
    if (!nec_panel) {
        Log::Warning("store: not enough coins, and no panel to say so");
        return;
    }
    nec_panel->SetActive(true);
    // Hands over this store as the panel to return to, so that ok_pressed there brings the player
    // back here.
    nec_panel->SendMessage("set_prev_panel", Value(gameObject()));
}

// Shared by both consumables; countKey and field must belong to the same item. With 120 coins, 2
// kits stored and an offer of 3 for 50, it stores 70 coins and 5 kits.
void store_selection::BuyConsumable(GameObject* obj_clicked, const char* countKey, int& field) {
    int items = 0, price = 0;
    if (!Offer(obj_clicked, items, price)) return;
    const int coins = PlayerPrefs::GetInt(prefkeys::kTotalCoins, 0);
    // A balance equal to the price is enough and leaves 0 coins.
    if (coins < price) {
        OpenNotEnoughCoins();
        Sound("Click", true);
        return;
    }
    PlayerPrefs::SetInt(prefkeys::kTotalCoins, coins - price);
    PlayerPrefs::SetInt(countKey, PlayerPrefs::GetInt(countKey, 0) + items);
    field += items;
    Sound("PurchaseButton", false);
    // Has to follow both writes, because it reloads the totals from the preferences and passes the
    // new state on to the labels and the level.
    ReadCounts();
}

void store_selection::buy_medic_pack(GameObject* obj_clicked) {
    BuyConsumable(obj_clicked, prefkeys::kMedicPackCount, total_medi_pack);
}

void store_selection::buy_air_strike_pack(GameObject* obj_clicked) {
    BuyConsumable(obj_clicked, prefkeys::kAirStrikeCount, total_air_strike_pack);
}

void store_selection::buy_armour_pack(GameObject* obj_clicked) {
    int items = 0, price = 0;
    // Armour is stored as a state and not as a count, so the number of items is checked with the
    // offer but not used afterwards.
    if (Offer(obj_clicked, items, price)) {
        // The balance is read now, not when the store opened: a stale count must never pay.
        const int coins = PlayerPrefs::GetInt(prefkeys::kTotalCoins, 0);
        if (coins < price) {
            OpenNotEnoughCoins();
        } else {
            PlayerPrefs::SetInt(prefkeys::kTotalCoins, coins - price);
            PlayerPrefs::SetInt(prefkeys::kArmourSelected, 0);
            PlayerPrefs::SetInt(prefkeys::kArmourEquipped, 1);
            ReadCounts();
        }
    }
    // Played whatever the outcome, whereas BuyConsumable has its own sound for a purchase and none
    // for a rejected offer.
    Sound("Click", true);
}

// ---------------------------------------------------------------- leaving

void store_selection::play_btn_pressed() {
    if (is_game_play) {
        // Undoes the pause set on opening, for both in-level cases below: the level loaded again
        // or resumed.
        Time::setTimeScale(1);
        GameManager* match = Object::FindObjectOfType<GameManager>();
        // Once the match has ended there is nothing to resume, so the active scene is loaded
        // again; otherwise the previous panel comes back and play goes on.
        if (match && match->game_end_called) {
            gameObject()->SetActive(false);
            if (loading_panel) {
                loading_panel->SetActive(true);
                loading_panel->SendMessage("start_loading_loaded");
            } else {
                Log::Warning("store: no loading panel; loading this level again directly");
                SceneManager::LoadScene(SceneManager::GetActiveScene().name());
            }
        } else {
            Switch(prev_panel, true);
            gameObject()->SetActive(false);
        }
        Sound("Click", true);
        return;
    }
    if (loading_panel) {
        loading_panel->SetActive(true);
        // The text is the scene name that start_loading expects, not a page or a level count.
        loading_panel->SendMessage("start_loading", Value(std::string("1")));
    } else {
        Log::Warning("store: no loading panel; loading the level directly");
        SceneManager::LoadScene("1");
    }
    gameObject()->SetActive(false);
    Sound("Click", true);
}

void store_selection::back_pressed() {
    Switch(prev_panel, true);
    gameObject()->SetActive(false);
    Sound("Click", true);
    // Set outside a level too, where the store has not stopped time. Unlike play_btn_pressed, this
    // way out does not look at whether the match has ended and simply returns to the previous
    // panel.
    Time::setTimeScale(1);
}
