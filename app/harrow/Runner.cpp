// The game's run: prefs, scene files, the first scene and the frame loop.
#include "harrow/Runner.h"
#include "harrow/NetworkSetup.h"

#include "engine/audio/AudioSettings.h"
#include "engine/core/Core.h"
#include "engine/data/SceneFiles.h"
#include "engine/input/InputBindings.h"
#include "engine/input/InputScript.h"
#include "engine/nav/NavMesh.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/Application.h"
#include "engine/platform/Window.h"
#include "engine/render/RenderStats.h"
#include "game/GameStatics.h"
#include "game/devtools/Autoplay.h"
#include "game/devtools/JsonText.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <sstream>
#include <thread>

namespace {
volatile std::sig_atomic_t g_interrupted = 0;
void OnSignal(int) { g_interrupted = 1; }

} // namespace

RunResult RunGame(const Options& o) {
    RunResult r;
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);

    std::string prefsPath = o.prefs.empty() ? PlayerPrefs::DefaultPath() : o.prefs;
    std::string error;
    if (!PlayerPrefs::Open(prefsPath, &error)) {
        r.exitCode = 2;
        r.fatal = "can't open the preference store: " + error;
        r.errors = Log::ErrorCount();
        return r;
    }

    // Every way out after the store opened closes it and says why.
    auto fail = [&r](int code, const std::string& why) {
        PlayerPrefs::Close();
        r.exitCode = code;
        r.fatal = why;
        r.errors = Log::ErrorCount();
        return r;
    };

    // The window closes on every way out of the run, after the engine's reset.
    struct WindowCloser {
        ~WindowCloser() { Window::Close(); }
    } closeWindow;
    if (!o.headless) {
        // Before the scene loads, so its objects wake up knowing the screen's size.
        WindowSettings ws;
        ws.width = o.width;
        ws.height = o.height;
        ws.fullScreen = o.fullScreen;
        if (!Window::Open(ws, error)) {
            return fail(3, "can't open the window: " + error);
        }
    }

    SceneFiles::Install(o.assets.empty() ? std::string(HARROW_ASSET_DIR) : o.assets);
    // The level's navigation meshes were baked with the build; a scene they don't fit builds its own.
    NavMesh::SetBakedDirectory(HARROW_NAV_BAKED_DIR);
    // Headless runs mix into memory; a window plays through the sound card when there is one.
    if (!o.headless) AudioSettings::SetOutput(AudioOutput::Device);
    GameStatics::Reset(); // a run starts from the game's first values, whatever ran before it
    if (o.seed) Random::InitState(*o.seed);
    if (!SetUpNetwork(o, error)) return fail(2, error);

    // Desktop bindings: the asset folder's own, else the built-in ones.
    std::string bindings = SceneFiles::AssetDir() + "/input/bindings.json";
    std::error_code ec;
    if (!std::filesystem::exists(bindings, ec)) bindings = std::string(HARROW_ASSET_DIR) + "/input/bindings.json";
    InputBindings::Load(bindings);
    if (!o.inputScript.empty()) {
        std::optional<InputScript> script = InputScript::Load(o.inputScript, &error);
        if (!script) {
            return fail(2, "can't play the input script: " + error);
        }
        InputScript::Play(*script);
    }

    if (o.autoplay) {
        // Its steps go to stdout as they happen, so a watcher can act on them (the crash tests do).
        Autoplay::SetListener([](const std::string& line) {
            std::printf("autoplay: %s\n", line.c_str());
            std::fflush(stdout);
        });
        Autoplay::Start();
    }
    if (!SceneManager::LoadSceneNow(o.scene)) {
        Autoplay::Stop();
        return fail(2, "can't load the scene '" + o.scene + "' (see the errors above)");
    }

    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    while (!Engine::QuitRequested() && !g_interrupted && (o.frames < 0 || r.frames < o.frames)) {
        if (o.headless) {
            Engine::Step(o.fixedDt);
            ++r.frames;
            continue;
        }
        auto now = Clock::now();
        RenderStats::Set(RenderStats()); // a frame that draws nothing (minimised) leaves it empty
        Engine::Step(std::chrono::duration<double>(now - last).count());
        last = now;
        ++r.frames;
        if (const RenderStats& drawn = RenderStats::last(); drawn.cameras > 0 || drawn.drawCalls > 0) {
            ++r.drawnFrames;
            r.drawCallsSum += drawn.drawCalls;
            r.trianglesSum += drawn.triangles;
            r.drawCallsMax = std::max(r.drawCallsMax, drawn.drawCalls);
            r.trianglesMax = std::max(r.trianglesMax, drawn.triangles);
        }
        if (!o.screenshot.empty() && r.frames == o.frames) {
            // The frame just drawn is still in the back buffer until the next one starts.
            std::string shotError;
            if (!Window::SaveScreenshot(o.screenshot, shotError)) {
                r.exitCode = 2;
                r.fatal = "can't write the screenshot: " + shotError;
            }
            break;
        }
        if (Application::targetFrameRate() > 0) {
            auto budget = std::chrono::duration<double>(1.0 / Application::targetFrameRate());
            auto spent = Clock::now() - now;
            if (spent < budget) std::this_thread::sleep_for(budget - spent);
        }
    }

    if (o.autoplay) {
        r.autoplayFields = Autoplay::ReportJsonFields(Autoplay::Report());
        Autoplay::Stop();
        Autoplay::SetListener(nullptr);
    }
    Engine::NotifyQuit();
    r.finalScene = SceneManager::GetActiveScene().name();
    r.timeScale = Time::timeScale();
    Engine::Reset(); // every object's OnDestroy runs before the store closes
    PlayerPrefs::Close();
    r.errors = Log::ErrorCount();
    return r;
}

std::string ReportJson(const RunResult& r) {
    std::ostringstream out;
    out << "{\"frames\": " << r.frames << ", \"final_scene\": " << JsonQuoted(r.finalScene)
        << ", \"time_scale\": " << r.timeScale << ", \"errors\": " << r.errors;
    if (!r.autoplayFields.empty()) out << ", " << r.autoplayFields;
    if (r.drawnFrames > 0) {
        const double n = double(r.drawnFrames);
        out << ", \"draw_calls\": {\"mean\": " << r.drawCallsSum / n << ", \"max\": " << r.drawCallsMax
            << "}, \"triangles\": {\"mean\": " << r.trianglesSum / n << ", \"max\": " << r.trianglesMax << "}";
    }
    if (!r.fatal.empty()) out << ", \"fatal\": " << JsonQuoted(r.fatal);
    out << "}";
    return out.str();
}
