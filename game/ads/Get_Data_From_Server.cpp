// The campaign loader.
#include "game/ads/Get_Data_From_Server.h"

#include "engine/data/SceneFiles.h"
#include "engine/platform/Application.h"
#include "engine/platform/NetworkSettings.h"
#include "engine/platform/WebRequest.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Sprite.h"
#include "game/frontend/startup/LogController.h"

#include <cctype>
#include <fstream>
#include <sstream>

namespace {
// Fills the promotion arrays twice at most: Start loads the built-in text and atlas, then a
// coroutine asks the campaign server for both and sends them through the same parser,
// ProcessAtlasTextFile. The picture routine then fetches one full-screen picture per run, at the
// number in inst_counter, and hands the shared array to the interstitial. The error flag links the
// steps: while it is set, a picture run only moves the counter on. Numbers count from 1, so each
// array has one entry more than its slots.
std::string Trimmed(const std::string& s) {
    size_t b = 0, e = s.size();
    while (b < e && std::isspace(static_cast<unsigned char>(s[b]))) ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1]))) --e;
    return s.substr(b, e - b);
}

bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
} // namespace

void Get_Data_From_Server::Reflect(ClassBuilder<Get_Data_From_Server>& c) {
    c.Field("screen_type_is", &Get_Data_From_Server::screen_type_is);
    c.Field("age_rating", &Get_Data_From_Server::age_rating);
    c.Field("account_is", &Get_Data_From_Server::account_is);
    c.Field("MyTextFile", &Get_Data_From_Server::MyTextFile);
    c.Field("MyIcons", &Get_Data_From_Server::MyIcons);
    c.Op("get_website_links", &Get_Data_From_Server::get_website_links);
    c.Op("DownloadNativeGameID", &Get_Data_From_Server::DownloadNativeGameID);
    c.Op("set_the_next_server_inst_ad", &Get_Data_From_Server::set_the_next_server_inst_ad);
    c.Op("set_inst_images_after_download", &Get_Data_From_Server::set_inst_images_after_download);
}

// The address comes first because the download coroutine reads MyWebLink and error, both settled
// by get_website_links. The arrays are emptied before ProcessBuiltIn, since the parser leaves a
// slot with an unusable package id as it finds it; clearing them later would wipe the built-in
// data.
void Get_Data_From_Server::Start() {
    get_website_links();
    my_package_id = Application::identifier();
    // FindLoader looks for this tag, so the banner, the icon ads and the top-new-game button
    // depend on it.
    gameObject()->tag = "ads_obj";
    Selected_Inst_images = std::make_shared<std::vector<std::shared_ptr<Texture2D>>>(kInstImages + 1);
    Selected_inst_links.assign(kInstImages + 1, "");
    native_images.assign(kSlots + 1, nullptr);
    native_links.assign(kSlots + 1, "");
    native_names.assign(kSlots + 1, "");
    inst_links.assign(kInstImages + 1, "");
    ProcessBuiltIn();
    // The upper bound is exclusive, so this draws 1 to 5 and never the spare entry 0.
    inst_counter = Random::Range(1, kInstImages + 1);
    StartCoroutine(DownloadNativeGameID(), "DownloadNativeGameID");
}

std::string Get_Data_From_Server::ImageSegment() const {
    return SegmentFor(screen_type_is, age_rating, Application::isDebugBuild());
}

// The debug test comes first and overrides orientation and audience. The empty result is left for
// enum values outside the two known ones, such as a bad number in a scene; the pictures are then
// looked for directly under the base address.
std::string Get_Data_From_Server::SegmentFor(screen_type screen, game_age_rating rating, bool debugBuild) {
    if (debugBuild) return "debugTest/";
    if (screen == screen_type::landscape && rating == game_age_rating::kids) return "kids/";
    if (screen == screen_type::landscape && rating == game_age_rating::mature) return "inst/";
    if (screen == screen_type::potrait && rating == game_age_rating::kids) return "kids1/";
    if (screen == screen_type::potrait && rating == game_age_rating::mature) return "inst1/";
    if (LogController::can_show_logs) Log::Warning("Warning with Server Data Post Fix of Inst ads");
    return "";
}

// Each refusal leaves MyWebLink empty and error set, which DownloadNativeGameID reads as "ask
// nothing". Success does not clear error; only a complete download does.
void Get_Data_From_Server::get_website_links() {
    const std::string segment = ImageSegment();
    const int account = static_cast<int>(account_is);
    std::vector<NetworkSettings::Record> bases = NetworkSettings::Records("campaign_accounts");
    MyWebLink.clear();
    // The account arrives as a plain number from the scene, so it is checked against 0 to 51
    // before it is used as an index.
    if (account < 0 || account >= kAccounts) {
        Log::Warning("Unknown account type. No website assigned.");
        error = true; // nothing to ask: the built-in data stays
    } else if (LogController::server_down) {
        error = true; // the server counts as down: no request at all
    } else {
        // With fewer records than accounts the base is empty, which is refused below without a
        // warning.
        std::string base = account < static_cast<int>(bases.size()) ? bases[account]["base"] : std::string();
        std::string why;
        // The final "/" is required because paths are joined by plain concatenation: the base,
        // then "inst/", then "3.jpg".
        if (base.empty() || base.back() != '/' || !Network::IsAllowedUrl(base, &why)) {
            if (!base.empty()) Log::Warning("Campaign: base address of account ", account, " refused: ", why);
            error = true;
        } else {
            MyWebLink = base;
        }
    }
    inst_download_image_link = MyWebLink.empty() ? std::string() : MyWebLink + segment;
}

std::string Get_Data_From_Server::StoreLink(const std::string& packageId) {
    return "https://" + NetworkSettings::String("store_web_host") + "/store/apps/details?id=" + packageId;
}

// segmentStart is true while the next character must open a segment. "a.b1" passes; "a..b" fails
// at the second dot and "a.1b" at the digit. One segment without a dot is accepted.
bool Get_Data_From_Server::IsPackageId(const std::string& s) {
    if (s.empty() || s.size() > kMaxPackageIdLength) return false;
    bool segmentStart = true;
    for (char c : s) {
        if (c == '.') {
            if (segmentStart) return false; // an empty segment
            segmentStart = true;
            continue;
        }
        if (segmentStart ? !IsLetter(c) : !(IsLetter(c) || IsDigit(c) || c == '_')) return false;
        segmentStart = false;
    }
    // Still true here means the text ended in a dot, as in "a.".
    return !segmentStart;
}

// Emptiness is tested before trimming, which matters because the parser goes by position: "a,,b"
// gives two entries, while "a, ,b" gives three, the middle one empty.
std::vector<std::string> Get_Data_From_Server::Entries(const std::string& text) {
    std::vector<std::string> out;
    std::string piece;
    std::istringstream in(text);
    while (std::getline(in, piece, ','))
        if (!piece.empty()) out.push_back(Trimmed(piece));
    return out;
}

// Icons run left to right from the top row, while y counts from the bottom. Icon 1 lies at (0,
// 384), icon 6 has i = 5 and lies at (128, 256), icon 16 at (384, 0).
Rect Get_Data_From_Server::IconRect(int k) {
    const int i = k - 1;
    return Rect(static_cast<float>(kIconSize * (i % 4)), static_cast<float>(384 - kIconSize * (i / 4)),
                static_cast<float>(kIconSize), static_cast<float>(kIconSize));
}

// The text is read from both ends: 16 pairs of package id and name from the front, 5 package ids
// for the full-screen pictures from the back, hence the minimum of 32 + 5 = 37. The icons are set
// before the text is checked, so an early return leaves links and names as they were but not the
// icons.
void Get_Data_From_Server::ProcessAtlasTextFile(const std::string& inputData, const std::shared_ptr<Texture2D>& atlas) {
    if (native_images.size() < kSlots + 1) native_images.resize(kSlots + 1);
    // An atlas of another size would be cut in the wrong places, so each icon becomes null
    // instead, which CopyFrom and HasIcon treat as an absent slot.
    for (int k = 1; k <= kSlots; ++k)
        native_images[k] = atlas && atlas->width() == kAtlasSize && atlas->height() == kAtlasSize
                               ? Sprite::Create(atlas, IconRect(k), Vector2(0.5f, 0.5f))
                               : nullptr;
    if (inputData.empty()) {
        Log::Error("Input data is null or empty.");
        return;
    }
    const std::vector<std::string> entries = Entries(inputData);
    if (entries.size() < static_cast<size_t>(kMinEntries)) {
        Log::Error("The input data does not contain enough entries.");
        return;
    }
    native_links.resize(kSlots + 1);
    native_names.resize(kSlots + 1);
    inst_links.resize(kInstImages + 1);
    // A package id that is not one keeps its slot as it was, as if that slot had failed to arrive.
    for (int i = 0; i < kSlots; ++i) {
        // Pair i fills slot i + 1: for i = 2, entries 4 and 5 go to slot 3.
        const std::string& id = entries[2 * i];
        if (!IsPackageId(id)) continue;
        native_links[i + 1] = StoreLink(id);
        native_names[i + 1] = entries[2 * i + 1];
    }
    // Counted from the end, so extra entries in the middle are ignored: 37 entries give 32, 40
    // give 35.
    const size_t firstInst = entries.size() - kInstImages;
    for (int k = 1; k <= kInstImages; ++k) {
        const std::string& id = entries[firstInst + k - 1];
        if (IsPackageId(id)) inst_links[k] = StoreLink(id);
    }
    // Entry 0 repeats slot 1 for links and names; native_images has no such copy.
    native_links[0] = native_links[1];
    native_names[0] = native_names[1];
    inst_links[0] = inst_links[1];
    Selected_inst_links = inst_links;
}

// A missing name and an unreadable file both give "", which the parser logs before it returns with
// links and names untouched.
std::string Get_Data_From_Server::BuiltInText() const {
    if (MyTextFile.empty()) return "";
    std::ifstream in(SceneFiles::AssetDir() + "/" + MyTextFile, std::ios::binary);
    std::ostringstream text;
    if (in) text << in.rdbuf();
    return text.str();
}

void Get_Data_From_Server::ProcessBuiltIn() { ProcessAtlasTextFile(BuiltInText(), MyIcons); }

// Wraps within 1 to 5: 3 becomes 4, 5 becomes 1. The counter is static, so all loaders share it.
void Get_Data_From_Server::AdvanceCounter() { inst_counter = inst_counter >= kInstImages ? 1 : inst_counter + 1; }

// The text is fetched first, and its failure ends the routine without asking for the atlas or
// starting a picture run. The text is parsed only once a usable atlas is there, so a failed atlas
// leaves the server's links unused.
Routine Get_Data_From_Server::DownloadNativeGameID() {
    if (error || MyWebLink.empty()) {
        error = true; // no campaign address: ask nothing, keep the built-in data
        ProcessBuiltIn();
        co_return;
    }
    WebRequest text = WebRequest::Get(MyWebLink + my_package_id + "/compaign.html");
    // The size limit has to be in place before the request is sent.
    text.maxBodyBytes = kMaxCampaignTextBytes;
    co_await text.SendWebRequest();
    if (text.isNetworkError() || text.isHttpError()) {
        error = true;
        ProcessBuiltIn();
        co_return;
    }
    const std::string campaign = text.text();
    const std::string atlasUrl = MyWebLink + my_package_id + "/ads.jpg";
    WebRequest atlas = WebRequest::GetTexture(atlasUrl);
    co_await atlas.SendWebRequest();
    std::shared_ptr<Texture2D> icons = atlas.texture();
    std::string why = atlas.error();
    // The size is judged only after a successful request, so a failed one keeps the network's own
    // message in why.
    if (!atlas.isNetworkError() && !atlas.isHttpError() &&
        (!icons || icons->width() != kAtlasSize || icons->height() != kAtlasSize)) {
        why = "the atlas is not " + std::to_string(kAtlasSize) + " x " + std::to_string(kAtlasSize);
        icons = nullptr;
    }
    if (!icons) {
        if (LogController::can_show_logs) Log::Info("Done with Error For Icons: ", why, "   ", atlasUrl);
        error = true;
    } else {
        // Clears a failure left by an earlier run; otherwise the picture routine would skip its
        // download.
        error = false;
        ProcessAtlasTextFile(campaign, icons);
        if (LogController::can_show_logs) Log::Info("Campaign: the server's campaign is in (", MyWebLink, ")");
    }
    // error has its final value by now, and the picture routine branches on it.
    StartCoroutine(set_the_next_server_inst_ad(), "set_the_next_server_inst_ad");
    if (error) ProcessBuiltIn();
}

// The first run with a working campaign uses the drawn number itself and later ones step on first:
// a start at 4 fetches 4, 5, 1. Runs under error step the counter without using up that first
// turn.
Routine Get_Data_From_Server::set_the_next_server_inst_ad() {
    if (error) {
        AdvanceCounter();
        co_return;
    }
    if (!first_inst_image_download_flag) {
        first_inst_image_download_flag = true;
    } else {
        AdvanceCounter();
    }
    // The number is copied because the static counter can move during the wait; the picture must
    // land in the slot it was asked for.
    const int k = inst_counter;
    const std::string url = inst_download_image_link + std::to_string(k) + ".jpg";
    WebRequest www = WebRequest::GetTexture(url);
    co_await www.SendWebRequest();
    // A failed picture leaves its slot as it was, and the array is still handed over below.
    if (www.isNetworkError() || www.isHttpError() || !www.texture()) {
        if (LogController::can_show_logs) Log::Info("Campaign: Error In Ads Fetching ", www.error(), "  ", url);
    } else if (Selected_Inst_images && k < static_cast<int>(Selected_Inst_images->size())) {
        (*Selected_Inst_images)[k] = www.texture();
    }
    set_inst_images_after_download();
}

// The interstitial receives the shared pointer, not a copy of the array, so pictures stored later
// in the same array show up there too. Entries not yet downloaded are null. Without a tagged
// object nothing happens, and the next picture run tries again.
void Get_Data_From_Server::set_inst_images_after_download() {
    GameObject* holder = GameObject::FindWithTag("inst_ads_object");
    if (!holder) return;
    if (Custom_Interstitial* ad = holder->GetComponent<Custom_Interstitial>()) ad->inst_images = Selected_Inst_images;
}
