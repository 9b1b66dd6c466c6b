// Store pages by package id.
#include "game/ads/open_adv_games.h"

#include "engine/platform/Application.h"
#include "engine/platform/NetworkSettings.h"
#include "game/ads/Get_Data_From_Server.h"
#include "game/ads/links.h"

std::string open_adv_games::PageFor(const std::string& platform, const std::string& pkg_id) {
    // The id comes from scene data and goes into an address: only a real package id is used.
    if (!Get_Data_From_Server::IsPackageId(pkg_id)) return "";
    // The desktop build opens the store's web page, like the phone and the other desktop player.
    if (platform == "Android" || platform == "Windows" || platform == "Linux")
        return Get_Data_From_Server::StoreLink(pkg_id);
    if (platform == "iPhone") return "itms-apps://" + NetworkSettings::String("ios_store_host") + "/app/id" + pkg_id;
    return "";
}

void open_adv_games::open_link(std::string pkg_id) { links::Open(PageFor(Application::platform(), pkg_id)); }
