// The campaign loader: the campaign text format, the icon rectangles, the built-in data, the
// download from a loopback campaign server and every way it falls back, and the picture counter.
#include "AdsTestSupport.h"

#include "engine/data/SceneFiles.h"
#include "engine/platform/Application.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureIO.h"
#include "engine/ui/Sprite.h"
#include "game/ads/Custom_Interstitial.h"
#include "game/ads/Get_Data_From_Server.h"


using adstest::AdsTest;
using nettest::LoopbackServer;
using nettest::PngBytes;
using nettest::StepUntil;
using Loader = Get_Data_From_Server;

namespace {
// A campaign text of n entries: "p<i>" ids and "Game <i>" names, interstitial ids "i<k>".
std::string Campaign(int n, const std::string& tail = "") {
    std::string out;
    for (int i = 0; i < n; ++i) {
        if (i) out += ",";
        // The last five entries are interstitial ids, the rest alternate id and name. For n = 37,
        // entries 0 to 31 give 16 pairs, p1 with "Game 1" up to p16 with "Game 16", and entries 32
        // to 36 give i1 to i5.
        if (i >= n - 5)
            out += "com.inst.i" + std::to_string(i - (n - 5) + 1);
        else if (i % 2 == 0)
            out += "com.game.p" + std::to_string(i / 2 + 1);
        else
            out += "Game " + std::to_string(i / 2 + 1);
    }
    // The tail is added as it stands, so "," produces a trailing comma and not another entry.
    return out + tail;
}

} // namespace

// Fixture for the loader's tests. Accounts() points the accounts at a loopback server, Serve()
// fills that server, and Make() builds a loader that starts working when frames run. builtInAtlas
// doubles as a marker: an icon whose texture is this object came from the built-in campaign, one
// with another texture from the server.
class Get_Data_From_ServerTest : public AdsTest {
protected:
    void SetUp() override {
        AdsTest::SetUp();
        SceneFiles::Install(HARROW_ASSET_DIR);
        NetworkSettings::SetString("store_web_host", "store.example");
        // 512 by 512 holds four rows of four icons, 128 pixels square.
        builtInAtlas = std::make_shared<Texture2D>(512, 512);
    }
    // Every account's campaign base is the server.
    void Accounts(const std::string& base) {
        std::string json = R"({"store_web_host": "store.example", "campaign_accounts": [)";
        // 52 entries cover account numbers 0 to 51. Numbers 52 and -1 have no entry, which the
        // unknown-account cases use.
        for (int i = 0; i < 52; ++i) json += std::string(i ? "," : "") + R"({"name": "A", "base": ")" + base + R"("})";
        ASSERT_TRUE(NetworkSettings::LoadText(json + "]}"));
    }
    // Returns before a frame has run, so a test can still change fields, such as MyIcons, before
    // the loader reads them.
    Loader* Make(int account = 0) {
        GameObject* ads = GameObject::Create("ads_obj");
        auto* loader = ads->AddComponent<Loader>();
        loader->account_is = static_cast<Loader::Account>(account);
        loader->MyTextFile = "campaign/compaign.txt";
        loader->MyIcons = builtInAtlas;
        return loader;
    }
    // Where picture k of the loaders made here lies: landscape, mature, "debugTest/" in a debug build.
    static std::string Picture(int k) {
        return "/" +
               Loader::SegmentFor(Loader::screen_type::landscape, Loader::game_age_rating::mature,
                                  Application::isDebugBuild()) +
               std::to_string(k) + ".jpg";
    }
    // Sums the hits on the five picture paths; zero proves that no picture was requested,
    // whichever number the counter held.
    static int PictureHits(LoopbackServer& server) {
        int n = 0;
        for (int k = 1; k <= 5; ++k) n += server.Hits(Picture(k));
        return n;
    }
    // Serves a whole campaign for the game's identifier and this build's image segment.
    void Serve(LoopbackServer& server, const std::string& text, const std::string& atlas) {
        // Text and atlas lie in a folder named after the game's identifier, while the pictures lie
        // under the image segment at the root. Both places must be served for a complete campaign.
        const std::string p = "/" + Application::identifier();
        server.Text(p + "/compaign.html", text);
        // PNG data under a .jpg name: the image has to be recognised without relying on the file
        // name.
        server.Text(p + "/ads.jpg", atlas, 200, "image/png");
        // Picture k is 4 + k pixels wide, so a downloaded picture can be matched to its number by
        // its width.
        for (int k = 1; k <= 5; ++k) server.Text(Picture(k), PngBytes(4 + k, 3), 200, "image/png");
    }
    std::shared_ptr<Texture2D> builtInAtlas;
};

TEST_F(Get_Data_From_ServerTest, CampaignTextEntries) {
    struct Case {
        const char* text;
        std::vector<std::string> entries;
    };
    // Empty pieces are dropped before trimming, so "a,,b" gives two entries, while " , " consists
    // of two pieces holding a space and gives two empty entries. An entry can therefore be blank
    // and still count.
    const Case cases[] = {
        {"a,b", {"a", "b"}},      {"a,,b", {"a", "b"}}, {"a,b,", {"a", "b"}}, {" , ", {"", ""}}, {"", {}},
        {" a , b\n", {"a", "b"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Loader::Entries(c.text), c.entries);
    }
}

TEST_F(Get_Data_From_ServerTest, ProcessFillsSlotsFromTheTextAndCutsEveryIcon) {
    struct Case {
        const char* name;
        std::string text;
        bool filled;
        const char* error;
    };
    // A full campaign needs 16 pairs and 5 interstitials, 16 * 2 + 5 = 37. A trailing comma adds
    // no entry, so 36 stays too few. With 40, entries 0 to 31 are the pairs, 35 to 39 the
    // interstitials, and 32 to 34 are left out.
    const Case cases[] = {
        {"exactly 37", Campaign(37), true, nullptr},
        {"36 and a trailing comma", Campaign(36, ","), false, "does not contain enough entries"},
        {"40: the last five are the interstitials", Campaign(40), true, nullptr},
        {"empty", "", false, "Input data is null or empty."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.Clear();
        // A bare loader without a game object is enough, as the method is called directly and no
        // frame runs.
        Loader loader;
        // 17 places make slots 1 to 16 usable by their number, with 0 as an extra. "old" marks
        // what the call left untouched.
        loader.native_links.assign(17, "old");
        loader.native_names.assign(17, "old");
        loader.inst_links.assign(6, "old");
        loader.ProcessAtlasTextFile(c.text, builtInAtlas);
        // The icons are cut in the failing cases too: the atlas does not depend on the text being
        // complete.
        for (int k = 1; k <= 16; ++k) ASSERT_NE(loader.native_images[k], nullptr) << k;
        EXPECT_EQ(loader.native_images[0], nullptr);
        if (c.error) {
            EXPECT_TRUE(log.Contains(LogLevel::Error, c.error));
            EXPECT_EQ(loader.native_links[1], "old");
            EXPECT_EQ(loader.inst_links[1], "old");
            continue;
        }
        EXPECT_EQ(loader.native_links[1], "https://store.example/store/apps/details?id=com.game.p1");
        EXPECT_EQ(loader.native_names[16], "Game 16");
        // For links and names, slot 0 repeats slot 1; for icons it stays null.
        EXPECT_EQ(loader.native_links[0], loader.native_links[1]);
        EXPECT_EQ(loader.native_names[0], "Game 1");
        for (int k = 1; k <= 5; ++k)
            EXPECT_EQ(loader.inst_links[k],
                      "https://store.example/store/apps/details?id=com.inst.i" + std::to_string(k));
        EXPECT_EQ(loader.inst_links[0], loader.inst_links[1]);
        EXPECT_EQ(loader.Selected_inst_links, loader.inst_links);
    }
}

TEST_F(Get_Data_From_ServerTest, IconRectanglesCountRowsFromTheTopWithYUp) {
    struct Case {
        int k;
        float x, y;
    };
    // Icons are numbered from 1, row by row from the top, while y counts upwards. Icon 5 is the
    // first of the second row: x = 0, y = 512 - 2 * 128 = 256. Icon 16 ends the bottom row: x = 3
    // * 128 = 384, y = 0.
    for (Case c : {Case{1, 0, 384}, Case{4, 384, 384}, Case{5, 0, 256}, Case{16, 384, 0}}) {
        SCOPED_TRACE(c.k);
        Rect r = Loader::IconRect(c.k);
        EXPECT_EQ(r.x, c.x);
        EXPECT_EQ(r.y, c.y);
        EXPECT_EQ(r.width, 128);
        EXPECT_EQ(r.height, 128);
    }
    Loader loader;
    loader.ProcessAtlasTextFile(Campaign(37), builtInAtlas);
    EXPECT_EQ(loader.native_images[5]->rect().y, 256);
    EXPECT_EQ(loader.native_images[5]->pivot().x, 0.5f);
}

TEST_F(Get_Data_From_ServerTest, OnlyPackageNamesBecomeStoreLinks) {
    struct Case {
        std::string id;
        bool ok;
    };
    // Dots must separate non-empty parts, a part may not begin with a digit, and 150 characters is
    // the longest accepted. The id is placed in the query of a store link, where "&" would start
    // another parameter and "#" would cut the rest off.
    const Case cases[] = {
        {"com.example.game", true},
        {"a", true},
        {"com.ex_1.G2", true},
        {"", false},
        {"com..game", false},
        {".com", false},
        {"com.", false},
        {"com.1game", false},
        {"com.game&x=1", false},
        {"com.game#top", false},
        {"com game", false},
        {"com/game", false},
        {std::string(151, 'a'), false},
        {std::string(150, 'a'), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(Loader::IsPackageId(c.id), c.ok);
    }
    // A bad id keeps its slot as it was; the others are taken.
    std::string text = Campaign(37);
    // The replacement has the same 11 characters, padded with spaces that trimming removes, so
    // what gets refused is the "&" and "=".
    text.replace(text.find("com.game.p2"), 11, "com.x&y=1  ");
    // Two spaces, not an empty string: the blank piece still counts as an entry. With nothing
    // between the commas the piece would be dropped, leaving 36 entries, and the whole text would
    // be refused.
    text.replace(text.find("com.inst.i3"), 11, "  ");
    Loader loader;
    loader.native_links.assign(17, "old");
    loader.native_names.assign(17, "old");
    loader.inst_links.assign(6, "old");
    loader.ProcessAtlasTextFile(text, builtInAtlas);
    EXPECT_EQ(loader.native_links[2], "old");
    // The name is skipped together with its bad id, so a slot does not pair a new name with an old
    // link.
    EXPECT_EQ(loader.native_names[2], "old");
    EXPECT_EQ(loader.native_links[3], "https://store.example/store/apps/details?id=com.game.p3");
    EXPECT_EQ(loader.inst_links[3], "old");
    EXPECT_EQ(loader.inst_links[4], "https://store.example/store/apps/details?id=com.inst.i4");
}

TEST_F(Get_Data_From_ServerTest, ImageSegmentByOrientationAndAudience) {
    using S = Loader::screen_type;
    using A = Loader::game_age_rating;
    EXPECT_EQ(Loader::SegmentFor(S::landscape, A::kids, false), "kids/");
    EXPECT_EQ(Loader::SegmentFor(S::landscape, A::mature, false), "inst/");
    EXPECT_EQ(Loader::SegmentFor(S::potrait, A::kids, false), "kids1/");
    EXPECT_EQ(Loader::SegmentFor(S::potrait, A::mature, false), "inst1/");
    // An orientation outside the two known values gives an empty segment.
    EXPECT_EQ(Loader::SegmentFor(static_cast<S>(7), A::mature, false), "");
    // The debug flag wins over orientation: both give the same folder here, although the release
    // folders differ.
    for (S s : {S::landscape, S::potrait}) EXPECT_EQ(Loader::SegmentFor(s, A::kids, true), "debugTest/");
}

TEST_F(Get_Data_From_ServerTest, BuiltInCampaignShipsAndLoadsAtOnce) {
    // With the network off, whatever the loader holds below must come from the shipped data.
    Network::SetEnabled(false);
    Loader* loader = Make();
    std::string error;
    // Replaces the blank atlas from Make() with the shipped image before the first frame, so the
    // real file's size is tested as well.
    loader->MyIcons = TextureIO::ReadImage(std::string(HARROW_ASSET_DIR) + "/textures/campaign/ads.png", error);
    ASSERT_NE(loader->MyIcons, nullptr) << error;
    EXPECT_EQ(loader->MyIcons->width(), 512);
    EXPECT_EQ(loader->MyIcons->height(), 512);
    // A single frame must be enough: the built-in campaign may not wait for the download to be
    // given up.
    Frames(1);
    EXPECT_EQ(loader->gameObject()->tag, "ads_obj");
    EXPECT_EQ(loader->my_package_id, Application::identifier());
    EXPECT_GE(Loader::Entries(loader->BuiltInText()).size(), 37u);
    for (int k = 1; k <= 16; ++k) {
        EXPECT_NE(loader->native_images[k], nullptr);
        EXPECT_NE(loader->native_links[k].find("/store/apps/details?id=com.harrowgames."), std::string::npos) << k;
        EXPECT_FALSE(loader->native_names[k].empty());
    }
    for (int k = 1; k <= 5; ++k) EXPECT_FALSE(loader->inst_links[k].empty());
    // The starting picture is not fixed, so only its range is checked.
    EXPECT_GE(Loader::inst_counter, 1);
    EXPECT_LE(Loader::inst_counter, 5);
    Frames(3);
    EXPECT_TRUE(loader->error); // no network: the built-in campaign stays
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(Get_Data_From_ServerTest, ServersCampaignReplacesTheBuiltInOneAndPicturesFollowOneByOne) {
    LoopbackServer server;
    Serve(server, Campaign(37), PngBytes(512, 512));
    Accounts(server.base() + "/");
    GameObject* holder = GameObject::Create("ad");
    // The ad carries its tag and exists before the loader is made, so the loader can reach it and
    // share its picture array.
    holder->tag = "inst_ads_object";
    auto* ad = holder->AddComponent<Custom_Interstitial>();
    Loader* loader = Make();
    // Waits for the picture, the last of the three downloads. Having no active transfer would not
    // be enough alone, as that is also true before the first request.
    ASSERT_TRUE(
        StepUntil([&] { return server.Hits(Picture(Loader::inst_counter)) == 1 && Network::ActiveTransfers() == 0; }));
    Frames(2);
    EXPECT_FALSE(loader->error);
    EXPECT_EQ(loader->MyWebLink, server.base() + "/");
    EXPECT_EQ(loader->inst_download_image_link + "1.jpg", server.base() + Picture(1));
    EXPECT_EQ(loader->native_links[1], "https://store.example/store/apps/details?id=com.game.p1");
    EXPECT_NE(loader->native_images[1]->texture(), builtInAtlas);
    // Read before the closes below move the counter.
    const int first = Loader::inst_counter;
    ASSERT_NE((*loader->Selected_Inst_images)[first], nullptr);
    // The width ties the picture to its slot: a counter of 3 needs a picture 7 pixels wide.
    EXPECT_EQ((*loader->Selected_Inst_images)[first]->width(), 4 + first);
    EXPECT_EQ(ad->inst_images, loader->Selected_Inst_images); // the same array, shared

    // Five closes of the interstitial: every picture, each once.
    std::vector<int> seen;
    // The counter wraps after 5, so five steps visit each number once from whatever start. From 3
    // the order is 4, 5, 1, 2, 3.
    for (int i = 0; i < 5; ++i) {
        // Remembering the number of requests keeps the wait below from ending before the new one
        // has gone out. The fifth step returns to the first picture, which is requested again
        // although its slot is filled.
        const size_t before = Network::Sent().size();
        loader->StartCoroutine("set_the_next_server_inst_ad");
        // Read straight after the start, with no frame between: the routine moves the counter
        // before it first waits.
        seen.push_back(Loader::inst_counter);
        ASSERT_TRUE(StepUntil([&] { return Network::Sent().size() > before && Network::ActiveTransfers() == 0; }));
        Frames(1);
    }
    std::sort(seen.begin(), seen.end());
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3, 4, 5}));
    for (int k = 1; k <= 5; ++k) EXPECT_NE((*loader->Selected_Inst_images)[k], nullptr) << k;
}

TEST_F(Get_Data_From_ServerTest, EveryFailureFallsBackToTheBuiltInCampaign) {
    Network::SetTimeoutCapForTests(0.3);
    const std::string p = "/" + Application::identifier();
    struct Case {
        const char* name;
        std::function<void(LoopbackServer&)> serve;
        // Text comes first and the atlas only after a usable text, so cases whose text fails must
        // leave the atlas unrequested.
        bool atlasAsked;
    };
    const Case cases[] = {
        {"text 500", [&](LoopbackServer& s) { s.Text(p + "/compaign.html", Campaign(37), 500); }, false},
        {"text stalls", [&](LoopbackServer& s) { s.Stall(p + "/compaign.html"); }, false},
        {"text too large", [&](LoopbackServer& s) { s.Text(p + "/compaign.html", std::string(70000, 'a')); }, false},
        {"text redirected to http", [&](LoopbackServer& s) { s.Redirect(p + "/compaign.html", s.url(p + "/other")); },
         false},
        {"atlas 500",
         [&](LoopbackServer& s) {
             s.Text(p + "/compaign.html", Campaign(37));
             s.Text(p + "/ads.jpg", PngBytes(512, 512), 500);
         },
         true},
        {"atlas garbage",
         [&](LoopbackServer& s) {
             // The text is complete in the atlas cases, so the atlas alone decides the outcome.
             // Here the answer is a successful one and it is the decoding that fails.
             s.Text(p + "/compaign.html", Campaign(37));
             s.Text(p + "/ads.jpg", "<html>", 200, "image/jpeg");
         },
         true},
        {"atlas of the wrong size",
         [&](LoopbackServer& s) {
             s.Text(p + "/compaign.html", Campaign(37));
             // This image decodes well but is too narrow: icon 4 starts at x = 384, outside a
             // width of 256.
             s.Text(p + "/ads.jpg", PngBytes(256, 512), 200, "image/png");
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::Reset();
        Network::SetEnabled(true);
        // Set again because the engine has just been reset for this case. The short cap lets the
        // stalled text fail well within the five seconds allowed below.
        Network::SetTimeoutCapForTests(0.3);
        LoopbackServer server;
        c.serve(server);
        Accounts(server.base() + "/");
        Loader* loader = Make();
        EXPECT_TRUE(StepUntil([&] { return !Network::Sent().empty() && Network::ActiveTransfers() == 0; }, 5));
        Frames(3);
        EXPECT_TRUE(loader->error);
        EXPECT_EQ(server.Hits(p + "/ads.jpg"), c.atlasAsked ? 1 : 0);
        EXPECT_EQ(loader->native_images[1]->texture(), builtInAtlas);
        // The links stay built-in even where the text arrived complete and only the atlas failed,
        // so new links are not mixed with old icons.
        EXPECT_NE(loader->native_links[1].find("com.harrowgames."), std::string::npos);
        EXPECT_EQ(PictureHits(server), 0);
    }
}

TEST_F(Get_Data_From_ServerTest, ServerDownSwitchAndUnknownAccountAskForNothing) {
    struct Case {
        const char* name;
        bool serverDown;
        int account;
        const char* warning;
    };
    for (Case c : {Case{"server down", true, 0, nullptr},
                   Case{"account above 51", false, 52, "Unknown account type. No website assigned."},
                   Case{"negative account", false, -1, "Unknown account type. No website assigned."}}) {
        SCOPED_TRACE(c.name);
        Engine::Reset();
        Network::SetEnabled(true);
        log.Clear();
        LoopbackServer server;
        // The server could answer everything, so zero hits mean that the loader did not ask.
        Serve(server, Campaign(37), PngBytes(512, 512));
        Accounts(server.base() + "/");
        LogController::server_down = c.serverDown;
        Loader* loader = Make(c.account);
        Frames(10);
        EXPECT_EQ(server.TotalHits(), 0);
        EXPECT_TRUE(Network::Sent().empty());
        EXPECT_TRUE(loader->error);
        EXPECT_EQ(loader->MyWebLink, "");
        EXPECT_EQ(loader->inst_download_image_link, "");
        EXPECT_FALSE(loader->native_links[1].empty()); // built-in
        if (c.warning) {
            EXPECT_TRUE(log.Contains(LogLevel::Warning, c.warning));
        }
        // The picture routine only moves the counter on.
        const int before = Loader::inst_counter;
        loader->StartCoroutine("set_the_next_server_inst_ad");
        // The counter moves even without a web address, and does so before a frame runs: 3 becomes
        // 4, and 5 wraps to 1.
        EXPECT_EQ(Loader::inst_counter, before == 5 ? 1 : before + 1);
        Frames(2);
        EXPECT_TRUE(Network::Sent().empty());
        // The switch is static, so it is lowered before the next case and the next test.
        LogController::server_down = false;
    }
}

TEST_F(Get_Data_From_ServerTest, ShortServerTextKeepsTheLinksButTakesTheIcons) {
    LoopbackServer server;
    Serve(server, Campaign(20), PngBytes(512, 512));
    Accounts(server.base() + "/");
    Loader* loader = Make();
    // Three requests are text, atlas and picture: a short text does not stop the sequence.
    ASSERT_TRUE(StepUntil([&] { return Network::Sent().size() >= 3 && Network::ActiveTransfers() == 0; }));
    // A text with 20 entries is not a failed download. It is refused while being read, which
    // leaves links and names alone, but the atlas is still cut and error stays false.
    EXPECT_FALSE(loader->error);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "does not contain enough entries"));
    EXPECT_NE(loader->native_links[1].find("com.harrowgames."), std::string::npos);
    EXPECT_NE(loader->native_images[1]->texture(), builtInAtlas);
}

TEST_F(Get_Data_From_ServerTest, FailedPictureLeavesItsSlotAndTheCounterMovesOn) {
    LoopbackServer server;
    const std::string p = "/" + Application::identifier();
    server.Text(p + "/compaign.html", Campaign(37));
    server.Text(p + "/ads.jpg", PngBytes(512, 512), 200, "image/png");
    Accounts(server.base() + "/");
    // Switched on because the test looks for the loader's log line about the failed picture.
    LogController::can_show_logs = true;
    Loader* loader = Make();
    // The third request is the picture, which the server was not given; text and atlas succeed.
    ASSERT_TRUE(StepUntil([&] { return Network::Sent().size() >= 3 && Network::ActiveTransfers() == 0; }));
    Frames(1);
    EXPECT_TRUE(log.Contains("Campaign: Error In Ads Fetching"));
    for (int k = 1; k <= 5; ++k) EXPECT_EQ((*loader->Selected_Inst_images)[k], nullptr);
    const int before = Loader::inst_counter;
    loader->StartCoroutine("set_the_next_server_inst_ad");
    // The failed download does not hold the routine on the same number; the next close goes on to
    // the next picture, with 5 wrapping to 1.
    EXPECT_EQ(Loader::inst_counter, before == 5 ? 1 : before + 1);
}

TEST_F(Get_Data_From_ServerTest, LoaderDestroyedMidDownloadDropsItsRequests) {
    LoopbackServer server;
    server.Stall("/" + Application::identifier() + "/compaign.html");
    Accounts(server.base() + "/");
    Loader* loader = Make();
    // The text request is out and its answer never completes, so one transfer is open when the
    // loader goes.
    Frames(3);
    EXPECT_EQ(Network::ActiveTransfers(), 1);
    Object::Destroy(loader->gameObject());
    // Destroy is deferred rather than immediate, so frames must run before the transfer can be
    // expected to be gone.
    Frames(2);
    EXPECT_EQ(Network::ActiveTransfers(), 0);
}
