// HTTP GET on the main thread's frame: text or a decoded image, with a time-out, a body cap and the
// network and HTTP error flags. Transfers run in the background of the frame (libcurl's multi
// interface, polled once a frame) and finish at the start of a frame, before any Update.
//
//   WebRequest www = WebRequest::Get(url);
//   www.timeout = 8;
//   co_await www.SendWebRequest();
//   if (!www.isNetworkError() && !www.isHttpError()) Use(www.text());
//
// Destroying a request cancels it: a routine stopped with its behaviour drops its transfers, and no
// completion ever reaches a destroyed owner. Response bodies are never written to the log.
#pragma once

#include "engine/core/Object.h"
#include "engine/core/Routine.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class Texture2D;
struct WebTransfer;

class WebRequest {
public:
    enum class Kind { Text, Texture };

    // Limits for a request that sets none of its own: nothing hangs a routine for ever, and no
    // answer can fill the memory.
    static constexpr double kDefaultTimeoutSeconds = 30;
    static constexpr size_t kDefaultMaxTextBytes = 256 * 1024;
    static constexpr size_t kDefaultMaxImageBytes = 8 * 1024 * 1024;
    static constexpr int kDefaultMaxRedirects = 3;
    static constexpr int kMaxImageSide = 4096;

    static WebRequest Get(const std::string& url);
    static WebRequest GetTexture(const std::string& url);

    WebRequest();
    WebRequest(WebRequest&&) noexcept;
    WebRequest& operator=(WebRequest&&) noexcept;
    WebRequest(const WebRequest&) = delete;
    WebRequest& operator=(const WebRequest&) = delete;
    ~WebRequest(); // cancels a transfer still running

    // Set before sending. A time-out of 0 or less means the default.
    double timeout = 0;
    size_t maxBodyBytes = 0; // 0: the default of the kind
    int maxRedirects = kDefaultMaxRedirects;

    // Starts the transfer (once); co_await the result to wait until it is done.
    WaitUntil SendWebRequest();
    // Stops a running transfer: it ends as a network error "aborted".
    void Abort();

    const std::string& url() const { return url_; }
    Kind kind() const { return kind_; }
    bool isDone() const;
    // Could not connect, timed out, refused by the rules, too large, or not a readable image.
    bool isNetworkError() const;
    // The server answered with a status of 400 or more.
    bool isHttpError() const;
    long responseCode() const;
    // Why it failed ("" while it has not).
    std::string error() const;
    // The body of a text request ("" when it failed).
    const std::string& text() const;
    // The image of a texture request (null when it failed).
    std::shared_ptr<Texture2D> texture() const;

    // Makes the texture of a decoded image (w x h RGBA bytes, rows bottom up); the render folder
    // sets it at start-up, so this layer knows textures only by name.
    using TextureMaker =
        std::function<std::shared_ptr<Texture2D>(int w, int h, std::vector<uint8_t>&& rgba, const std::string& name)>;
    static void SetTextureMaker(TextureMaker make);

private:
    explicit WebRequest(Kind kind, const std::string& url);
    std::shared_ptr<WebTransfer> t_;
    std::string url_;
    Kind kind_ = Kind::Text;
};

// The network layer as a whole: the one switch, the frame's poll, and what tests read and set.
class Network {
public:
    // Off: every request fails at once with "network use is off" and nothing leaves the process.
    // Off until the program turns it on (tests stay on the machine); an engine reset turns it off.
    static void SetEnabled(bool on);
    static bool IsEnabled();

    // Whether an address may be asked for at all: https anywhere, plain http only on this machine.
    static bool IsAllowedUrl(const std::string& url, std::string* why = nullptr);
    static bool IsLoopbackUrl(const std::string& url);

    // Transfers not yet finished.
    static int ActiveTransfers();

    // Text completion for owners that are not routines: `done` runs at the start of a frame, only
    // while `owner` lives; the transfer is cancelled once the owner is destroyed.
    static void GetText(const std::string& url, double timeoutSeconds, size_t maxBytes, const Object* owner,
                        std::function<void(const WebRequest&)> done);

    // Every request sent since the engine was last reset: address and the time-out it was given.
    struct SentRequest {
        std::string url;
        double timeoutSeconds;
    };
    static const std::vector<SentRequest>& Sent();

    // Tests: caps every time-out (seconds; 0 removes the cap), so a stall ends quickly.
    static void SetTimeoutCapForTests(double seconds);
    // Tests: waits up to `seconds` of real time for socket activity (instead of sleeping).
    static void WaitForActivity(double seconds);
    // Runs the frame's poll now (the frame does it by itself at its start).
    static void Poll();
};
