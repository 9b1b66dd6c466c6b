// The promotion slots of the banner and the icon ads.
#include "game/ads/PromotionSlots.h"

#include "engine/core/Core.h"
#include "engine/platform/Application.h"
#include "game/ads/Custom_Interstitial.h"
#include "game/ads/Get_Data_From_Server.h"

namespace promotion {

// Gives the banner and the icon ads their own copy of the loader's sixteen slots and answers
// questions about single slots. FindLoader supplies the source for CopyFrom, and the other
// functions work on the copied arrays alone. A slot is taken whole or not at all: without a loader
// icon, its link and name are left too.
void CopyFrom(const Get_Data_From_Server* loader, Images& images, Strings& names, Strings& links) {
    images.resize(kSlots + 1);
    names.resize(kSlots + 1);
    links.resize(kSlots + 1);
    if (!loader) return;
    for (int k = 1; k <= kSlots; ++k) {
        if (k >= static_cast<int>(loader->native_images.size()) || !loader->native_images[k]) continue;
        images[k] = loader->native_images[k];
        if (k < static_cast<int>(loader->native_links.size())) links[k] = loader->native_links[k];
        if (k < static_cast<int>(loader->native_names.size())) names[k] = loader->native_names[k];
    }
}

bool HasIcon(const Images& images, int slot) {
    return slot >= 1 && slot < static_cast<int>(images.size()) && images[slot] != nullptr;
}

// Compares the full link text; a slot outside the array is not the game's own.
bool IsOwn(const Strings& links, int slot) {
    return slot >= 0 && slot < static_cast<int>(links.size()) && links[slot] == Custom_Interstitial::OwnStoreLink();
}

// Collecting the candidates first gives each an equal chance and needs no redraw. Icons play no
// part here; HasIcon answers that separately.
int DrawNotOwn(const Strings& links) {
    std::vector<int> others;
    for (int k = 1; k <= kSlots; ++k)
        if (!IsOwn(links, k)) others.push_back(k);
    if (others.empty()) return 0;
    return others[Random::Range(0, static_cast<int>(others.size()))];
}

Get_Data_From_Server* FindLoader() {
    GameObject* ads = GameObject::FindWithTag("ads_obj");
    return ads ? ads->GetComponent<Get_Data_From_Server>() : nullptr;
}

bool Online() { return Application::internetReachability() != NetworkReachability::NotReachable; }

} // namespace promotion
