// The campaign loader on the ads object: the makers' promoted games (store link, name, icon) and
// their full-screen pictures. Built-in data first, replaced by the campaign server's when both its
// text and its icon atlas arrive; then one picture at a time.
#pragma once

#include "engine/core/Core.h"
#include "engine/render/Texture2D.h"
#include "game/ads/Custom_Interstitial.h"

#include <memory>
#include <string>
#include <vector>

class Sprite;
class Texture2D;

class Get_Data_From_Server : public Behaviour {
    HARROW_CLASS(Get_Data_From_Server, Behaviour)
public:
    enum class screen_type : int { landscape = 0, potrait = 1 };
    enum class game_age_rating : int { kids = 0, mature = 1 };
    // The makers' 52 publisher accounts; their names and campaign bases are in the network settings
    // ("campaign_accounts", in this order).
    enum class Account : int {};
    static constexpr int kAccounts = 52;
    static constexpr int kSlots = 16;
    static constexpr int kInstImages = 5;
    static constexpr int kMinEntries = 37;
    static constexpr int kAtlasSize = 512;
    static constexpr int kIconSize = 128;
    static constexpr size_t kMaxPackageIdLength = 150;
    static constexpr size_t kMaxCampaignTextBytes = 64 * 1024;

    screen_type screen_type_is = screen_type::landscape;
    game_age_rating age_rating = game_age_rating::mature;
    std::string MyWebLink;
    inline static int inst_counter = 1;
    std::string my_package_id;
    // Sized from the start, so a reader before Start finds empty slots rather than no array.
    CampaignImages Selected_Inst_images = std::make_shared<std::vector<std::shared_ptr<Texture2D>>>(kInstImages + 1);
    std::vector<std::string> Selected_inst_links = std::vector<std::string>(kInstImages + 1);
    bool error = false;
    std::string inst_download_image_link;
    bool first_inst_image_download_flag = false;
    Account account_is = static_cast<Account>(0);
    std::vector<std::shared_ptr<Sprite>> native_images = std::vector<std::shared_ptr<Sprite>>(kSlots + 1);
    std::vector<std::string> native_links = std::vector<std::string>(kSlots + 1);
    std::vector<std::string> native_names = std::vector<std::string>(kSlots + 1);
    std::vector<std::string> inst_links = std::vector<std::string>(kInstImages + 1);
    std::string MyTextFile;             // the built-in campaign text, a file in the asset folder
    std::shared_ptr<Texture2D> MyIcons; // the built-in icon atlas

    void Start() override;
    void get_website_links();
    void ProcessAtlasTextFile(const std::string& inputData, const std::shared_ptr<Texture2D>& atlas);
    Routine DownloadNativeGameID();
    Routine set_the_next_server_inst_ad();
    void set_inst_images_after_download();

    // The image segment of this orientation and audience ("debugTest/" in a debug build).
    std::string ImageSegment() const;
    static std::string SegmentFor(screen_type screen, game_age_rating rating, bool debugBuild);
    // The store's page of a package.
    static std::string StoreLink(const std::string& packageId);
    // Letters, digits and "_" in "."-separated segments that start with a letter, of bounded length.
    static bool IsPackageId(const std::string& s);
    // The campaign text's entries: split at commas, empty pieces dropped, the rest trimmed.
    static std::vector<std::string> Entries(const std::string& text);
    // Where icon k (1..16) lies in the atlas, in pixels from the bottom-left corner.
    static Rect IconRect(int k);
    // The built-in campaign text ("" when its file can't be read).
    std::string BuiltInText() const;

    static void Reflect(ClassBuilder<Get_Data_From_Server>& c);

private:
    void ProcessBuiltIn();
    static void AdvanceCounter();
};
