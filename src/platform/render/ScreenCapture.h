#pragma once
// Pictures of the last rendered frame.

#include <memory>
#include <string>

namespace Cubrix {

class Texture;

class ScreenCapture {
public:
    // Writes the last frame as a 24-bit PNG file; false when nothing has been drawn or the file can't be written.
    static bool CaptureScreenshot(const std::string& path);
    // The last frame, rows bottom to top; null when nothing has been drawn.
    static std::shared_ptr<Texture> CaptureToRGBA();
};

}  // namespace Cubrix
