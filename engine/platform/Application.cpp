// Application facts and settings.
#include "engine/platform/Application.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/EngineHooks.h"
#include "engine/platform/Window.h"

namespace {
// Answers the game's questions about the running program from two file-level variables, the
// frame-rate cap and the list of requested addresses, and passes quitting to Engine and the
// headless test to Window.
constexpr int kDefaultFrameRate = 60;
int gTargetFrameRate = kDefaultFrameRate;
std::vector<std::string> gOpenedUrls;
// Initialising this constant adds the hook during static initialisation, so no start-up call is
// needed for a reset to restore the cap and empty the list.
[[maybe_unused]] const bool gHooked = [] {
    EngineHooks::Add(EnginePhase::Reset, [] {
        gTargetFrameRate = kDefaultFrameRate;
        gOpenedUrls.clear();
    });
    return true;
}();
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

void Application::OpenURL(const std::string& url) {
    if (url.empty()) return;
    Log::Info("Application: open " + url);
    gOpenedUrls.push_back(url);
}

const std::vector<std::string>& Application::openedURLs() { return gOpenedUrls; }
