#pragma once
// A frames-per-second label: an average of the frame times that follows changes within a second
// or so, shown as a whole number followed by " fps". Registers as Global::fpsDisplay.

#include <string>

#include "platform/core/Component.h"

namespace Cubrix {

class Text;

class FrameRateDisplay : public Component {
public:
    Ref<Text> text_FPS;
    float deltaTime = 0.0f;  // smoothed frame time, seconds
    float fps = 30.0f;

    static constexpr float Smoothing = 0.1f;  // share of each new frame time in the average

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

    float GetFPS() const { return fps; }
    // "50 fps": the rate rounded to a whole number, halves away from zero.
    static std::string FormatLabel(float fps);
};

}  // namespace Cubrix
