// The top-new-game button.
#include "game/ads/Top_new_games.h"

#include "engine/platform/Application.h"
#include "game/ads/Custom_Interstitial.h"
#include "game/ads/Get_Data_From_Server.h"
#include "game/ads/PromotionSlots.h"
#include "game/ads/links.h"

// Opens the store page of one of the loader's five full-screen promotions, drawn anew on each
// press. Start hides the button when offline and otherwise looks up the loader once. The links are
// read at the press, so a campaign that arrives after Start still counts.
void Top_new_games::Reflect(ClassBuilder<Top_new_games>& c) {
    c.Op("open_top_new_game", &Top_new_games::open_top_new_game);
}

void Top_new_games::Start() {
    if (!promotion::Online()) {
        gameObject()->SetActive(false);
        return;
    }
    server_script = promotion::FindLoader();
}

void Top_new_games::open_top_new_game() {
    Get_Data_From_Server* loader = server_script.get();
    if (!loader) {
        links::Open(links::more_games_link1);
        return;
    }
    // Draws 1 to 5; entry 0 repeats number 1 and would double its chance.
    const int k = Random::Range(1, Get_Data_From_Server::kInstImages + 1);
    const std::string link = k < static_cast<int>(loader->Selected_inst_links.size()) ? loader->Selected_inst_links[k]
                                                                                      : "";
    if (link.empty())
        links::Open(links::more_games_link1);
    else if (link == Custom_Interstitial::OwnStoreLink())
        links::Open(links::more_games_link);
    else
        links::Open(link);
}
