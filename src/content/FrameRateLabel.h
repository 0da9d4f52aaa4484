#pragma once
// A small canvas above the HUD with the frame-rate label in its top-left corner, under the
// reward buttons. The label shows while Global::bShowFrameRate is set when the scene is built; the
// counter runs either way, so a setting can show the label later.

namespace Cubrix {

class FrameRateDisplay;

class FrameRateLabel {
public:
    static constexpr const char* CanvasName = "FrameRate";
    static constexpr int SortingOrder = 10;  // above the HUD

    static FrameRateDisplay& Build();
};

}  // namespace Cubrix
