// The makers' own banner: one promoted game's icon and name, changed every 6 s.
#pragma once

#include "engine/core/Core.h"
#include "game/ads/PromotionSlots.h"

class Get_Data_From_Server;
class Image;
class Text;

class custom_banner_timer : public Behaviour {
    HARROW_CLASS(custom_banner_timer, Behaviour)
public:
    static constexpr float kRotation = 6; // game seconds per game

    std::string MyTextFile;
    bool CanShowCustomBanner = true;
    Ref<GameObject> banner_obj;
    Ref<Image> icon;
    Ref<Text> game_name;
    promotion::Images game_images = promotion::Images(promotion::kSlots + 1);   // icon per slot
    promotion::Strings game_names = promotion::Strings(promotion::kSlots + 1);  // name per slot
    promotion::Strings games_links = promotion::Strings(promotion::kSlots + 1); // store link per slot
    int rand = 0;                                                               // current slot
    Ref<Get_Data_From_Server> server_script;
    Ref<GameObject> ads_obj;
    bool Called = false; // the rotation is running

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

    void on_btn_banner();
    void close_btn_banner();
    void disable_all();
    void open_link();
    Routine assign_random_game();
    // Stops the rotation and hides the banner.
    void StopAndHide();

    static void Reflect(ClassBuilder<custom_banner_timer>& c);
};
