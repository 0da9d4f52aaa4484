#include "shell/FrameRateDisplay.h"

#include <cmath>

#include "platform/time/Time.h"
#include "platform/ui/Text.h"
#include "state/Global.h"

namespace Cubrix {

void FrameRateDisplay::Awake() { Global::fpsDisplay = this; }

void FrameRateDisplay::OnDestroy() {
    if (Global::fpsDisplay == this) Global::fpsDisplay.reset();
}

void FrameRateDisplay::Update() {
    deltaTime += (Time::unscaledDeltaTime() - deltaTime) * Smoothing;
    // A frame that took no time (a paused clock) says nothing about the rate.
    if (deltaTime > 0.0f) fps = 1.0f / deltaTime;
    if (text_FPS) text_FPS->text = FormatLabel(fps);
}

std::string FrameRateDisplay::FormatLabel(float fps) {
    return std::to_string(std::lround(fps)) + " fps";
}

}  // namespace Cubrix
