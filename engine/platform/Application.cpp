// Application facts and settings.
#include "engine/platform/Application.h"

#include "engine/core/Engine.h"
#include "engine/core/EngineHooks.h"
#include "engine/platform/Window.h"

namespace {
constexpr int kDefaultFrameRate = 60;
int gTargetFrameRate = kDefaultFrameRate;
[[maybe_unused]] const bool gHooked = [] {
    EngineHooks::Add(EnginePhase::Reset, [] { gTargetFrameRate = kDefaultFrameRate; });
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
