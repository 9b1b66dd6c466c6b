// The makers' own full-screen ad.
#include "game/ads/Custom_Interstitial.h"

#include "engine/platform/Application.h"
#include "engine/platform/NetworkSettings.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Image.h"
#include "game/ads/BannerHandlerScript.h"
#include "game/ads/Get_Data_From_Server.h"
#include "game/ads/VantelAds.h"
#include "game/ads/PromotionSlots.h"
#include "game/ads/links.h"

// Shows a full-screen promotional picture with a link, taken from numbered slots that start with
// the scene's pictures and are overwritten by the loader's downloads. Start and OnEnable pull the
// downloads in, Show_Custom_Interstitial picks a slot and sets the picture and SelectedLink, and
// open_game follows that link. UI_Close_btn asks the loader for the next ad and then calls
// close_btn, which hides the picture and, in game, has the open panel's banner switch run again.
void Custom_Interstitial::Reflect(ClassBuilder<Custom_Interstitial>& c) {
    c.Field("IsInGame", &Custom_Interstitial::IsInGame);
    c.Field("LevelStartPanel", &Custom_Interstitial::LevelStartPanel);
    c.Field("PausePanel", &Custom_Interstitial::PausePanel);
    c.Field("VictoryPanel", &Custom_Interstitial::VictoryPanel);
    c.Field("FailPanel", &Custom_Interstitial::FailPanel);
    c.Field("SettingsPanel", &Custom_Interstitial::SettingsPanel);
    c.Field("RateUsPanel", &Custom_Interstitial::RateUsPanel);
    c.Field("TimerImageObj", &Custom_Interstitial::TimerImageObj);
    c.Field("inst_bg", &Custom_Interstitial::inst_bg);
    c.Field("inst_images", &Custom_Interstitial::sceneImages_);
    c.Field("links", &Custom_Interstitial::links);
    c.Field("random_number_for_links", &Custom_Interstitial::random_number_for_links);
    c.Field("SelectedLink", &Custom_Interstitial::SelectedLink);
    c.Op("Show_Custom_Interstitial", &Custom_Interstitial::Show_Custom_Interstitial);
    c.Op("open_game", &Custom_Interstitial::open_game);
    c.Op("open_privacy", &Custom_Interstitial::open_privacy);
    c.Op("UI_Close_btn", &Custom_Interstitial::UI_Close_btn);
    c.Op("close_btn", &Custom_Interstitial::close_btn);
    c.Op("ShowBannerRespectively", &Custom_Interstitial::ShowBannerRespectively);
    c.Op("Show_Banner", &Custom_Interstitial::Show_Banner);
    c.Op("Hide_Banner", &Custom_Interstitial::Hide_Banner);
}

std::string Custom_Interstitial::OwnStoreLink() { return Get_Data_From_Server::StoreLink(Application::identifier()); }

void Custom_Interstitial::Awake() {
    gameObject()->tag = "inst_ads_object";
    // The scene's pictures are copied, so a download never writes into the scene's own list.
    sceneImages_.resize(kPictures + 1);
    inst_images = std::make_shared<std::vector<std::shared_ptr<Texture2D>>>(sceneImages_);
    // Pictures are numbered from 1 to kPictures, so both lists need kPictures + 1 entries; index 0
    // is not picked.
    links.resize(kPictures + 1);
    if (GameObject* ads = GameObject::FindWithTag("ads_obj")) {
        ads_obj = ads;
        if (VantelAds* network = ads->GetComponent<VantelAds>()) network->LoadVantelAds();
    }
    custom_ins_started = false;
    close_btn();
}

void Custom_Interstitial::Start() { TakeFromLoader(); }

// Downloads may have arrived since the last time, so they are taken again at each enable; offline,
// the picture is hidden at once.
void Custom_Interstitial::OnEnable() {
    TakeFromLoader();
    if (!promotion::Online()) close_btn();
}

void Custom_Interstitial::TakeFromLoader() {
    if (GameObject* ads = GameObject::FindWithTag("ads_obj"))
        if (auto* loader = ads->GetComponent<Get_Data_From_Server>()) server_obj = loader;
    // If the lookup above finds no loader, one found earlier is still used.
    if (Get_Data_From_Server* loader = server_obj.get()) {
        if (!inst_images) inst_images = std::make_shared<std::vector<std::shared_ptr<Texture2D>>>(kPictures + 1);
        if (inst_images->size() < kPictures + 1) inst_images->resize(kPictures + 1);
        const auto& downloaded = loader->Selected_Inst_images;
        // Capped at the size of the local lists, so a longer download cannot write past them; with
        // no download n is 0 and the loop is skipped. links got its size in Awake, which must have
        // run before.
        const int n = downloaded ? std::min<int>(static_cast<int>(downloaded->size()), kPictures + 1) : 0;
        for (int k = 1; k < n; ++k) {
            // A slot without a downloaded picture keeps its present picture and link.
            if (!(*downloaded)[k]) continue;
            (*inst_images)[k] = (*downloaded)[k];
            if (k < static_cast<int>(loader->Selected_inst_links.size())) links[k] = loader->Selected_inst_links[k];
        }
    }
    const Ref<GameObject>* panels[] = {&LevelStartPanel, &PausePanel,    &VictoryPanel,
                                       &FailPanel,       &SettingsPanel, &RateUsPanel};
    bool all = true, anyActive = false;
    for (const Ref<GameObject>* p : panels) {
        if (!*p)
            all = false;
        else if ((*p)->activeInHierarchy())
            anyActive = true;
    }
    // The scene counts as in game once all six panels are assigned and at least one is active.
    // Nothing here sets the flag back to false, so it stays after the panels close.
    if (all && anyActive) IsInGame = true;
}

// Returns a slot from 1 to kPictures whose link is not this game's own store page, or 0 when every
// slot links there. The current number is kept if it qualifies. If slot 2 is current and holds the
// own link, a random slot is drawn from the others that do not.
int Custom_Interstitial::PickNumber(int current) const {
    const std::string own = OwnStoreLink();
    auto isOwn = [&](int k) { return k < static_cast<int>(links.size()) && links[k] == own; };
    // A counter outside the slots starts again from 1, so the result can be used as an index.
    if (current < 1 || current > kPictures) current = 1;
    if (!isOwn(current)) return current;
    std::vector<int> others;
    for (int k = 1; k <= kPictures; ++k)
        if (!isOwn(k)) others.push_back(k);
    if (others.empty()) return 0;
    return others[Random::Range(0, static_cast<int>(others.size()))];
}

void Custom_Interstitial::Show_Custom_Interstitial() {
    if (!promotion::Online()) {
        close_btn();
        return;
    }
    const int k = PickNumber(Get_Data_From_Server::inst_counter);
    if (k == 0) return; // every picture promotes this game itself: nothing to show
    if (TimerImageObj) TimerImageObj->SetActive(true);
    custom_ins_started = true;
    // Picture and link change together, so that a tap opens what is shown. If either is missing,
    // the background keeps its earlier texture and SelectedLink its earlier value.
    if (inst_images && k < static_cast<int>(inst_images->size()) && (*inst_images)[k] && !links[k].empty()) {
        if (inst_bg) inst_bg->texture = (*inst_images)[k];
        SelectedLink = links[k];
    }
    if (inst_bg) inst_bg->gameObject()->SetActive(true);
}

void Custom_Interstitial::open_game() {
    links::Open(SelectedLink);
    UI_Close_btn();
}

void Custom_Interstitial::open_privacy() {
    links::Open(NetworkSettings::String("makers_privacy_page"));
    UI_Close_btn();
}

// The closing path for a tap: unlike close_btn, it clears custom_ins_started and moves the loader
// on to its next ad.
void Custom_Interstitial::UI_Close_btn() {
    custom_ins_started = false;
    // The loader may not have been found earlier, so it is looked up once more; without one the ad
    // still closes.
    if (!server_obj)
        if (GameObject* ads = GameObject::FindWithTag("ads_obj"))
            server_obj = ads->GetComponent<Get_Data_From_Server>();
    if (Get_Data_From_Server* loader = server_obj.get())
        StartCoroutine(loader->set_the_next_server_inst_ad(), "set_the_next_server_inst_ad");
    close_btn();
}

// Also runs from Awake and when offline, where no ad need have been shown, so it has to work with
// nothing open.
void Custom_Interstitial::close_btn() {
    if (inst_bg) inst_bg->gameObject()->SetActive(false);
    if (IsInGame) ShowBannerRespectively();
}

// The first active panel in this order decides. With both the pause and settings panels active,
// the pause panel is used, and the search ends there even if it has no banner switch.
void Custom_Interstitial::ShowBannerRespectively() {
    for (const Ref<GameObject>* p :
         {&LevelStartPanel, &PausePanel, &VictoryPanel, &FailPanel, &SettingsPanel, &RateUsPanel}) {
        if (!*p || !(*p)->activeInHierarchy()) continue;
        // Called directly because the panel is already active; this makes its switch apply its
        // banner option again.
        if (auto* banner = (*p)->GetComponent<BannerHandlerScript>()) banner->OnEnable();
        return;
    }
}
