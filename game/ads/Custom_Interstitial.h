// The makers' own full-screen ad: a picture of one of their games that opens its store page when
// tapped, with a close button, a privacy button and a short countdown. While it is up the static
// flag is set, and the sliding UI tweens wait for it.
#pragma once

#include "engine/core/Core.h"
#include "game/ads/AdTypes.h"

#include <memory>
#include <string>
#include <vector>

class Get_Data_From_Server;
class RawImage;
class Texture2D;

using CampaignImages = std::shared_ptr<std::vector<std::shared_ptr<Texture2D>>>;

class Custom_Interstitial : public Behaviour {
    HARROW_CLASS(Custom_Interstitial, Behaviour)
public:
    static constexpr int kPictures = 5; // interstitial numbers 1 to 5; entry 0 is not read

    bool IsInGame = false; // the scene is a level
    Ref<GameObject> LevelStartPanel, PausePanel, VictoryPanel, FailPanel, SettingsPanel, RateUsPanel;
    Ref<GameObject> TimerImageObj; // the countdown shown with the ad
    Ref<RawImage> inst_bg;         // the full-screen picture; its object is the visible ad
    // Picture per interstitial number: the scene's built-in ones until the campaign loader hands
    // over its own array.
    CampaignImages inst_images;
    std::vector<std::string> links = std::vector<std::string>(kPictures + 1); // store link per number
    Ref<Get_Data_From_Server> server_obj;
    int random_number_for_links = 0;
    inline static bool custom_ins_started = false; // the ad is on screen
    Ref<GameObject> ads_obj;
    std::string SelectedLink; // store link of the picture on screen

    void Awake() override;
    void Start() override;
    void OnEnable() override;

    void Show_Custom_Interstitial();
    void open_game();
    void open_privacy();
    void UI_Close_btn();
    void close_btn();
    void ShowBannerRespectively();
    void Show_Banner(BANNERTYPE) {}
    void Hide_Banner() {}

    // The interstitial number to show when the loader's counter points at `current`: that one,
    // unless its link is this game's own; then one of the others drawn at random; 0 when every
    // link is the game's own.
    int PickNumber(int current) const;
    // The store page of this game itself, which no promotion shows.
    static std::string OwnStoreLink();

    static void Reflect(ClassBuilder<Custom_Interstitial>& c);

private:
    void TakeFromLoader();
    std::vector<std::shared_ptr<Texture2D>> sceneImages_; // the scene's built-in pictures
};
