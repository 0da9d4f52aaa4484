#include "platform/render/ScreenCapture.h"

#include "platform/core/Log.h"
#include "platform/render/Renderer.h"
#include "platform/render/Texture.h"

namespace Cubrix {

std::shared_ptr<Texture> ScreenCapture::CaptureToRGBA() {
    Renderer* renderer = Renderer::Current();
    return renderer ? renderer->ReadFrame() : nullptr;
}

bool ScreenCapture::CaptureScreenshot(const std::string& path) {
    std::shared_ptr<Texture> frame = CaptureToRGBA();
    if (!frame) return false;
    // Screenshots are opaque pictures of the screen.
    for (size_t i = 3; i < frame->rgba.size(); i += 4) frame->rgba[i] = 255;
    if (!frame->SavePNG(path)) {
        Log::Error("Cannot write screenshot " + path);
        return false;
    }
    return true;
}

}  // namespace Cubrix
