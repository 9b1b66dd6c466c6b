// The makers' own icon ad: a promoted game's icon and name, changed every 2 s.
#pragma once

#include "engine/core/Core.h"
#include "game/ads/PromotionSlots.h"

class Get_Data_From_Server;
class Image;
class Text;

class native_icon_ad : public Behaviour {
    HARROW_CLASS(native_icon_ad, Behaviour)
public:
    static constexpr float kRotation = 2; // game seconds per game

    std::string MyTextFile;
    bool server_games_off = false;
    Ref<Image> icon;
    Ref<Text> game_name;
    promotion::Images game_images = promotion::Images(promotion::kSlots + 1);
    promotion::Strings game_names = promotion::Strings(promotion::kSlots + 1);
    promotion::Strings games_links = promotion::Strings(promotion::kSlots + 1);
    Ref<Get_Data_From_Server> server_script;
    int rand = 0; // current slot

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    void open_link();
    void open_sponsored_link();
    Routine assign_random_game();

    static void Reflect(ClassBuilder<native_icon_ad>& c);
};
