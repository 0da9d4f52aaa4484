/*
 * Takes a screenshot and offers it for sharing. A button press waits in OnShareButtonClick, then
 * ShareScreenshot fills the text members and starts the coroutine, which saves the image to the
 * cache folder and passes the file with those texts to the share sheet. isProcessing spans the
 * coroutine and keeps two captures from overlapping.
 */
#include "shell/NativeScreenshotSharing.h"

#include <memory>

#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/render/ScreenCapture.h"
#include "platform/render/Texture.h"
#include "platform/services/Services.h"
#include "platform/storage/Storage.h"
#include "platform/text/Culture.h"
#include "state/Global.h"

namespace Cubrix {

void NativeScreenshotSharing::Awake() { m_instance = this; }

void NativeScreenshotSharing::OnDestroy() {
    if (m_instance.get() == this) m_instance = nullptr;
}

void NativeScreenshotSharing::OnShareButtonClick(float _Time) {
    Invoke("ShareScreenshot", _Time, [this] { ShareScreenshot(); });
}

void NativeScreenshotSharing::ShareScreenshot() {
    screenshotName = "screen_" + Culture::FormatNumber(Culture::CurrentName(), Random::Range(1.0f, 100.0f)) + ".png";
    shareSubject = Subject;
    shareMessage = std::string(MessageStart) + Global::m_storeLink;
    if (!isProcessing) StartCoroutine(TakeScreenshotAndShare());
}

Routine NativeScreenshotSharing::TakeScreenshotAndShare() {
    // Set before the first wait, so a call to ShareScreenshot during it starts no second
    // coroutine. Both ways out must clear it, or no later capture would start.
    isProcessing = true;
    // Everything of this frame is drawn by then, and the HUD was hidden before it.
    co_await WaitForEndOfFrame();
    const std::shared_ptr<Texture> screen = ScreenCapture::CaptureToRGBA();
    const std::string path = Storage::TemporaryCachePath() + "/" + screenshotName;
    if (screen && screen->SaveOpaquePNG(path)) {
        ShareRequest request;
        request.AddFile(path);
        request.SetSubject(shareSubject);
        request.SetText(shareMessage);
        Services::Sharing().Show(request);
        isProcessing = false;
        Global::LogEvent("ScreenShare", "InGame", "1");
        co_return;
    }
    Log::Error("The screenshot could not be taken (" + path + ")");
    isProcessing = false;
}

}  // namespace Cubrix
