// A web server on 127.0.0.1 for the network tests: routes set by the test, counts of what was asked,
// and a stalling answer that lets go as soon as the server stops. Nothing leaves the machine.
#pragma once

#include "engine/core/Core.h"
#include "engine/platform/WebRequest.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureIO.h"

#include <httplib.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>

namespace nettest {

class LoopbackServer {
public:
    LoopbackServer() {
        server_.set_keep_alive_max_count(1); // one request per connection: the server stops at once
        port_ = server_.bind_to_any_port("127.0.0.1");
        // Counted as each request arrives, before it is answered.
        server_.set_pre_routing_handler([this](const httplib::Request& req, httplib::Response&) {
            std::lock_guard<std::mutex> lock(mutex_);
            ++hits_[req.path];
            return httplib::Server::HandlerResponse::Unhandled;
        });
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~LoopbackServer() { Stop(); }

    void Stop() {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            stopping_ = true;
        }
        released_.notify_all();
        if (thread_.joinable()) {
            server_.stop();
            thread_.join();
        }
    }

    int port() const { return port_; }
    std::string base() const { return "http://127.0.0.1:" + std::to_string(port_); }
    std::string url(const std::string& path) const { return base() + path; }

    // Answers `path` with the body and status.
    void Text(const std::string& path, const std::string& body, int status = 200, const char* type = "text/plain") {
        server_.Get(path, [body, status, type](const httplib::Request&, httplib::Response& res) {
            res.status = status;
            res.set_content(body, type);
        });
    }
    // Answers `path` after holding the connection until the server stops (or 10 s).
    void Stall(const std::string& path) {
        server_.Get(path, [this](const httplib::Request&, httplib::Response& res) {
            std::unique_lock<std::mutex> lock(mutex_);
            released_.wait_for(lock, std::chrono::seconds(10), [this] { return stopping_; });
            res.set_content("late", "text/plain");
        });
    }
    void Redirect(const std::string& path, const std::string& to) {
        server_.Get(path, [to](const httplib::Request&, httplib::Response& res) { res.set_redirect(to); });
    }
    void Handle(const std::string& path, httplib::Server::Handler handler) { server_.Get(path, std::move(handler)); }

    int Hits(const std::string& path) {
        std::lock_guard<std::mutex> lock(mutex_);
        auto it = hits_.find(path);
        return it == hits_.end() ? 0 : it->second;
    }
    int TotalHits() {
        std::lock_guard<std::mutex> lock(mutex_);
        int n = 0;
        for (auto& [p, c] : hits_) n += c;
        return n;
    }

private:
    httplib::Server server_;
    std::thread thread_;
    int port_ = 0;
    std::mutex mutex_;
    std::condition_variable released_;
    bool stopping_ = false;
    std::map<std::string, int> hits_;
};

// A port that refuses connections: bound (never listened on), then closed again.
inline int RefusedPort() {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = 0;
    socklen_t len = sizeof addr;
    int port = 0;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0 &&
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len) == 0)
        port = ntohs(addr.sin_port);
    ::close(fd);
    return port;
}

// The bytes of a PNG of w x h, its bottom-left pixel red, for a server to hand out.
inline std::string PngBytes(int w, int h) {
    Texture2D tex(w, h);
    tex.SetPixel(0, 0, Color(1, 0, 0, 1));
    std::filesystem::path file = std::filesystem::temp_directory_path() /
                                 ("harrow_png_" + std::to_string(::getpid()) + ".png");
    std::string error;
    if (!TextureIO::WritePNG(file.string(), tex, error)) return "";
    std::ifstream in(file, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    std::filesystem::remove(file);
    return bytes.str();
}

// Steps frames (1/60 s of game time each) while waiting for socket activity, until `done` or `realSeconds`.
inline bool StepUntil(const std::function<bool()>& done, double realSeconds = 5) {
    auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(realSeconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        Network::WaitForActivity(0.005);
        Engine::Step(1.0 / 60.0);
    }
    return true;
}

} // namespace nettest
