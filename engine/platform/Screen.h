// The screen the game draws to: its size in pixels, density, full-screen state and device settings.
// Screen coordinates have their origin at the bottom-left corner, x right, y up.
#pragma once

class Screen {
public:
    static int width();
    static int height();
    static float dpi();
    static bool fullScreen();
    // Asks the window to go to or leave full screen; headless it only records the wish.
    static void setFullScreen(bool full);

    // Set by the window when it opens or is resized; headless runs keep 1280x720 unless a test sets it.
    static void SetSize(int width, int height);
    static void SetDpi(float dpi);

    // Device settings the game applies; recorded here (a desktop has no orientation or sleep).
    enum class Orientation { Portrait, LandscapeLeft, LandscapeRight, AutoRotation };
    static constexpr int NeverSleep = -1;
    static int sleepTimeout();
    static void setSleepTimeout(int t);
    static Orientation orientation();
    static void setOrientation(Orientation o);
};
