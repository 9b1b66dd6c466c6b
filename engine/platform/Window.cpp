// The SDL2 window, its GL context, the event pump and frame read-back.
#include "engine/platform/Window.h"

#include "engine/core/Engine.h"
#include "engine/core/EngineHooks.h"
#include "engine/core/Log.h"
#include "engine/platform/Screen.h"

#include <SDL.h>
#include <GL/glcorearb.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// Everything the window code shares between calls, in one object that outlives any single window.
// Open fills it, Close clears the window and context but keeps the listeners, the hook flag and
// the running SDL video, so a later Open picks those up again. While the window is open,
// BeginFrame swaps buffers and pumps events each frame, and the event handlers turn what SDL
// reports into changes here and in Screen and Engine.
struct State {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    bool fullScreen = false;
    bool minimized = false;
    bool focused = true;
    bool paused = false; // what the engine was last told
    std::vector<std::function<void()>> closeListeners;
    std::vector<std::function<void(const void*)>> eventListeners;
    bool hooked = false;
    bool videoUp = false; // SDL video stays up once started (see Open)
};

// Built on first use, so listeners can be added before any window has been opened.
State& S() {
    static State s;
    return s;
}

// SDL wants a runtime folder; a missing one only costs a warning, but a quiet start is nicer.
void EnsureRuntimeDir() {
    const char* dir = std::getenv("XDG_RUNTIME_DIR");
    // An empty value counts as unset.
    if (dir && *dir) return;
    std::string path = "/tmp/harrow-runtime-" + std::to_string(static_cast<long>(getuid()));
    mkdir(path.c_str(), 0700);
    setenv("XDG_RUNTIME_DIR", path.c_str(), 1);
}

// SDL falls back to its offscreen driver when there is no display; a player would then get an
// invisible game, so that driver is only taken when asked for by name.
bool DriverAllowed(const char* driver) {
    // With no display and SDL_VIDEODRIVER unset, SDL may pick "offscreen", which is refused here;
    // with the variable set to "offscreen" the same driver passes.
    if (!driver) return false;
    if (std::strcmp(driver, "offscreen") != 0 && std::strcmp(driver, "dummy") != 0) return true;
    const char* wanted = std::getenv("SDL_VIDEODRIVER");
    return wanted && std::strcmp(wanted, driver) == 0;
}

void SyncSize() {
    State& s = S();
    if (!s.window) return;
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(s.window, &w, &h);
    // A size of zero is not passed on, so Screen keeps its last usable size.
    if (w > 0 && h > 0) Screen::SetSize(w, h);
}

// Brings the SDL window in line with the wanted mode. The early return makes repeated calls cheap,
// which matters because PumpEvents compares the two modes every frame.
void ApplyFullScreen(bool full) {
    State& s = S();
    if (!s.window || full == s.fullScreen) return;
    if (SDL_SetWindowFullscreen(s.window, full ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        Log::Warning("Window: can't ", full ? "enter" : "leave", " full screen: ", SDL_GetError());
        // Puts Screen back to the mode the window is really in; otherwise PumpEvents would see a
        // difference and retry, with a warning, every frame.
        Screen::setFullScreen(s.fullScreen);
        return;
    }
    s.fullScreen = full;
    Screen::setFullScreen(full);
    SyncSize();
}

// Folds two flags into one pause state and tells the engine only when it changes. Losing focus and
// then being minimised gives one pause; being restored without focus keeps it, and the resume
// comes once focus returns.
void UpdatePause() {
    State& s = S();
    bool paused = s.minimized || !s.focused;
    if (paused == s.paused) return;
    s.paused = paused;
    Engine::NotifyPause(paused);
}

void HandleWindowEvent(const SDL_WindowEvent& e) {
    State& s = S();
    // A window closed earlier can still have events queued.
    if (e.windowID != SDL_GetWindowID(s.window)) return;
    switch (e.event) {
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    case SDL_WINDOWEVENT_RESIZED:
        SyncSize();
        break;
    case SDL_WINDOWEVENT_MINIMIZED:
    case SDL_WINDOWEVENT_HIDDEN:
        s.minimized = true;
        break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_MAXIMIZED:
        s.minimized = false;
        break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
        s.focused = false;
        break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
        s.focused = true;
        break;
    default:
        break;
    }
    UpdatePause();
}

const char* const kNoDisplay =
    "no display to open a window on; run with --headless, or set SDL_VIDEODRIVER=offscreen to draw without a display";

// The swap comes first because the back buffer still holds what was drawn in the previous step.
// Pumping afterwards gives the coming update the newest input. The hook outlives the window, hence
// the check.
void BeginFrame() {
    if (!S().window) return;
    Window::Present();
    Window::PumpEvents();
}

} // namespace

// Each failure leaves s.window null, so the caller may try again. The steps depend on their order:
// SDL video, then the GL attributes, the window, its context, and last the state and hook that
// rely on them.
bool Window::Open(const WindowSettings& settings, std::string& error) {
    State& s = S();
    if (s.window) {
        error = "the window is already open";
        return false;
    }
    EnsureRuntimeDir();
    if (!s.videoUp) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
            error = std::string("no display to open a window on (") + SDL_GetError() +
                    "); run with --headless, or set SDL_VIDEODRIVER=offscreen to draw without a display";
            return false;
        }
        if (!DriverAllowed(SDL_GetCurrentVideoDriver())) {
            // Undoes the init; videoUp is still false, so the next Open starts SDL afresh.
            SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
            error = kNoDisplay;
            return false;
        }
        // The GL library stays loaded for the run: the driver keeps allocations that only its own
        // globals point to, and unloading it would strand them (and a later window reloads it anyway).
        if (SDL_GL_LoadLibrary(nullptr) != 0) {
            error = std::string("can't load OpenGL: ") + SDL_GetError();
            SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
            return false;
        }
        s.videoUp = true;
    }
    // Checked again for a later Open, when SDL is already running but SDL_VIDEODRIVER may have
    // changed since.
    if (!DriverAllowed(SDL_GetCurrentVideoDriver())) {
        error = kNoDisplay;
        return false;
    }

    // SDL reads these attributes when it creates the window and context, so they must be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);

    // Without high-DPI scaling window points are drawable pixels, which the mouse and Screen share.
    Uint32 flags = SDL_WINDOW_OPENGL;
    if (settings.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (settings.fullScreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    // A width or height of zero or less falls back to its default, each on its own.
    int w = settings.width > 0 ? settings.width : 1280;
    int h = settings.height > 0 ? settings.height : 720;
    s.window = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
    if (!s.window) {
        error = std::string("can't open a window: ") + SDL_GetError();
        return false;
    }
    s.context = SDL_GL_CreateContext(s.window);
    if (!s.context) {
        error = std::string("can't create an OpenGL 3.3 core context: ") + SDL_GetError();
        SDL_DestroyWindow(s.window);
        s.window = nullptr;
        return false;
    }
    SDL_GL_MakeCurrent(s.window, s.context);
    auto getIntegerv = reinterpret_cast<PFNGLGETINTEGERVPROC>(SDL_GL_GetProcAddress("glGetIntegerv"));
    GLint major = 0, minor = 0;
    if (getIntegerv) {
        getIntegerv(GL_MAJOR_VERSION, &major);
        getIntegerv(GL_MINOR_VERSION, &minor);
    }
    // Version 3.2 gives 32 and is refused, 4.1 gives 41 and passes. If glGetIntegerv was not
    // found, both numbers stay 0 and the context is refused as well.
    if (major * 10 + minor < 33) {
        error = "the OpenGL context is older than 3.3 core";
        SDL_GL_DeleteContext(s.context);
        SDL_DestroyWindow(s.window);
        s.context = nullptr;
        s.window = nullptr;
        return false;
    }
    SetVSync(settings.vsync);

    // Flags left from an earlier window must not carry over; focus and minimise events correct
    // them from here on.
    s.fullScreen = settings.fullScreen;
    s.minimized = false;
    s.focused = true;
    s.paused = false;
    Screen::setFullScreen(settings.fullScreen);
    SyncSize();

    // Close does not remove the hook, so adding it on every Open would swap and pump several times
    // a frame.
    if (!s.hooked) {
        s.hooked = true;
        EngineHooks::Add(EnginePhase::Input, BeginFrame, -1000);
    }
    return true;
}

void Window::Close() {
    State& s = S();
    if (!s.window) return;
    // Runs while the context still exists, since listeners free their GPU objects through it.
    for (auto& listener : s.closeListeners) listener();
    SDL_GL_DeleteContext(s.context);
    SDL_DestroyWindow(s.window);
    s.context = nullptr;
    s.window = nullptr;
    // No window event can end the pause any more, so the engine is resumed here.
    if (s.paused) {
        s.paused = false;
        Engine::NotifyPause(false);
    }
}

bool Window::IsOpen() { return S().window != nullptr; }

int Window::width() {
    int w = 0, h = 0;
    if (S().window) SDL_GL_GetDrawableSize(S().window, &w, &h);
    return w;
}

int Window::height() {
    int w = 0, h = 0;
    if (S().window) SDL_GL_GetDrawableSize(S().window, &w, &h);
    return h;
}

bool Window::minimized() { return S().window && S().minimized; }

// Screen is told first, so with no window open the wish is still recorded there; Open later
// replaces it with its own setting.
void Window::SetFullScreen(bool full) {
    Screen::setFullScreen(full);
    ApplyFullScreen(full);
}

void Window::SetVSync(bool on) {
    if (!S().window) return;
    // Adaptive sync first when asked for vsync; some drivers only have the plain kind.
    if (on && SDL_GL_SetSwapInterval(-1) == 0) return;
    SDL_GL_SetSwapInterval(on ? 1 : 0);
}

void Window::SetTitle(const std::string& title) {
    if (S().window) SDL_SetWindowTitle(S().window, title.c_str());
}

std::string Window::driver() {
    const char* d = S().window ? SDL_GetCurrentVideoDriver() : nullptr;
    return d ? d : "";
}

// Must run before the next Present, because a swap leaves the back buffer's contents undefined.
// The read framebuffer binding, read buffer and pack alignment stay changed afterwards.
bool Window::ReadFrame(int w, int h, const std::function<void*()>& buffer) {
    State& s = S();
    if (!s.window) return false;
    if (w <= 0 || h <= 0) return false;
    auto readBuffer = reinterpret_cast<PFNGLREADBUFFERPROC>(SDL_GL_GetProcAddress("glReadBuffer"));
    auto pixelStore = reinterpret_cast<PFNGLPIXELSTOREIPROC>(SDL_GL_GetProcAddress("glPixelStorei"));
    auto bindFramebuffer = reinterpret_cast<PFNGLBINDFRAMEBUFFERPROC>(SDL_GL_GetProcAddress("glBindFramebuffer"));
    auto readPixels = reinterpret_cast<PFNGLREADPIXELSPROC>(SDL_GL_GetProcAddress("glReadPixels"));
    auto finish = reinterpret_cast<PFNGLFINISHPROC>(SDL_GL_GetProcAddress("glFinish"));
    if (!readBuffer || !pixelStore || !bindFramebuffer || !readPixels || !finish) return false;
    // Asked for only after every check has passed. It must hold w * h * 4 bytes: 1280 x 720 needs
    // 3,686,400.
    void* rgba = buffer();
    bindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    readBuffer(GL_BACK);
    // Rows are packed without padding; an alignment of 8 would stretch a 3-pixel row from 12 bytes
    // to 16.
    pixelStore(GL_PACK_ALIGNMENT, 1);
    finish();
    // GL rows come bottom-up.
    readPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    return true;
}

void* Window::GetProcAddress(const char* name) { return S().window ? SDL_GL_GetProcAddress(name) : nullptr; }

void Window::AddCloseListener(std::function<void()> listener) { S().closeListeners.push_back(std::move(listener)); }

void Window::AddEventListener(std::function<void(const void* sdlEvent)> listener) {
    S().eventListeners.push_back(std::move(listener));
}

void Window::Present() {
    if (S().window) SDL_GL_SwapWindow(S().window);
}

void Window::PumpEvents() {
    State& s = S();
    if (!s.window) return;
    SDL_Event e;
    // Bounded: a flood of events waits for the next frame rather than starving this one.
    for (int n = 0; n < 4096 && SDL_PollEvent(&e); ++n) {
        switch (e.type) {
        case SDL_QUIT:
            Engine::RequestQuit();
            break;
        case SDL_WINDOWEVENT:
            HandleWindowEvent(e.window);
            break;
        case SDL_KEYDOWN:
            // Key repeats are skipped, or holding the key would flip the mode back and forth.
            if (!e.key.repeat && (e.key.keysym.sym == SDLK_F11 ||
                                  ((e.key.keysym.sym == SDLK_RETURN || e.key.keysym.sym == SDLK_KP_ENTER) &&
                                   (e.key.keysym.mod & KMOD_ALT))))
                Window::SetFullScreen(!s.fullScreen);
            break;
        default:
            break;
        }
        // The pointer is to a local that the next poll overwrites, so a listener must copy what it
        // wants to keep.
        for (auto& listener : s.eventListeners) listener(&e);
    }
    // The game may have asked for (or out of) full screen through Screen.
    if (Screen::fullScreen() != s.fullScreen) ApplyFullScreen(Screen::fullScreen());
}
