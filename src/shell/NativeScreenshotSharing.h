#pragma once
// Captures the screen as a PNG at the end of a frame and hands it, with a subject and a message that
// ends with the store page, to the platform's share sheet. The HUD hides itself first and asks for
// the capture a second later, so the picture shows the world without the buttons.

#include <string>

#include "platform/core/Component.h"

namespace Cubrix {

class NativeScreenshotSharing : public Component {
public:
    static inline Ref<NativeScreenshotSharing> m_instance;

    std::string shareSubject;
    std::string shareMessage;
    std::string screenshotName;
    bool isProcessing = false;

    static constexpr const char* Subject = "Quarrydale";
    static constexpr const char* MessageStart = "Created in Quarrydale!\nFree Download Now!\n";

    void Awake() override;
    void OnDestroy() override;

    // ShareScreenshot() after `_Time` seconds.
    void OnShareButtonClick(float _Time);
    // Prepares the texts; starts a capture unless one is under way.
    void ShareScreenshot();

private:
    Routine TakeScreenshotAndShare();
};

}  // namespace Cubrix
