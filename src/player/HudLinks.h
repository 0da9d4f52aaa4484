#pragma once
// What the player needs from the HUD (UIController): its loading screen and under-water effect, and
// the buttons that desktop keys press. The HUD sets the links when it wakes and clears them when it
// goes; an unset link is skipped, as a call on an absent HUD is. Links capture Ref handles.

#include <functional>

namespace Cubrix {

struct HudLinks {
    static inline std::function<void(bool show)> showLoadingScreen;
    static inline std::function<void(bool enable)> showWaterEffect;
    static inline std::function<void()> clickFlyingButton;  // OnClickFlyingBtn
    static inline std::function<void()> clickToggleButton;  // OnClickToggle
    static inline std::function<void(bool show)> showMainPanel;  // hidden while another panel is open
    static inline std::function<void(int clip)> playSound;      // 0 a click or a refusal, 1 coins

    // Whether a HUD is there: it links everything at once.
    static bool Linked() { return static_cast<bool>(showLoadingScreen); }
    static void Reset() {
        showLoadingScreen = nullptr;
        showWaterEffect = nullptr;
        clickFlyingButton = nullptr;
        clickToggleButton = nullptr;
        showMainPanel = nullptr;
        playSound = nullptr;
    }
};

}  // namespace Cubrix
