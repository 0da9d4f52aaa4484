/*
 * Counts reward videos towards a goal and, once it is reached, runs a pause measured from a stored
 * start time. Awake loads that time before Start needs it, and Start picks up a pause whose count
 * still stands at the goal. A single coroutine then drives the paused display, refreshing the time
 * left until the span is over and setting the count back to zero. A count at the goal is therefore
 * the mark of a running pause.
 */
#include "ads/PauseAdsWithVideosManager.h"

#include <cstdio>

#include "ads/AdsManager.h"
#include "platform/core/GameObject.h"
#include "platform/prefs/ObscuredPrefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "state/Global.h"
#include "state/PreferenceKeys.h"

namespace Cubrix {

void PauseAdsWithVideosManager::Awake() {
    m_instance = this;
    // With nothing stored, the current time is formatted as text, so the default takes the same
    // way through TryConvert as a saved date.
    const std::string stored = ObscuredPrefs::GetString(PreferenceKeys::AdsDisableTime, Global::FormatDate(DateTime::Now()));
    Global::TryConvert(stored, Global::m_lastAdsDisableTime);
}

void PauseAdsWithVideosManager::Start() { InitPauseAdsWithVideosManager(); }

void PauseAdsWithVideosManager::OnDestroy() {
    // If another instance has registered itself since, its pointer stays.
    if (m_instance == this) m_instance = nullptr;
}

void PauseAdsWithVideosManager::OnClickPauseAds() {
    if (AdsManager* ads = AdsManager::instance.get()) ads->ShowRewardVideo(EAdsZone::PauseAds);
}

void PauseAdsWithVideosManager::InitPauseAdsWithVideosManager() {
    if (m_pauseAdsButton) m_pauseAdsButton->SetInteractable(true);
    if (m_pausedPanel) m_pausedPanel->SetActive(false);
    if (m_buttonText) m_buttonText->SetActive(true);
    const int count = Global::GetVideoCount();
    ShowProgress(count);
    SetMenuButton(true);
    // The idle look set above is provisional: at the goal, the coroutine either switches to the
    // paused look or, if the time has run out meanwhile, resets the count. The handle test keeps
    // repeated calls from starting a second countdown.
    if (count >= AdsManager::m_videosNeededToDisableAds && !m_countdown) m_countdown = StartCoroutine(IE_Countdown());
}

void PauseAdsWithVideosManager::UpdateVideoCountForAds() {
    // A pause already running is not lengthened, and the count never passes the goal.
    if (Global::GetVideoCount() >= AdsManager::m_videosNeededToDisableAds) return;
    const int count = Global::GetVideoCount() + 1;
    Global::SetVideoCount(count);
    ShowProgress(count);
    if (count < AdsManager::m_videosNeededToDisableAds) return;
    // With a goal of ten, the ninth video returns above and the tenth gets here. The start time
    // must be set before the coroutine runs, which computes the time left from it; saving it lets
    // a restarted game continue the same pause.
    Global::m_lastAdsDisableTime = DateTime::Now();
    Global::SaveDate(PreferenceKeys::AdsDisableTime, Global::m_lastAdsDisableTime);
    if (!m_countdown) m_countdown = StartCoroutine(IE_Countdown());
}

void PauseAdsWithVideosManager::ShowProgress(int count) {
    const int goal = AdsManager::m_videosNeededToDisableAds;
    // Both casts matter: 3 of 10 fills 0.3 of the bar, where integer division would give 0 until
    // the goal.
    if (m_progress) m_progress->fillAmount = static_cast<float>(count) / static_cast<float>(goal);
    if (m_progressText) m_progressText->text = std::to_string(count) + "/" + std::to_string(goal);
}

void PauseAdsWithVideosManager::SetMenuButton(bool interactable) {
    Button* button = m_menuButton.get();
    if (!button) return;
    button->SetInteractable(interactable);
    if (Transform* timer = button->transform().Find("Timer")) timer->gameObject().SetActive(!interactable);
    if (Transform* text = button->transform().Find("Text")) text->gameObject().SetActive(interactable);
}

std::string PauseAdsWithVideosManager::FormatRemaining(Ticks remaining) {
    // Fractions of a second are cut off, and hours are not wrapped at 24: 3725 seconds become
    // "01:02:05".
    const auto seconds = std::max<int64_t>(0, std::chrono::duration_cast<std::chrono::seconds>(remaining).count());
    char text[32];
    std::snprintf(text, sizeof(text), "%02lld:%02lld:%02lld", static_cast<long long>(seconds / 3600),
                  static_cast<long long>(seconds / 60 % 60), static_cast<long long>(seconds % 60));
    return text;
}

Routine PauseAdsWithVideosManager::IE_Countdown() {
    while (true) {
        // Taken anew from the clock on each pass, so late wake-ups do not add up to an error.
        const Ticks remaining =
            (Global::m_lastAdsDisableTime + std::chrono::hours(DISABLED_ADS_TIMOUT_HOURS)) - DateTime::Now();
        if (remaining <= Ticks::zero()) {
            if (m_pauseAdsButton) m_pauseAdsButton->SetInteractable(true);
            if (m_pausedPanel) m_pausedPanel->SetActive(false);
            if (m_buttonText) m_buttonText->SetActive(true);
            // UpdateVideoCountForAds refuses to count at the goal, so this reset is what opens the
            // next round; the emptied handle below lets that round start its own countdown.
            Global::SetVideoCount(0);
            ShowProgress(0);
            SetMenuButton(true);
            m_countdown = {};
            co_return;
        }
        // An interactable button means the paused look has not been applied yet, so the switch
        // happens once per pause. Without a button there is no such marker and it is repeated on
        // each pass.
        if (!m_pauseAdsButton || m_pauseAdsButton->interactable()) {
            if (m_pauseAdsButton) m_pauseAdsButton->SetInteractable(false);
            if (m_pausedPanel) m_pausedPanel->SetActive(true);
            if (m_buttonText) m_buttonText->SetActive(false);
            ShowProgress(Global::GetVideoCount());
            SetMenuButton(false);
        }
        const std::string text = FormatRemaining(remaining);
        if (m_pausedTimer) m_pausedTimer->text = text;
        if (Button* button = m_menuButton.get())
            if (Transform* timer = button->transform().Find("Timer"))
                if (Text* label = timer->gameObject().GetComponent<Text>()) label->text = text;
        co_await WaitForSecondsRealtime(1.0f);
    }
}

}  // namespace Cubrix
