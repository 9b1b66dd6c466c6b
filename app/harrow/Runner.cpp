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
#include "engine/render/FrameCapture.h"
#include "engine/render/RenderStats.h"
#include "game/GameStatics.h"
#include "game/devtools/Autoplay.h"
#include "game/devtools/JsonText.h"
#include "game/frontend/startup/PrefKeys.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <map>
#include <sstream>
#include <thread>

namespace {
volatile std::sig_atomic_t g_interrupted = 0;

// The first signal ends the run at the next frame boundary, so the frame's changes are saved and
// the store is closed. A second one, when the run is stuck somewhere, ends it at once.
void OnSignal(int sig) {
    if (g_interrupted) {
        std::signal(sig, SIG_DFL);
        std::raise(sig);
        return;
    }
    g_interrupted = sig;
}

void CatchStopSignals() {
    struct sigaction action {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = 0; // no SA_RESTART: a wait in a system call returns to let the run end
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

} // namespace

RunResult RunGame(const Options& o) {
    RunResult r;
    g_interrupted = 0;
    CatchStopSignals();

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

    std::error_code ec;
    if (!o.assets.empty() && !std::filesystem::is_directory(o.assets, ec))
        return fail(2, "--assets " + o.assets + " is not a folder");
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
    if (!std::filesystem::exists(bindings, ec)) bindings = std::string(HARROW_ASSET_DIR) + "/input/bindings.json";
    InputBindings::Load(bindings);
    if (!o.inputScript.empty()) {
        std::optional<InputScript> script = InputScript::Load(o.inputScript, &error);
        if (!script) {
            return fail(2, "can't play the input script: " + error);
        }
        InputScript::Play(*script);
    }

    // The store as the run found it, to tell what the run changed in it.
    const std::map<std::string, std::string> storedAtStart = o.autoplay ? Autoplay::StoreSnapshot()
                                                                        : std::map<std::string, std::string>();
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
            if (!FrameCapture::SaveScreenshot(o.screenshot, shotError)) {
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

    AutoplayReport played;
    int coinsHeld = 0;
    if (o.autoplay) {
        played = Autoplay::Report();
        coinsHeld = PlayerPrefs::GetInt(prefkeys::kTotalCoins, 0);
    }
    Engine::NotifyQuit(); // the last commit
    // What could not be saved is given up here, so the report tells what the store really holds.
    r.unsavedChanges = PlayerPrefs::DiscardUnsaved();
    if (o.autoplay) {
        if (r.unsavedChanges > 0) {
            // Coins held but never stored were not earned for good; the first-run gift may be among them.
            const int unstored = coinsHeld - PlayerPrefs::GetInt(prefkeys::kTotalCoins, 0);
            played.coins_earned = std::clamp(played.coins_earned - unstored, 0, std::max(played.coins_earned, 0));
            played.prefs_changed = Autoplay::ChangedKeys(storedAtStart, Autoplay::StoreSnapshot());
        }
        r.autoplayFields = Autoplay::ReportJsonFields(played);
        Autoplay::Stop();
        Autoplay::SetListener(nullptr);
    }
    r.finalScene = SceneManager::GetActiveScene().name();
    r.timeScale = Time::timeScale();
    Engine::Reset(); // every object's OnDestroy runs before the store closes
    PlayerPrefs::Close();
    r.unsavedChanges += PlayerPrefs::UnsavedAtLastClose();
    if (g_interrupted && r.exitCode == 0) {
        // As a shell reports a program a signal ended; what could be saved was saved.
        r.exitCode = 128 + g_interrupted;
        r.fatal = std::string("stopped by ") + (g_interrupted == SIGINT ? "SIGINT" : "SIGTERM");
    }
    if (r.unsavedChanges > 0 && r.exitCode == 0) {
        r.exitCode = kExitUnsaved;
        r.fatal = std::to_string(r.unsavedChanges) + " changes to the preference store " + prefsPath +
                  " could not be saved";
    }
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
    if (r.unsavedChanges > 0) out << ", \"unsaved_changes\": " << r.unsavedChanges;
    if (!r.fatal.empty()) out << ", \"fatal\": " << JsonQuoted(r.fatal);
    out << "}";
    return out.str();
}
