// HTTP GET over libcurl's multi interface, polled at the start of each frame.
#include "engine/platform/WebRequest.h"

#include "engine/core/EngineHooks.h"
#include "engine/core/Log.h"

#include <curl/curl.h>
#include <stb_image.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <unordered_map>

namespace {
// Set by the render folder (which sits above this one) at start-up.
WebRequest::TextureMaker& TextureMakerSlot() {
    static WebRequest::TextureMaker make;
    return make;
}
} // namespace

struct WebTransfer {
    WebRequest::Kind kind = WebRequest::Kind::Text;
    std::string url;
    CURL* easy = nullptr;
    bool started = false, done = false, networkError = false, httpError = false, tooLarge = false;
    long code = 0;
    size_t maxBytes = 0;
    std::string body, error;
    std::shared_ptr<Texture2D> texture;
    char curlError[CURL_ERROR_SIZE] = {};

    ~WebTransfer() {
        if (easy) curl_easy_cleanup(easy);
    }
    void Fail(const std::string& why) {
        done = true;
        networkError = true;
        error = why;
        body.clear();
    }
};

namespace {
const char* const kUserAgent = "HarrowStrikeForce/" HARROW_VERSION;

struct Callback {
    WebRequest request;
    RefBase owner;
    bool owned = false;
    std::function<void(const WebRequest&)> done;
};

struct NetState {
    CURLM* multi = nullptr;
    bool enabled = false;
    double timeoutCap = 0;
    std::unordered_map<CURL*, WebTransfer*> running;
    std::vector<Network::SentRequest> sent;
    std::vector<Callback> callbacks;
};

NetState& State() {
    static NetState s;
    return s;
}

CURLM* Multi() {
    NetState& s = State();
    if (!s.multi) {
        curl_global_init(CURL_GLOBAL_DEFAULT);
        s.multi = curl_multi_init();
    }
    return s.multi;
}

void Detach(WebTransfer& t) {
    NetState& s = State();
    if (!t.easy) return;
    if (s.running.erase(t.easy) && s.multi) curl_multi_remove_handle(s.multi, t.easy);
    curl_easy_cleanup(t.easy);
    t.easy = nullptr;
}

size_t OnBody(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<WebTransfer*>(user);
    const size_t n = size * count;
    if (t->body.size() + n > t->maxBytes) {
        t->tooLarge = true;
        return 0; // ends the transfer with a write error
    }
    t->body.append(data, n);
    return n;
}

bool DecodeImage(WebTransfer& t) {
    const auto* bytes = reinterpret_cast<const stbi_uc*>(t.body.data());
    const int len = static_cast<int>(t.body.size());
    int w = 0, h = 0, channels = 0;
    if (!stbi_info_from_memory(bytes, len, &w, &h, &channels)) {
        t.Fail("not a readable image");
        return false;
    }
    if (w <= 0 || h <= 0 || w > WebRequest::kMaxImageSide || h > WebRequest::kMaxImageSide) {
        t.Fail("image of " + std::to_string(w) + " x " + std::to_string(h) + " is too large");
        return false;
    }
    stbi_uc* px = stbi_load_from_memory(bytes, len, &w, &h, &channels, 4);
    if (!px) {
        t.Fail("not a readable image");
        return false;
    }
    const WebRequest::TextureMaker& make = TextureMakerSlot();
    if (!make) {
        stbi_image_free(px);
        t.Fail("no texture support to make the image with");
        return false;
    }
    const size_t row = static_cast<size_t>(w) * 4;
    std::vector<uint8_t> rgba(row * static_cast<size_t>(h));
    for (int y = 0; y < h; ++y) // image rows come top first; textures keep them bottom up
        std::memcpy(rgba.data() + static_cast<size_t>(h - 1 - y) * row, px + static_cast<size_t>(y) * row, row);
    stbi_image_free(px);
    t.texture = make(w, h, std::move(rgba), t.url);
    t.body.clear();
    return true;
}

void Finish(WebTransfer& t, CURLcode result) {
    curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &t.code);
    Detach(t);
    t.done = true;
    if (t.tooLarge || result == CURLE_FILESIZE_EXCEEDED) {
        t.Fail("answer larger than " + std::to_string(t.maxBytes) + " bytes");
    } else if (result != CURLE_OK) {
        t.Fail(t.curlError[0] ? std::string(t.curlError) : std::string(curl_easy_strerror(result)));
    } else if (t.code >= 400) {
        t.httpError = true;
        t.error = "HTTP " + std::to_string(t.code);
    } else if (t.kind == WebRequest::Kind::Texture) {
        DecodeImage(t);
    }
    if (t.networkError || t.httpError) Log::Info("WebRequest: ", t.url, " failed: ", t.error);
}

std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

bool Parse(const std::string& url, std::string& scheme, std::string& host) {
    CURLU* u = curl_url();
    bool ok = curl_url_set(u, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK;
    char* part = nullptr;
    if (ok && curl_url_get(u, CURLUPART_SCHEME, &part, 0) == CURLUE_OK) {
        scheme = Lower(part);
        curl_free(part);
    } else {
        ok = false;
    }
    part = nullptr;
    if (ok && curl_url_get(u, CURLUPART_HOST, &part, 0) == CURLUE_OK) {
        host = Lower(part);
        curl_free(part);
    } else {
        ok = false;
    }
    curl_url_cleanup(u);
    return ok;
}

bool LoopbackHost(const std::string& host) {
    if (host == "localhost" || host == "[::1]" || host == "::1") return true;
    // 127.0.0.0/8 written as a dotted quad
    int parts = 0;
    unsigned first = 0;
    size_t i = 0;
    while (i < host.size()) {
        size_t j = i;
        unsigned v = 0;
        while (j < host.size() && std::isdigit(static_cast<unsigned char>(host[j])) && j - i < 3)
            v = v * 10 + static_cast<unsigned>(host[j++] - '0');
        if (j == i || v > 255) return false;
        if (parts == 0) first = v;
        ++parts;
        if (j == host.size()) break;
        if (host[j] != '.') return false;
        i = j + 1;
        if (i == host.size()) return false;
    }
    return parts == 4 && first == 127;
}

[[maybe_unused]] const bool gHooked = [] {
    EngineHooks::Add(
        EnginePhase::Input, [] { Network::Poll(); }, -100);
    EngineHooks::Add(EnginePhase::Reset, [] {
        NetState& s = State();
        std::vector<Callback> drop;
        drop.swap(s.callbacks);
        drop.clear();
        for (auto& [easy, t] : std::unordered_map<CURL*, WebTransfer*>(s.running)) {
            Detach(*t);
            t->Fail("aborted");
        }
        s.enabled = false;
        s.timeoutCap = 0;
        s.sent.clear();
    });
    return true;
}();
} // namespace

WebRequest::WebRequest() = default;
WebRequest::WebRequest(Kind kind, const std::string& url)
    : t_(std::make_shared<WebTransfer>()), url_(url), kind_(kind) {
    t_->kind = kind;
    t_->url = url;
}
WebRequest::WebRequest(WebRequest&& o) noexcept = default;
WebRequest& WebRequest::operator=(WebRequest&& o) noexcept {
    if (this != &o) {
        Abort();
        t_ = std::move(o.t_);
        url_ = std::move(o.url_);
        kind_ = o.kind_;
    }
    return *this;
}
WebRequest::~WebRequest() { Abort(); }

WebRequest WebRequest::Get(const std::string& url) { return WebRequest(Kind::Text, url); }
WebRequest WebRequest::GetTexture(const std::string& url) { return WebRequest(Kind::Texture, url); }

WaitUntil WebRequest::SendWebRequest() {
    std::shared_ptr<WebTransfer> t = t_;
    if (t && !t->started) {
        t->started = true;
        NetState& s = State();
        std::string why;
        double secs = timeout > 0 ? timeout : kDefaultTimeoutSeconds;
        if (s.timeoutCap > 0) secs = std::min(secs, s.timeoutCap);
        t->maxBytes = maxBodyBytes ? maxBodyBytes
                                   : (kind_ == Kind::Texture ? kDefaultMaxImageBytes : kDefaultMaxTextBytes);
        if (!s.enabled) {
            t->Fail("network use is off");
        } else if (!Network::IsAllowedUrl(url_, &why)) {
            Log::Warning("WebRequest: refused ", url_, ": ", why);
            t->Fail(why);
        } else {
            s.sent.push_back({url_, timeout > 0 ? timeout : kDefaultTimeoutSeconds});
            CURL* e = curl_easy_init();
            t->easy = e;
            curl_easy_setopt(e, CURLOPT_URL, url_.c_str());
            curl_easy_setopt(e, CURLOPT_HTTPGET, 1L);
            curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
            curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
            curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "https");
            curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, maxRedirects > 0 ? 1L : 0L);
            curl_easy_setopt(e, CURLOPT_MAXREDIRS, static_cast<long>(std::max(0, maxRedirects)));
            curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
            curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
            curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, static_cast<long>(secs * 1000));
            curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(t->maxBytes));
            curl_easy_setopt(e, CURLOPT_USERAGENT, kUserAgent);
            curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, OnBody);
            curl_easy_setopt(e, CURLOPT_WRITEDATA, t.get());
            curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t->curlError);
            s.running[e] = t.get();
            curl_multi_add_handle(Multi(), e);
        }
    }
    return WaitUntil([t] { return !t || t->done; });
}

void WebRequest::Abort() {
    if (!t_ || t_->done || !t_->started) return;
    Detach(*t_);
    t_->Fail("aborted");
}

bool WebRequest::isDone() const { return t_ && t_->done; }
bool WebRequest::isNetworkError() const { return t_ && t_->networkError; }
bool WebRequest::isHttpError() const { return t_ && t_->httpError; }
long WebRequest::responseCode() const { return t_ ? t_->code : 0; }
std::string WebRequest::error() const { return t_ ? t_->error : std::string(); }
const std::string& WebRequest::text() const {
    static const std::string empty;
    return t_ && t_->done && !t_->networkError ? t_->body : empty;
}
std::shared_ptr<Texture2D> WebRequest::texture() const { return t_ ? t_->texture : nullptr; }

void WebRequest::SetTextureMaker(TextureMaker make) { TextureMakerSlot() = std::move(make); }

void Network::SetEnabled(bool on) { State().enabled = on; }
bool Network::IsEnabled() { return State().enabled; }

bool Network::IsAllowedUrl(const std::string& url, std::string* why) {
    auto no = [why](const char* reason) {
        if (why) *why = reason;
        return false;
    };
    for (unsigned char c : url)
        if (c <= ' ' || c == 0x7f) return no("the address holds a space or a control character");
    std::string scheme, host;
    if (!Parse(url, scheme, host)) return no("not an absolute web address");
    if (scheme == "https") return true;
    if (scheme == "http" && LoopbackHost(host)) return true;
    return no("only https, or plain http on this machine");
}

bool Network::IsLoopbackUrl(const std::string& url) {
    std::string scheme, host;
    return Parse(url, scheme, host) && LoopbackHost(host);
}

int Network::ActiveTransfers() { return static_cast<int>(State().running.size()); }

void Network::GetText(const std::string& url, double timeoutSeconds, size_t maxBytes, const Object* owner,
                      std::function<void(const WebRequest&)> done) {
    Callback cb;
    cb.request = WebRequest::Get(url);
    cb.request.timeout = timeoutSeconds;
    cb.request.maxBodyBytes = maxBytes;
    cb.owner.Set(owner);
    cb.owned = owner != nullptr;
    cb.done = std::move(done);
    cb.request.SendWebRequest();
    State().callbacks.push_back(std::move(cb));
}

const std::vector<Network::SentRequest>& Network::Sent() { return State().sent; }

void Network::SetTimeoutCapForTests(double seconds) { State().timeoutCap = seconds; }

void Network::WaitForActivity(double seconds) {
    int ignored = 0;
    curl_multi_poll(Multi(), nullptr, 0, static_cast<int>(seconds * 1000), &ignored);
}

void Network::Poll() {
    NetState& s = State();
    if (s.multi && !s.running.empty()) {
        int still = 0;
        curl_multi_perform(s.multi, &still);
        int left = 0;
        while (CURLMsg* m = curl_multi_info_read(s.multi, &left)) {
            if (m->msg != CURLMSG_DONE) continue;
            auto it = s.running.find(m->easy_handle);
            if (it != s.running.end()) Finish(*it->second, m->data.result);
        }
    }
    if (s.callbacks.empty()) return;
    std::vector<Callback> ready, waiting;
    for (Callback& cb : s.callbacks) {
        if (cb.owned && cb.owner.IsNull()) continue; // owner gone: the request dies here, cancelled
        (cb.request.isDone() ? ready : waiting).push_back(std::move(cb));
    }
    s.callbacks.swap(waiting);
    for (Callback& cb : ready)
        if (!cb.owned || !cb.owner.IsNull()) cb.done(cb.request);
}
