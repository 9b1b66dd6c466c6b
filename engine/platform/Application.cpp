// Application facts and settings.
#include "engine/platform/Application.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/EngineHooks.h"
#include "engine/platform/NetworkSettings.h"
#include "engine/platform/WebRequest.h"
#include "engine/platform/Window.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>

// Answers questions about the running program and hands web addresses to the desktop. OpenURL
// filters an address through IsOpenableURL, records it, and in a windowed run starts xdg-open as a
// child process whose pid is kept until a frame-end hook reaps it. The frame rate, the recorded
// addresses and the reachability override are file-level state that the engine reset hook puts
// back.
extern char** environ;

namespace {
constexpr int kDefaultFrameRate = 60;
int gTargetFrameRate = kDefaultFrameRate;
std::vector<std::string> gOpenedUrls;
std::optional<NetworkReachability> gReachability;
std::vector<pid_t> gOpeners; // xdg-open children not yet reaped

// With WNOHANG, waitpid returns 0 while a child still runs, its pid once it has ended and -1 on
// error. The last two both drop the entry, so ended openers don't linger as zombies and the frame
// never waits for one.
void ReapOpeners() {
    gOpeners.erase(std::remove_if(gOpeners.begin(), gOpeners.end(),
                                  [](pid_t pid) { return waitpid(pid, nullptr, WNOHANG) != 0; }),
                   gOpeners.end());
}

[[maybe_unused]] const bool gHooked = [] {
    // Reset leaves gOpeners alone: those children may still be running and have to be reaped
    // later.
    EngineHooks::Add(EnginePhase::Reset, [] {
        gTargetFrameRate = kDefaultFrameRate;
        gOpenedUrls.clear();
        gReachability.reset();
    });
    EngineHooks::Add(EnginePhase::FrameEnd, [] {
        if (!gOpeners.empty()) ReapOpeners();
    });
    return true;
}();

bool StartsWithNoCase(const std::string& s, const std::string& prefix) {
    if (s.size() < prefix.size()) return false;
    // The casts matter because std::tolower is undefined for negative values, which a plain char
    // can hold for non-ASCII bytes.
    for (size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(s[i])) != std::tolower(static_cast<unsigned char>(prefix[i])))
            return false;
    return true;
}
} // namespace

int Application::targetFrameRate() { return gTargetFrameRate; }
void Application::setTargetFrameRate(int fps) { gTargetFrameRate = fps; }
bool Application::isHeadless() { return !Window::IsOpen(); }
std::string Application::platform() { return "Linux"; }

bool Application::isDebugBuild() {
#ifdef NDEBUG
    return false;
#else
    return true;
#endif
}

void Application::Quit() { Engine::RequestQuit(); }

std::string Application::identifier() { return "com.harrowgames.strikeforce"; }

bool Application::IsOpenableURL(const std::string& url) {
    // Refuses control characters, spaces and DEL anywhere in the address; bytes from 0x80 up pass.
    for (unsigned char c : url)
        if (c <= ' ' || c == 0x7f) return false;
    if (StartsWithNoCase(url, "https://")) return url.size() > 8;
    const std::string scheme = NetworkSettings::String("store_app_scheme");
    return !scheme.empty() && StartsWithNoCase(url, scheme + "://") && url.size() > scheme.size() + 3;
}

void Application::OpenURL(const std::string& url) {
    if (url.empty()) return;
    if (!IsOpenableURL(url)) {
        Log::Warning("Application: not opening \"" + url + "\": only https links are opened");
        return;
    }
    Log::Info("Application: open " + url);
    // Recorded before the headless check and the spawn, so openedURLs also lists addresses that no
    // opener was started for.
    gOpenedUrls.push_back(url);
    if (isHeadless()) return;
    // No shell: the address is one argument of the opener, whatever it holds.
    std::string program = "xdg-open";
    char* argv[] = {program.data(), const_cast<char*>(url.c_str()), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ) != 0) {
        Log::Warning("Application: can't start xdg-open to open " + url);
        return;
    }
    gOpeners.push_back(pid);
}

const std::vector<std::string>& Application::openedURLs() { return gOpenedUrls; }

NetworkReachability Application::internetReachability() {
    // The test override wins even while network use is off.
    if (gReachability) return *gReachability;
    if (!Network::IsEnabled()) return NetworkReachability::NotReachable;
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return NetworkReachability::NotReachable;
    bool up = false;
    // Stops at the first interface that is up, running, not loopback and has an IPv4 or IPv6
    // address. ifa_addr can be null for an interface without an address, so it is tested before
    // its family is read.
    for (ifaddrs* a = list; a && !up; a = a->ifa_next)
        up = a->ifa_addr && (a->ifa_flags & IFF_UP) && (a->ifa_flags & IFF_RUNNING) && !(a->ifa_flags & IFF_LOOPBACK) &&
             (a->ifa_addr->sa_family == AF_INET || a->ifa_addr->sa_family == AF_INET6);
    freeifaddrs(list);
    return up ? NetworkReachability::ReachableViaLocalAreaNetwork : NetworkReachability::NotReachable;
}

void Application::SetReachabilityForTests(std::optional<NetworkReachability> r) { gReachability = r; }
