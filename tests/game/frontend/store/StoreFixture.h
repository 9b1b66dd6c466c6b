// A small consumables store built in the test: five pages with buy buttons, the not-enough-coins
// panel, wallet labels of every type, a loading panel that notes what it is asked to load, and a
// main camera that notes its sounds. In a level it also has the player rig, the match state and
// the consumables controller.
#pragma once

#include "../arsenal/ArsenalScreenFixture.h"

#include "engine/ui/Text.h"

#include "game/frontend/store/nec_selection.h"
#include "game/frontend/store/purchase_meta.h"
#include "game/frontend/store/show_values.h"
#include "game/frontend/store/store.h"
#include "game/frontend/store/store_selection.h"
#include "game/mission/match/GameManager.h"
#include "game/mission/powers/store_item_controller.h"

#include <map>
#include <string>

namespace storetest {

using arsenaltest::PanelNotes;
using arsenaltest::SoundNotes;
using coretest::JournalCount;
using coretest::JournalWith;

class LoaderNotes : public Behaviour {
    HARROW_CLASS(LoaderNotes, Behaviour)
public:
    void start_loading(std::string scene) { coretest::Note("load:" + scene); }
    void start_loading_loaded() { coretest::Note("load:<reload>"); }
    static void Reflect(ClassBuilder<LoaderNotes>& c) {
        c.Op("start_loading", &LoaderNotes::start_loading);
        c.Op("start_loading_loaded", &LoaderNotes::start_loading_loaded);
    }
};

class StoreFixture : public arsenaltest::ArsenalFixture {
protected:
    static constexpr int kPages = 5; // 0 unused, 1 med kits ... 4 air strikes

    void SetUp() override {
        ArsenalFixture::SetUp();
        Time::setTimeScale(1);
    }
    void TearDown() override {
        Time::setTimeScale(1);
        ArsenalFixture::TearDown();
    }

    // The level's pieces: the player rig, the match state and the consumables controller.
    void MakeLevel() {
        GameObject* player = GameObject::Create("Player");
        player->tag = "Player";
        GameObject* hud = GameObject::Create("GameManager");
        match = hud->AddComponent<GameManager>();
        GameObject* items = GameObject::Create("StoreItemController");
        items->tag = "store_item_controller";
        controller = items->AddComponent<store_item_controller>();
    }

    // The store, switched off; `open` switches it on over `opener` as the menu and the HUD do.
    void Build() {
        storeObject = GameObject::Create("StorePanel");
        storeObject->SetActive(false);
        store = storeObject->AddComponent<store_selection>();
        nec = GameObject::Create("NecPanel");
        nec->SetActive(false);
        necPanel = nec->AddComponent<nec_selection>();
        store->nec_panel = nec;
        loading = GameObject::Create("LoadingPanel");
        loading->SetActive(false);
        loading->AddComponent<LoaderNotes>();
        store->loading_panel = loading;
        for (int n = 0; n < kPages; ++n) {
            GameObject* page = GameObject::Create("Page" + std::to_string(n));
            page->transform()->SetParent(storeObject->transform(), false);
            store->storePanel.push_back(page);
        }
        for (const auto& [type, name] :
             std::map<show_values::value_type, std::string>{{show_values::value_type::coins, "CoinsLabel"},
                                                            {show_values::value_type::stars, "StarsLabel"},
                                                            {show_values::value_type::medic, "KitsLabel"},
                                                            {show_values::value_type::airstrike, "StrikesLabel"}}) {
            GameObject* o = GameObject::Create(name);
            o->SetActive(false);
            auto* text = o->AddComponent<Text>();
            text->text = "?";
            auto* label = o->AddComponent<show_values>();
            label->type = type;
            label->text = text;
            o->SetActive(true);
            labels[type] = text;
        }
    }

    GameObject* Offer(const std::string& name, int items, int price, int page = 1) {
        GameObject* b = GameObject::Create(name);
        b->transform()->SetParent(store->storePanel[static_cast<size_t>(page)]->transform(), false);
        auto* meta = b->AddComponent<purchase_meta>();
        meta->number_of_items = items;
        meta->price = price;
        return b;
    }

    void Open(GameObject* opener, int page) {
        store->active_panel_no = page;
        storeObject->SetActive(true);
        storeObject->SendMessage("set_prev_panel", Value(opener));
    }

    static GameObject* Opener(const std::string& name) {
        GameObject* o = GameObject::Create(name);
        o->SetActive(false);
        return o;
    }

    int ShownPage() const {
        int shown = -1;
        for (int n = 0; n < kPages; ++n)
            if (store->storePanel[static_cast<size_t>(n)]->activeSelf()) shown = shown == -1 ? n : 99;
        return shown;
    }
    std::string Label(show_values::value_type type) { return labels[type]->text; }
    static int Pref(const char* key) { return PlayerPrefs::GetInt(key, -1); }

    GameObject* storeObject = nullptr; // the not-enough-coins and loading panels are the base's nec and loading
    store_selection* store = nullptr;
    nec_selection* necPanel = nullptr;
    GameManager* match = nullptr;
    store_item_controller* controller = nullptr;
    std::map<show_values::value_type, Text*> labels;
};

} // namespace storetest
