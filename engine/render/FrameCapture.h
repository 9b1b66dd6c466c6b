// The window's last drawn frame as a texture or a PNG file (screenshots, tests).
#pragma once

#include <string>

class Texture2D;

namespace FrameCapture {
// The last drawn frame (until the next frame starts), rows bottom-up; false when no window is open.
bool ReadPixels(Texture2D& out);
// ReadPixels into a PNG file.
bool SaveScreenshot(const std::string& path, std::string& error);
} // namespace FrameCapture
