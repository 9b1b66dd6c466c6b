// HTTP GET against a loopback server: delivery at the start of a frame, every way a request fails
// ending quickly in its error flags, the address rules, cancellation with the owner, quiet logs.
#include "CoreTestSupport.h"
#include "LoopbackServer.h"

#include "engine/platform/WebRequest.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureIO.h"

#include <filesystem>

using coretest::CoreTest;
using nettest::LoopbackServer;
using nettest::StepUntil;

class WebRequestTest : public CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        // Comes after the base set-up so that nothing done there can undo it. Tests that want the
        // network off switch it off themselves.
        Network::SetEnabled(true);
    }
};

TEST_F(WebRequestTest, TextArrivesAtTheStartOfALaterFrame) {
    LoopbackServer server;
    server.Text("/hello", "hello there");
    WebRequest www = WebRequest::Get(server.url("/hello"));
    www.SendWebRequest();
    EXPECT_FALSE(www.isDone()); // never within the call
    // Completion is delivered by running frames, so the test steps the engine until the flag turns
    // or the wait gives up. A plain loop on isDone would not end.
    ASSERT_TRUE(StepUntil([&] { return www.isDone(); }));
    EXPECT_FALSE(www.isNetworkError());
    EXPECT_FALSE(www.isHttpError());
    EXPECT_EQ(www.responseCode(), 200);
    EXPECT_EQ(www.text(), "hello there");
    EXPECT_EQ(Network::ActiveTransfers(), 0);
    ASSERT_EQ(Network::Sent().size(), 1u);
    EXPECT_EQ(Network::Sent()[0].url, server.url("/hello"));
    // No timeout was set on this request, so the record must show the default.
    EXPECT_EQ(Network::Sent()[0].timeoutSeconds, WebRequest::kDefaultTimeoutSeconds);
}

TEST_F(WebRequestTest, ImageIsDecodedBottomRowFirst) {
    LoopbackServer server;
    // The path ends in .jpg while the bytes are a PNG: the picture has to be decoded by its
    // content, not its name.
    server.Text("/a.jpg", nettest::PngBytes(8, 4), 200, "image/png");
    WebRequest www = WebRequest::GetTexture(server.url("/a.jpg"));
    www.SendWebRequest();
    ASSERT_TRUE(StepUntil([&] { return www.isDone(); }));
    ASSERT_FALSE(www.isNetworkError()) << www.error();
    ASSERT_NE(www.texture(), nullptr);
    EXPECT_EQ(www.texture()->width(), 8);
    EXPECT_EQ(www.texture()->height(), 4);
    // Row 0 is the bottom one and row 3 the top of this 4-high image. The two differ in red, so an
    // image decoded upside down would fail both checks.
    EXPECT_NEAR(www.texture()->GetPixel(0, 0).r, 1.0f, 0.01f);
    EXPECT_NEAR(www.texture()->GetPixel(0, 3).r, 0.0f, 0.01f);
}

TEST_F(WebRequestTest, EveryFailureEndsInItsFlagWithinItsTimeOut) {
    // Shortens the real waiting for the stalled case to 0.3 seconds, while the requests below
    // still ask for 8.
    Network::SetTimeoutCapForTests(0.3);
    LoopbackServer server;
    server.Text("/500", "US", 500);
    server.Text("/big", std::string(5000, 'x'));
    server.Text("/garbage.jpg", "<html>not a picture</html>", 200, "image/jpeg");
    // One pixel too wide and a single row high, so the file itself stays small and it is the side
    // length that must be refused.
    server.Text("/huge.png", nettest::PngBytes(WebRequest::kMaxImageSide + 1, 1), 200, "image/png");
    server.Stall("/stall");
    // The target is an address that the HTTP 500 case may ask for directly. Here it is reached
    // through a redirect and must be refused for that reason.
    server.Redirect("/to-http", server.url("/500"));
    server.Redirect("/loop", "/loop");
    const int refused = nettest::RefusedPort();
    struct Case {
        const char* name;
        std::string url;
        WebRequest::Kind kind;
        bool network, http;
        // Zero stands for a case without a response, where the code is not compared.
        long code;
    };
    // The order matters: the check on Sent()[1] after the loop means the stalled case, the second
    // entry here.
    const Case cases[] = {
        {"refused port", "http://127.0.0.1:" + std::to_string(refused) + "/x", WebRequest::Kind::Text, true, false, 0},
        {"stall past the time-out", server.url("/stall"), WebRequest::Kind::Text, true, false, 0},
        {"HTTP 500", server.url("/500"), WebRequest::Kind::Text, false, true, 500},
        {"oversized body", server.url("/big"), WebRequest::Kind::Text, true, false, 200},
        {"garbage image", server.url("/garbage.jpg"), WebRequest::Kind::Texture, true, false, 200},
        {"image too large to decode", server.url("/huge.png"), WebRequest::Kind::Texture, true, false, 200},
        {"redirect to plain http", server.url("/to-http"), WebRequest::Kind::Text, true, false, 302},
        {"endless redirects", server.url("/loop"), WebRequest::Kind::Text, true, false, 302},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WebRequest www = c.kind == WebRequest::Kind::Text ? WebRequest::Get(c.url) : WebRequest::GetTexture(c.url);
        // The limit of 1000 is what the 5000-byte /big runs into. The other text bodies are far
        // shorter, so they fail for their own reasons.
        www.maxBodyBytes = c.kind == WebRequest::Kind::Text ? 1000 : 0;
        www.timeout = 8;
        www.SendWebRequest();
        // Capped at 0.3 s: done long before the guard of the wait.
        EXPECT_TRUE(StepUntil([&] { return www.isDone(); }, 5));
        EXPECT_EQ(www.isNetworkError(), c.network) << www.error();
        EXPECT_EQ(www.isHttpError(), c.http) << www.error();
        EXPECT_FALSE(www.error().empty());
        // A failure can still carry a code: the oversized body ends as a network error with 200,
        // the refused redirects with 302.
        if (c.code) {
            EXPECT_EQ(www.responseCode(), c.code);
        }
        // A network error leaves no partial text, even where a body had begun to arrive. The HTTP
        // 500 case is left out, as it is a complete answer with a body of its own.
        if (c.network) {
            EXPECT_EQ(www.text(), "");
        }
        EXPECT_EQ(www.texture(), nullptr);
    }
    EXPECT_EQ(server.Hits("/500"), 1);               // the redirect to http was never followed
    EXPECT_EQ(Network::Sent()[1].timeoutSeconds, 8); // recorded as asked, though capped for the test
}

TEST_F(WebRequestTest, OnlyHttpsOrPlainHttpOnThisMachineIsAskedFor) {
    struct Case {
        const char* url;
        bool allowed;
    };
    for (Case c :
         {Case{"https://example.org/a", true}, Case{"http://127.0.0.1:8000/a", true}, Case{"http://localhost/a", true},
          Case{"http://[::1]:80/", true}, Case{"http://example.org/a", false},
          Case{"http://127.0.0.1.example.org/", false}, Case{"http://128.0.0.1/", false},
          Case{"ftp://127.0.0.1/a", false}, Case{"file:///etc/passwd", false}, Case{"https://example.org/a b", false},
          Case{"example.org/a", false}, Case{"", false}, Case{"https://exa\nmple.org/", false}}) {
        SCOPED_TRACE(c.url);
        EXPECT_EQ(Network::IsAllowedUrl(c.url), c.allowed);
        // Allowed addresses are checked by the rule alone and not requested, so the test does not
        // depend on an outside server or on what listens on local ports.
        if (c.allowed) continue;
        WebRequest www = WebRequest::Get(c.url);
        www.SendWebRequest();
        // A refused address is finished inside SendWebRequest, with no frame in between, unlike a
        // real transfer, which completes in a later frame.
        EXPECT_TRUE(www.isDone());
        EXPECT_TRUE(www.isNetworkError());
    }
    EXPECT_TRUE(Network::Sent().empty());
}

TEST_F(WebRequestTest, NetworkSwitchedOffAsksNothing) {
    LoopbackServer server;
    server.Text("/hello", "hello");
    Network::SetEnabled(false);
    WebRequest www = WebRequest::Get(server.url("/hello"));
    www.SendWebRequest();
    EXPECT_TRUE(www.isDone());
    EXPECT_TRUE(www.isNetworkError());
    EXPECT_EQ(www.error(), "network use is off");
    // Frames are run so that a request queued in spite of the switch would have time to reach the
    // server and show up in its hits.
    Frames(3);
    EXPECT_EQ(server.TotalHits(), 0);
    EXPECT_TRUE(Network::Sent().empty());
    Engine::Reset();
    EXPECT_FALSE(Network::IsEnabled()); // off again after a reset
}

TEST_F(WebRequestTest, DroppedRequestIsCancelled) {
    LoopbackServer server;
    server.Stall("/stall");
    {
        // The request lives in this inner block, so its destructor runs at the closing brace while
        // the server is still holding the answer back.
        WebRequest www = WebRequest::Get(server.url("/stall"));
        www.SendWebRequest();
        Frames(3);
        EXPECT_EQ(Network::ActiveTransfers(), 1);
    }
    EXPECT_EQ(Network::ActiveTransfers(), 0);
    // Runs the network layer with the request object gone; anything it still held on to would be
    // used here.
    Frames(2);
}

namespace {
class Fetcher : public Behaviour {
    HARROW_CLASS(Fetcher, Behaviour)
public:
    std::string url;
    int finished = 0;
    void Start() override { StartCoroutine(Fetch()); }
    Routine Fetch() {
        // A local of the coroutine, so it lives in the coroutine's frame across the wait. When the
        // owner is destroyed, the frame goes and takes the request with it, which cancels the
        // transfer.
        WebRequest www = WebRequest::Get(url);
        co_await www.SendWebRequest();
        ++finished;
    }
    static void Reflect(ClassBuilder<Fetcher>&) {}
};
} // namespace

TEST_F(WebRequestTest, OwnerDestroyedMidRequestCancelsItAndHearsNothing) {
    LoopbackServer server;
    server.Stall("/stall");
    Fetcher* fetcher = Spawn<Fetcher>("fetcher");
    // Set after Spawn and before the first frame, in time for Start to read it.
    fetcher->url = server.url("/stall");
    Frames(2);
    EXPECT_EQ(Network::ActiveTransfers(), 1);
    Object::Destroy(fetcher->gameObject());
    // Destroy takes effect by the end of the frame, so one frame is needed before counting. The
    // fetcher pointer is not used after this.
    Frames(1);
    EXPECT_EQ(Network::ActiveTransfers(), 0);

    // The same for a completion handed to the network layer with an owner.
    GameObject* owner = GameObject::Create("owner");
    int heard = 0;
    Network::GetText(server.url("/stall"), 8, 1000, owner, [&heard](const WebRequest&) { ++heard; });
    Frames(2);
    Object::Destroy(owner);
    Frames(2);
    // Cancelled and not merely silenced: the transfer is gone as well as the callback unheard.
    EXPECT_EQ(Network::ActiveTransfers(), 0);
    EXPECT_EQ(heard, 0);
}

TEST_F(WebRequestTest, CompletionWithALivingOwnerRunsOnceAndBodiesAreNeverLogged) {
    LoopbackServer server;
    server.Text("/secret", "secret-body-ok");
    server.Text("/secret500", "secret-body-500", 500);
    GameObject* owner = GameObject::Create("owner");
    std::vector<std::string> heard;
    for (const char* path : {"/secret", "/secret500"})
        Network::GetText(server.url(path), 8, 1000, owner,
                         [&heard](const WebRequest& w) { heard.push_back(w.isHttpError() ? "http error" : w.text()); });
    ASSERT_TRUE(StepUntil([&] { return heard.size() == 2; }));
    // Extra frames after both answers are in; a completion that ran twice would make the list
    // longer than two.
    Frames(3);
    EXPECT_EQ(heard.size(), 2u);
    // Searched and not indexed, since the two transfers run side by side and may finish in either
    // order.
    EXPECT_NE(std::find(heard.begin(), heard.end(), "secret-body-ok"), heard.end());
    // Both bodies begin with this text, so the check covers the successful answer and the HTTP
    // error alike.
    EXPECT_FALSE(log.Contains("secret-body"));
}

TEST_F(WebRequestTest, UncheckableCertificateIsRefused) {
    // A server on this machine with a certificate nobody vouches for.
    std::filesystem::path dir = std::filesystem::temp_directory_path() / ("harrow_tls_" + std::to_string(::getpid()));
    // The directory name carries the process id, so test processes running side by side do not
    // overwrite each other's key and certificate.
    std::filesystem::create_directories(dir);
    const std::string key = (dir / "key.pem").string(), cert = (dir / "cert.pem").string();
    const std::string cmd = "openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj /CN=127.0.0.1 -keyout '" + key +
                            "' -out '" + cert + "' >/dev/null 2>&1";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << "openssl could not make a test certificate";
    httplib::SSLServer server(cert.c_str(), key.c_str());
    ASSERT_TRUE(server.is_valid());
    // With one request per connection the server has no idle connection to wait for when it is
    // stopped.
    server.set_keep_alive_max_count(1);
    server.Get("/x", [](const httplib::Request&, httplib::Response& res) { res.set_content("secret", "text/plain"); });
    // Binding comes before the thread starts, so the port the system picked is known here and can
    // go into the address.
    const int port = server.bind_to_any_port("127.0.0.1");
    std::thread thread([&] { server.listen_after_bind(); });
    while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));

    WebRequest www = WebRequest::Get("https://127.0.0.1:" + std::to_string(port) + "/x");
    www.SendWebRequest();
    // From the thread's start to its join the checks are EXPECT and not ASSERT. An early return
    // would destroy a thread still joinable, which ends the whole program.
    EXPECT_TRUE(StepUntil([&] { return www.isDone(); }));
    EXPECT_TRUE(www.isNetworkError());
    // An https address on loopback passes the address rules, so the refusal has to come from the
    // certificate, and the message must say so.
    EXPECT_NE(www.error().find("certificate"), std::string::npos) << www.error();
    EXPECT_EQ(www.text(), "");
    server.stop();
    // The thread uses the server by reference, so it must be stopped and joined before the server
    // goes out of scope.
    thread.join();
    std::filesystem::remove_all(dir);
}
