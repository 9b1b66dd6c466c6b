// The game's window: SDL2 with an OpenGL 3.3 core context, its event pump and the frame's pixels
// (as a texture or a PNG through FrameCapture in engine/render).
//
// Headless runs never open it. Once open it joins the frame:
//   Input phase, order -1000: shows the previous frame (buffer swap), then pumps the events
//     (quit, resize -> Screen, focus/minimise -> Engine::NotifyPause, F11 / Alt+Enter full
//     screen; every event also goes to the event listeners, the input layer's among them).
//   Render phase, order 1000: the renderer draws (engine/render/gl).
// So between the end of Engine::Step and the next step the drawn frame is still in the back
// buffer, where ReadFrame finds it (screenshots, tests).
#pragma once

#include <functional>
#include <string>

struct WindowSettings {
    int width = 1280;
    int height = 720;
    bool fullScreen = false;
    bool vsync = true;
    bool resizable = true;
    std::string title = "Harrow Strike Force";
};

class Window {
public:
    // Opens the window and its GL context. False with the reason when there is no display
    // (SDL_VIDEODRIVER=offscreen draws without one), no GL 3.3 or a window is already open.
    static bool Open(const WindowSettings& settings, std::string& error);
    static void Close();
    static bool IsOpen();

    // Drawable size in pixels (also in Screen::width/height while open).
    static int width();
    static int height();
    static bool minimized();
    static void SetFullScreen(bool full);
    static void SetVSync(bool on);
    static void SetTitle(const std::string& title);
    // The SDL video driver in use ("x11", "wayland", "offscreen"), empty when closed.
    static std::string driver();

    // The last drawn frame (until the next frame starts), w x h RGBA bytes with rows bottom-up,
    // into the memory `buffer` gives once the read can go ahead; false when closed.
    static bool ReadFrame(int w, int h, const std::function<void*()>& buffer);

    // For the GL backend: entry points of the current context, and a call made just before
    // the context goes away (to free GPU objects). Listeners live for the run.
    static void* GetProcAddress(const char* name);
    static void AddCloseListener(std::function<void()> listener);
    // Every pumped event (an SDL_Event*), after the window's own handling. The input layer listens
    // here, so the window knows nothing of it. Listeners live for the run.
    static void AddEventListener(std::function<void(const void* sdlEvent)> listener);

    // The Input hook's work; callable by hand when stepping without the engine.
    static void Present();
    static void PumpEvents();
};
