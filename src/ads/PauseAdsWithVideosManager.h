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
    static inline Ref<PauseAdsWithVideosManager> m_Instance;

    Ref<Button> m_PauseAdsButton;
    Ref<GameObject> m_PausedPanel;
    Ref<GameObject> m_ButtonText;
    Ref<Image> m_Progress;
    Ref<Text> m_ProgressText;
    Ref<Text> m_PausedTimer;
    // A second entry button elsewhere in the menus, with children "Timer" and "Text"; may be absent.
    Ref<Button> m_MenuButton;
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
    RoutineHandle m_Countdown;
};

}  // namespace Cubrix
