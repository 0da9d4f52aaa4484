/*
 * Asks the current renderer for its last frame and returns it or saves it as a PNG. Having no
 * renderer gives the same result as having no frame, and only a failed write is logged here.
 */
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
    if (!frame->SaveOpaquePNG(path)) {
        Log::Error("Cannot write screenshot " + path);
        return false;
    }
    return true;
}

}  // namespace Cubrix
