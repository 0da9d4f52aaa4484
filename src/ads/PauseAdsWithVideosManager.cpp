/*
 * Counts watched videos towards a goal and, once it is reached, runs a timed pause that the
 * buttons, panel and labels reflect. UpdateVideoCountForAds raises the count and, at the goal,
 * stores the start time; IE_Countdown then refreshes the display each second and resets the count
 * when the time is up. The video count and Global::m_LastAdsDisableTime together describe a pause,
 * so a restart can resume it. Awake has to read the time before Start decides whether to resume.
 */
#include "ads/PauseAdsWithVideosManager.h"

#include <cstdio>

#include "ads/AdsManager.h"
#include "platform/core/GameObject.h"
#include "platform/prefs/ObscuredPrefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "shell/Global.h"
#include "shell/PreferenceKeys.h"

namespace Cubrix {

void PauseAdsWithVideosManager::Awake() {
    m_Instance = this;
    const std::string stored = ObscuredPrefs::GetString(PreferenceKeys::AdsDisableTime, Global::FormatDate(DateTime::Now()));
    Global::TryConvert(stored, Global::m_LastAdsDisableTime);
}

void PauseAdsWithVideosManager::Start() { InitPauseAdsWithVideosManager(); }

void PauseAdsWithVideosManager::OnDestroy() {
    if (m_Instance == this) m_Instance = nullptr;
}

void PauseAdsWithVideosManager::OnClickPauseAds() {
    // Only asks for a video; the count does not change here but in UpdateVideoCountForAds.
    if (AdsManager* ads = AdsManager::instance.get()) ads->ShowRewardVideo(EAdsZone::PauseAds);
}

void PauseAdsWithVideosManager::InitPauseAdsWithVideosManager() {
    // The idle look comes first; if a pause is still due, the countdown started below replaces it.
    if (m_PauseAdsButton) m_PauseAdsButton->SetInteractable(true);
    if (m_PausedPanel) m_PausedPanel->SetActive(false);
    if (m_ButtonText) m_ButtonText->SetActive(true);
    const int count = Global::GetVideoCount();
    ShowProgress(count);
    SetMenuButton(true);
    if (count >= AdsManager::m_VideosNeededToDisableAds && !m_Countdown) m_Countdown = StartCoroutine(IE_Countdown());
}

void PauseAdsWithVideosManager::UpdateVideoCountForAds() {
    // A pause already running is not lengthened, and the count never passes the goal.
    if (Global::GetVideoCount() >= AdsManager::m_VideosNeededToDisableAds) return;
    const int count = Global::GetVideoCount() + 1;
    Global::SetVideoCount(count);
    ShowProgress(count);
    if (count < AdsManager::m_VideosNeededToDisableAds) return;
    // The start time must be set before the countdown begins, which measures from it. It is saved
    // under the key that Awake reads, so the pause carries on after a restart.
    Global::m_LastAdsDisableTime = DateTime::Now();
    Global::SaveDate(PreferenceKeys::AdsDisableTime, Global::m_LastAdsDisableTime);
    if (!m_Countdown) m_Countdown = StartCoroutine(IE_Countdown());
}

void PauseAdsWithVideosManager::ShowProgress(int count) {
    const int goal = AdsManager::m_VideosNeededToDisableAds;
    // The casts avoid integer division, which would leave the bar empty until the goal: 3 of 10
    // fills 0.3.
    if (m_Progress) m_Progress->fillAmount = static_cast<float>(count) / static_cast<float>(goal);
    if (m_ProgressText) m_ProgressText->text = std::to_string(count) + "/" + std::to_string(goal);
}

// The children "Timer" and "Text" are shown in turn: the timer while the button is locked, the
// text while it can be pressed.
void PauseAdsWithVideosManager::SetMenuButton(bool interactable) {
    Button* button = m_MenuButton.get();
    if (!button) return;
    button->SetInteractable(interactable);
    if (Transform* timer = button->transform().Find("Timer")) timer->gameObject().SetActive(!interactable);
    if (Transform* text = button->transform().Find("Text")) text->gameObject().SetActive(interactable);
}

std::string PauseAdsWithVideosManager::FormatRemaining(Ticks remaining) {
    // Fractions of a second are dropped and hours are not wrapped into days: 7384 seconds gives
    // "02:03:04".
    const auto seconds = std::max<int64_t>(0, std::chrono::duration_cast<std::chrono::seconds>(remaining).count());
    char text[32];
    std::snprintf(text, sizeof(text), "%02lld:%02lld:%02lld", static_cast<long long>(seconds / 3600),
                  static_cast<long long>(seconds / 60 % 60), static_cast<long long>(seconds % 60));
    return text;
}

Routine PauseAdsWithVideosManager::IE_Countdown() {
    while (true) {
        // Worked out afresh from the stored start on each pass, so time spent with the game closed
        // counts too. With 8 hours, a pause begun at 10:00 has 01:30:00 left at 16:30.
        const Ticks remaining =
            (Global::m_LastAdsDisableTime + std::chrono::hours(DISABLED_ADS_TIMOUT_HOURS)) - DateTime::Now();
        if (remaining <= Ticks::zero()) {
            if (m_PauseAdsButton) m_PauseAdsButton->SetInteractable(true);
            if (m_PausedPanel) m_PausedPanel->SetActive(false);
            if (m_ButtonText) m_ButtonText->SetActive(true);
            // UpdateVideoCountForAds ignores videos while the count is at the goal, so this reset
            // is what lets a new round begin.
            Global::SetVideoCount(0);
            ShowProgress(0);
            SetMenuButton(true);
            // The empty handle lets a later countdown start.
            m_Countdown = {};
            co_return;
        }
        // The button's own state tells whether the paused look is up, so it is normally applied
        // once per pause, and again if InitPauseAdsWithVideosManager has unlocked the button
        // meanwhile. Without a button it is applied on each pass.
        if (!m_PauseAdsButton || m_PauseAdsButton->interactable()) {
            if (m_PauseAdsButton) m_PauseAdsButton->SetInteractable(false);
            if (m_PausedPanel) m_PausedPanel->SetActive(true);
            if (m_ButtonText) m_ButtonText->SetActive(false);
            ShowProgress(Global::GetVideoCount());
            SetMenuButton(false);
        }
        const std::string text = FormatRemaining(remaining);
        if (m_PausedTimer) m_PausedTimer->text = text;
        if (Button* button = m_MenuButton.get())
            if (Transform* timer = button->transform().Find("Timer"))
                if (Text* label = timer->gameObject().GetComponent<Text>()) label->text = text;
        // Waits in real time, so the label keeps moving while game time is stopped.
        co_await WaitForSecondsRealtime(1.0f);
    }
}

}  // namespace Cubrix
