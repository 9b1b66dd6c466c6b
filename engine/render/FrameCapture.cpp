// Reads the window's back buffer into a texture; the window itself knows no texture.
#include "engine/render/FrameCapture.h"

#include "engine/platform/Window.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureIO.h"

bool FrameCapture::ReadPixels(Texture2D& out) {
    const int w = Window::width(), h = Window::height();
    // The texture is sized only once the read can go ahead, so a failed read leaves it as it was.
    const bool read = Window::ReadFrame(w, h, [&]() -> void* {
        out.Resize(w, h);
        return out.pixels().data();
    });
    if (read) out.Apply();
    return read;
}

bool FrameCapture::SaveScreenshot(const std::string& path, std::string& error) {
    Texture2D frame;
    if (!ReadPixels(frame)) {
        error = "no window to read the frame from";
        return false;
    }
    return TextureIO::WritePNG(path, frame, error);
}
