// The makers' own icon ad.
#include "game/ads/native_icon_ad.h"

#include "engine/platform/Application.h"
#include "engine/platform/NetworkSettings.h"
#include "engine/ui/UI.h"
#include "game/ads/Get_Data_From_Server.h"
#include "game/ads/links.h"
#include "game/frontend/startup/LogController.h"

// Shows a promoted game's icon and name and opens its link on request. Enabling needs the network
// and an object tagged ads_obj; without either, the object switches itself off. Otherwise the slot
// lists are copied from the loader first and one coroutine then draws from them, until it meets a
// slot without an icon or the object goes inactive. Disabling or destroying the object stops it.
void native_icon_ad::Reflect(ClassBuilder<native_icon_ad>& c) {
    c.Field("MyTextFile", &native_icon_ad::MyTextFile);
    c.Field("server_games_off", &native_icon_ad::server_games_off);
    c.Field("icon", &native_icon_ad::icon);
    c.Field("game_name", &native_icon_ad::game_name);
    c.Field("game_images", &native_icon_ad::game_images);
    c.Field("game_names", &native_icon_ad::game_names);
    c.Field("games_links", &native_icon_ad::games_links);
    c.Field("rand", &native_icon_ad::rand);
    c.Op("open_link", &native_icon_ad::open_link);
    c.Op("open_sponsored_link", &native_icon_ad::open_sponsored_link);
    c.Op("assign_random_game", &native_icon_ad::assign_random_game);
}

void native_icon_ad::OnEnable() {
    if (!promotion::Online() || !GameObject::FindWithTag("ads_obj")) {
        gameObject()->SetActive(false);
        return;
    }
    server_script = promotion::FindLoader();
    promotion::CopyFrom(server_script.get(), game_images, game_names, games_links);
    if (gameObject()->activeInHierarchy()) StartCoroutine(assign_random_game(), "assign_random_game");
}

// Stopping here means that the rotation started by the next OnEnable is the only one running.
void native_icon_ad::OnDisable() { StopAllCoroutines(); }
void native_icon_ad::OnDestroy() { StopAllCoroutines(); }

Routine native_icon_ad::assign_random_game() {
    while (gameObject()->activeInHierarchy()) {
        // The lists are built with kSlots + 1 entries, so slot kSlots is still a valid index and 0
        // is not drawn.
        rand = Random::Range(1, promotion::kSlots + 1);
        if (!promotion::HasIcon(game_images, rand)) co_return; // until the icon is enabled again
        if (icon) {
            if (!promotion::IsOwn(games_links, rand)) {
                icon->sprite = game_images[rand];
                if (game_name) game_name->text = game_names[rand];
            }
        } else if (Application::isDebugBuild() && LogController::can_show_logs) {
            Log::Info("Icon or game name " + gameObject()->name + " is not assigned");
        }
        // Reached with or without an icon assigned, so the loop yields on each pass.
        co_await WaitForSeconds(kRotation);
    }
}

void native_icon_ad::open_link() {
    if (rand >= 0 && rand < static_cast<int>(games_links.size())) links::Open(games_links[rand]);
}

void native_icon_ad::open_sponsored_link() { links::Open(NetworkSettings::String("makers_privacy_page")); }
