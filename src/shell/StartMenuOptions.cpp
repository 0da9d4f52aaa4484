// StartMenu: the settings panel, the version check and the store-review prompt.

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>
#include <memory>

#include "platform/app/Application.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/services/Services.h"
#include "platform/text/Culture.h"
#include "platform/ui/Button.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "state/Global.h"
#include "state/Settings.h"
#include "shell/StartMenuLinks.h"
#include "shell/StartMenu.h"

namespace Cubrix {

namespace {

// Child indices inside a switch object: child 0 active means on, child 1 active means off.
constexpr int kOn = 0;
constexpr int kOff = 1;
// "12345.678" is as long as a version number gets.
constexpr size_t kMaxVersionCharacters = 16;

// The panel's switches and the setting each shows and stores.
struct SwitchControl {
    // A pointer to member, so one constant table serves whichever menu applies it with this->*.
    Ref<GameObject> StartMenu::*control;
    const SwitchSetting* setting;
};
// InitOptions and SaveOptions both walk this table, so a switch added here is shown and stored
// without further code.
constexpr SwitchControl kSwitches[] = {
    {&StartMenu::m_btn_Sound, &Settings::Sound},
    {&StartMenu::m_btn_Notifications, &Settings::Reminders},
    {&StartMenu::m_btn_DayNight, &Settings::DayAndNight},
    {&StartMenu::m_btn_Fullscreen, &Settings::Fullscreen},
};
// The interface-size list's entries.
constexpr float kUiScales[] = {0.75f, 1.0f, 1.25f, 1.5f, 2.0f};

int UiScaleEntry(float scale) {
    int nearest = 0;
    for (int i = 1; i < static_cast<int>(std::size(kUiScales)); ++i)
        if (std::abs(kUiScales[i] - scale) < std::abs(kUiScales[nearest] - scale)) nearest = i;
    return nearest;
}
// The frame-rate list's entries: every second display refresh, every refresh.
constexpr int kFullFrameRateEntry = 1;

// A switch shows Global's copy, which is what the game plays with.
void ShowSwitch(const Ref<GameObject>& btn, const SwitchSetting& setting) {
    const bool on = setting.flag ? *setting.flag : setting.Read();
    if (btn) StartMenu::ActivateButton(*btn, on ? kOn : kOff);
}

// A switch absent from the menu leaves its stored setting as it was.
void StoreSwitch(const Ref<GameObject>& btn, const SwitchSetting& setting) {
    if (btn) setting.Write(StartMenu::GetActiveButton(*btn) == kOn);
}

}  // namespace

// --- Settings panel -----------------------------------------------------------------------------

void StartMenu::ActivateButton(GameObject& btn, int index) {
    // Leaves exactly one child active, if there are any. An index out of range falls back to child
    // 0, which for a switch means on.
    const int children = btn.transform().childCount();
    if (index < 0 || index >= children) index = 0;
    for (int k = 0; k < children; ++k) btn.transform().GetChild(k)->gameObject().SetActive(k == index);
}

// The inverse of ActivateButton: the first child whose own flag is set, whether or not the panel
// around it is visible. With none active it answers 0, the same fallback.
int StartMenu::GetActiveButton(const GameObject& btn) {
    for (int k = 0; k < btn.transform().childCount(); ++k)
        if (btn.transform().GetChild(k)->gameObject().activeSelf()) return k;
    return 0;
}

void StartMenu::EnableOptions(bool enable) {
    if (m_optionsPanel) m_optionsPanel->SetActive(enable);
    if (m_menuPanel) m_menuPanel->SetActive(!enable);
    // Refilled at each opening, so edits left without Apply are dropped. EnableKeys shows this
    // panel directly and skips the refill, so a visit to the keys keeps them.
    if (enable) InitOptions();
}

void StartMenu::InitOptions() {
    for (const SwitchControl& c : kSwitches) ShowSwitch(this->*c.control, *c.setting);
    if (m_sliderSensitivity) m_sliderSensitivity->SetValue(Settings::LookSensitivity.Read());
    if (m_dropDownQuality) m_dropDownQuality->SetValue(Settings::ViewDistance.Read());
    if (m_dropDownFPS) m_dropDownFPS->SetValue(Settings::FullFrameRate.Read() ? kFullFrameRateEntry : 0);
    if (m_dropDownUiScale) m_dropDownUiScale->SetValue(UiScaleEntry(Settings::UiScale.Read()));
    if (m_dropDownLanguage) m_dropDownLanguage->SetValue(Settings::Language.Read());
    // Cleared after the controls are filled, so that a change reported while filling them does not
    // leave Apply enabled.
    bOptionsChanged = false;
    if (m_btnApply) m_btnApply->SetInteractable(false);
    if (StartMenuLinks::showInterstitial) StartMenuLinks::showInterstitial();
}

// Flips the first two children, which swaps on and off as long as exactly one of them was active.
// The new state lives only in the children until SaveOptions reads it.
void StartMenu::ChangeBtnValue(GameObject& btn) {
    for (int k = 0; k < std::min(2, btn.transform().childCount()); ++k) {
        GameObject& child = btn.transform().GetChild(k)->gameObject();
        child.SetActive(!child.activeSelf());
    }
    OptionsChanged();
}

void StartMenu::OptionsChanged() {
    // Only the first edit since opening or saving has work to do; later ones find Apply already
    // enabled.
    if (bOptionsChanged) return;
    bOptionsChanged = true;
    if (m_btnApply) m_btnApply->SetInteractable(true);
}

void StartMenu::OnSensitivityChange(Text& outText) {
    const float value = m_sliderSensitivity ? m_sliderSensitivity->value() : 0.0f;
    // Rounding affects the label alone; SaveOptions stores the slider's own value.
    outText.text = Culture::FormatNumber(Global::m_localCulture, Global::Round(value, 2), 2);
    OptionsChanged();
}

// Writes back what the controls show, the counterpart of InitOptions. A missing control leaves its
// setting untouched.
void StartMenu::SaveOptions() {
    for (const SwitchControl& c : kSwitches) StoreSwitch(this->*c.control, *c.setting);
    if (m_sliderSensitivity) Settings::LookSensitivity.Write(m_sliderSensitivity->value());
    if (m_dropDownQuality) Settings::ViewDistance.Write(m_dropDownQuality->value());
    if (m_dropDownFPS) Settings::FullFrameRate.Write(m_dropDownFPS->value() == kFullFrameRateEntry);
    // The clamp keeps the list's index inside the table: -1 would store 0.75 and 7 would store
    // 2.0.
    if (m_dropDownUiScale)
        Settings::UiScale.Write(kUiScales[std::clamp(m_dropDownUiScale->value(), 0, static_cast<int>(std::size(kUiScales)) - 1)]);
    if (m_dropDownLanguage) Settings::Language.Write(m_dropDownLanguage->value());
    // Follows the writes so that the display is set from the new choices.
    Settings::ApplyDisplay();
    PlayerPrefs::Save();
    bOptionsChanged = false;
    if (m_btnApply) m_btnApply->SetInteractable(false);
}

// A menu without the frame-rate list reports 2, whatever is stored.
int StartMenu::GetVSyncID() const { return m_dropDownFPS ? Settings::VSyncCount() : 2; }

// --- Version check ------------------------------------------------------------------------------

std::optional<float> StartMenu::ParseVersion(std::string_view text) {
    constexpr std::string_view Blanks = " \t\r\n";
    const size_t first = text.find_first_not_of(Blanks);
    if (first == std::string_view::npos) return std::nullopt;
    // Trims both ends: for " 1.25\n" the first kept index is 1 and the last is 4, so four
    // characters remain.
    text = text.substr(first, text.find_last_not_of(Blanks) - first + 1);
    if (text.size() > kMaxVersionCharacters) return std::nullopt;
    // The scan allows digits and at most one point, so "1.2.3", "-1" and "1e5" are refused before
    // conversion. The digit flag is there to refuse a lone ".".
    bool point = false;
    bool digit = false;
    for (char c : text) {
        if (c >= '0' && c <= '9') digit = true;
        else if (c == '.' && !point) point = true;
        else return std::nullopt;
    }
    float version = 0.0f;
    if (!digit || !Global::TryConvert(text, version) || !std::isfinite(version)) return std::nullopt;
    return version;
}

// Every outcome passes through EndLoading, so a failed request or an unreadable reply still opens
// the menu. Only a readable version that asks for no update goes on to count the start-up.
Routine StartMenu::GetVersion() {
    const std::shared_ptr<HttpOperation> request = Services::Http().Get({Global::GetVersionLink(), m_versionMaxBytes, m_versionTimeoutMs});
    while (!request->isDone()) co_await NextFrame();
    // Added on top of the request's own time, and also spent when the request failed.
    co_await WaitForSeconds(VersionWaitSeconds);
    const HttpResponse& response = request->response();
    if (!response.ok()) {
        EndLoading();
        co_return;
    }
    const std::optional<float> version = ParseVersion(response.body);
    EndLoading();
    if (!version) {
        Log::Warning("The content server's version reply is not a version number; the start-up is not counted");
        co_return;
    }
    // Returns before the count, so a start that ends at the update notice neither counts nor
    // prompts for a review.
    if (m_appVersionKnown && Global::m_appVersion < *version) {
        if (m_forceUpdate) m_forceUpdate->SetActive(true);
        co_return;
    }
    if (Global::m_isNewStartup) {
        // Stops at the largest count rather than wrapping to a negative one.
        const int stored = Global::GetStartupCount();
        const int count = stored < std::numeric_limits<int>::max() ? stored + 1 : stored;
        Global::SetStartupCount(count);
        // Keeps a later version check from counting the same start-up again.
        Global::m_isNewStartup = false;
        // Asks at counts 3, 6, 9 and so on. A count stuck at 2147483647 is not a multiple of 3, so
        // it does not ask at each start.
        if (count > 0 && count % 3 == 0) ShowInAppReview();
    }
}

void StartMenu::EndLoading() {
    // Set for failed and unreadable replies too: it means the check is over, not that a version
    // was obtained.
    bHasVersionData = true;
    if (m_loading) m_loading->SetActive(false);
}

// --- Review prompt ------------------------------------------------------------------------------

void StartMenu::ShowInAppReview() { StartCoroutine(InAppReviewRoutineAndroid()); }

Routine StartMenu::InAppReviewRoutineAndroid() {
    // Serves both steps: the request fills info, the launch fills launched, and done ends the wait
    // in either.
    struct Answer {
        bool done = false;
        ReviewError error = ReviewError::NoError;
        std::optional<ReviewInfo> info;
        bool launched = false;
    };
    ReviewPrompt& review = Services::Review();
    review.SetStoreLink(Global::m_storeLink);
    // Shared with the callback, so the answer still has a place to go if this routine is gone by
    // the time it arrives.
    auto request = std::make_shared<Answer>();
    review.RequestReviewFlow([request](ReviewError error, std::optional<ReviewInfo> info) {
        *request = {true, error, info, false};
    });
    while (!request->done) co_await NextFrame();
    if (request->error != ReviewError::NoError) {
        Log::Warning(std::string("InAppReviewRoutine Error - ") + ReviewPrompt::ErrorName(request->error));
        co_return;
    }
    m_reviewInfo = request->info;
    if (!m_reviewInfo) {
        Log::Warning("InAppReviewRoutine Error - Review Info is NULL");
        co_await NextFrame();
        co_await NextFrame();
        co_return;
    }
    auto launch = std::make_shared<Answer>();
    review.LaunchReviewFlow(*m_reviewInfo, [launch](ReviewError error, bool launched) {
        *launch = {true, error, std::nullopt, launched};
    });
    while (!launch->done) co_await NextFrame();
    // Dropped before the error check, so the info serves one launch whether it succeeds or fails.
    m_reviewInfo.reset();
    if (launch->error != ReviewError::NoError) {
        Log::Warning(std::string("InAppReviewRoutine Error - ") + ReviewPrompt::ErrorName(launch->error));
        co_return;
    }
    // Launched can be false without an error; that is logged as a success with "False".
    Log::Info(std::string("InAppReviewRoutine Success - ") + (launch->launched ? "True" : "False"));
}

}  // namespace Cubrix
