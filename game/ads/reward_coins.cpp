// The coin-gift panel.
#include "game/ads/reward_coins.h"

#include "engine/render/Camera.h"

void reward_coins::OnEnable() {
    if (GameObject* ads = GameObject::FindWithTag("ads_obj")) ads_obj = ads;
    // The menu panel under the gift is hidden while it shows; the last one open is the one to return to.
    for (const Ref<GameObject>* panel :
         {&main_menu_panel, &setting_menu_panel, &level_selection_panel, &character_Selection}) {
        GameObject* go = panel->get();
        if (!go || !go->activeInHierarchy()) continue;
        prev_panel = go;
        go->SetActive(false);
    }
}

void reward_coins::ok_pressed() {
    gameObject()->SetActive(false);
    if (GameObject* prev = prev_panel.get()) prev->SetActive(true);
    if (Camera* cam = Camera::main()) cam->gameObject()->SendMessage("Click", SendMessageOptions::DontRequireReceiver);
}
