#pragma once
// The offer to switch interstitial and app-open advertisements off for eight hours by watching ten
// rewarded videos: a button that starts a video, a progress bar with a count of ten and, while the
// pause runs, a panel with the time left. The count is kept through Global (the "VFA" key).

#include <string>

#include "platform/core/Component.h"
#include "platform/time/DateTime.h"

namespace Cubrix {

class Button;
class GameObject;
class Image;
class Text;

class PauseAdsWithVideosManager : public Component {
public:
    static inline Ref<PauseAdsWithVideosManager> m_instance;

    Ref<Button> m_pauseAdsButton;
    Ref<GameObject> m_pausedPanel;
    Ref<GameObject> m_buttonText;
    Ref<Image> m_progress;
    Ref<Text> m_progressText;
    Ref<Text> m_pausedTimer;
    // A second entry button elsewhere in the menus, with children "Timer" and "Text"; may be absent.
    Ref<Button> m_menuButton;
    int DISABLED_ADS_TIMOUT_HOURS = 8;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void OnClickPauseAds();
    void UpdateVideoCountForAds();
    void InitPauseAdsWithVideosManager();

    // "hh:mm:ss" of a span, negative spans as zero.
    static std::string FormatRemaining(Ticks remaining);

private:
    void ShowProgress(int count);
    void SetMenuButton(bool interactable);
    Routine IE_Countdown();
    RoutineHandle m_countdown;
};

}  // namespace Cubrix
