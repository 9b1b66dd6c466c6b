// The makers' own banner.
#include "game/ads/custom_banner_timer.h"

#include "engine/platform/Application.h"
#include "engine/ui/UI.h"
#include "game/ads/Get_Data_From_Server.h"
#include "game/ads/PromotionSlots.h"
#include "game/ads/links.h"

// Rotates a promotion banner over games other than this one. Enabling copies the slot lists from
// the loader and, if the banner is allowed, on_btn_banner starts one coroutine that draws a slot,
// shows its icon and name, and waits before drawing again. Called records that a rotation was
// started and keeps a second from running beside it; StopAndHide and OnDisable clear it, so a
// later enable can start over. The slot in rand is shared with open_link, which opens the link at
// that index.
void custom_banner_timer::Reflect(ClassBuilder<custom_banner_timer>& c) {
    c.Field("MyTextFile", &custom_banner_timer::MyTextFile);
    c.Field("CanShowCustomBanner", &custom_banner_timer::CanShowCustomBanner);
    c.Field("banner_obj", &custom_banner_timer::banner_obj);
    c.Field("icon", &custom_banner_timer::icon);
    c.Field("game_name", &custom_banner_timer::game_name);
    c.Field("game_images", &custom_banner_timer::game_images);
    c.Field("game_names", &custom_banner_timer::game_names);
    c.Field("games_links", &custom_banner_timer::games_links);
    c.Field("rand", &custom_banner_timer::rand);
    c.Op("on_btn_banner", &custom_banner_timer::on_btn_banner);
    c.Op("close_btn_banner", &custom_banner_timer::close_btn_banner);
    c.Op("disable_all", &custom_banner_timer::disable_all);
    c.Op("open_link", &custom_banner_timer::open_link);
    c.Op("assign_random_game", &custom_banner_timer::assign_random_game);
}

void custom_banner_timer::Awake() {
    gameObject()->tag = "custom_banner_timer";
    // A failed tag lookup keeps whatever ads_obj the scene has set.
    if (GameObject* ads = GameObject::FindWithTag("ads_obj")) ads_obj = ads;
}

void custom_banner_timer::OnEnable() {
    server_script = promotion::FindLoader();
    promotion::CopyFrom(server_script.get(), game_images, game_names, games_links);
    if (CanShowCustomBanner) on_btn_banner();
}

void custom_banner_timer::Start() {
    if (!promotion::Online()) StopAndHide();
}

void custom_banner_timer::OnDisable() { Called = false; }

void custom_banner_timer::StopAndHide() {
    Called = false;
    StopAllCoroutines();
    disable_all();
}

void custom_banner_timer::on_btn_banner() {
    if (!promotion::Online() || !CanShowCustomBanner) {
        StopAndHide();
        return;
    }
    // A repeated call leaves the running rotation alone instead of restarting its wait.
    if (Called) return;
    Called = true;
    StopAllCoroutines();
    rand = Random::Range(1, promotion::kSlots + 1);
    if (gameObject()->activeInHierarchy()) StartCoroutine(assign_random_game(), "assign_random_game");
}

void custom_banner_timer::close_btn_banner() { StopAndHide(); }

void custom_banner_timer::disable_all() {
    if (banner_obj)
        banner_obj->SetActive(false);
    else if (Application::isDebugBuild())
        Log::Error("Banner obj not assigned");
}

void custom_banner_timer::open_link() {
    // Both rand and the list are reflected fields, so the index is checked against the real size
    // first.
    if (rand >= 0 && rand < static_cast<int>(games_links.size())) links::Open(games_links[rand]);
}

Routine custom_banner_timer::assign_random_game() {
    while (gameObject()->activeInHierarchy()) {
        if (!banner_obj) {
            if (Application::isDebugBuild()) Log::Error("Banner obj not assigned");
        } else {
            // Never the game itself; with nothing else to promote the banner stays away.
            const int slot = promotion::DrawNotOwn(games_links);
            // Slots count from 1, which leaves 0 free to mean that no other game was found; the
            // rotation then ends instead of waiting.
            if (slot == 0) {
                banner_obj->SetActive(false);
                co_return;
            }
            banner_obj->SetActive(true);
            rand = slot;
            if (promotion::HasIcon(game_images, rand)) {
                if (icon) icon->sprite = game_images[rand];
                if (game_name) game_name->text = game_names[rand];
            }
        }
        // The wait sits outside both branches: with no banner_obj the loop would otherwise spin
        // without ever yielding.
        co_await WaitForSeconds(kRotation);
    }
}
