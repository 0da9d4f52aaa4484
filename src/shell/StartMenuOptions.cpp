// StartMenu: the settings panel, the version check and the store-review prompt.

#include <cmath>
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
#include "state/PreferenceKeys.h"
#include "shell/StartMenuLinks.h"
#include "shell/StartMenu.h"

namespace Cubrix {

namespace {

constexpr int kOn = 0;
constexpr int kOff = 1;
// "12345.678" is as long as a version number gets.
constexpr size_t kMaxVersionCharacters = 16;
constexpr int kFullFrameRate = 1;

void StoreSwitch(const Ref<GameObject>& btn, const char* key, bool& flag) {
    if (!btn) return;
    flag = StartMenu::GetActiveButton(*btn) == kOn;
    PlayerPrefs::SetInt(key, flag ? 1 : 0);
}

void ShowSwitch(const Ref<GameObject>& btn, bool on) {
    if (btn) StartMenu::ActivateButton(*btn, on ? kOn : kOff);
}

}  // namespace

// --- Settings panel -----------------------------------------------------------------------------

void StartMenu::ActivateButton(GameObject& btn, int index) {
    const int children = btn.transform().childCount();
    if (index < 0 || index >= children) index = 0;
    for (int k = 0; k < children; ++k) btn.transform().GetChild(k)->gameObject().SetActive(k == index);
}

int StartMenu::GetActiveButton(const GameObject& btn) {
    for (int k = 0; k < btn.transform().childCount(); ++k)
        if (btn.transform().GetChild(k)->gameObject().activeSelf()) return k;
    return 0;
}

void StartMenu::EnableOptions(bool enable) {
    if (m_optionsPanel) m_optionsPanel->SetActive(enable);
    if (m_menuPanel) m_menuPanel->SetActive(!enable);
    if (enable) InitOptions();
}

void StartMenu::InitOptions() {
    ShowSwitch(m_btn_Sound, Global::bAudioOn);
    ShowSwitch(m_btn_Notifications, Global::bCanSendPush);
    ShowSwitch(m_btn_DayNight, Global::bDayNight);
    if (Dropdown* quality = m_dropDownQuality.get()) quality->SetValue(PlayerPrefs::GetInt(PreferenceKeys::Quality, quality->value()));
    if (Slider* slider = m_sliderSensitivity.get()) {
        const float stored = PlayerPrefs::GetFloat(PreferenceKeys::Sensitivity, (slider->minValue + slider->maxValue) * 0.5f);
        // A damaged value (NaN) shows as the middle of the range.
        slider->SetValue(std::isfinite(stored) ? stored : (slider->minValue + slider->maxValue) * 0.5f);
    }
    if (Dropdown* fps = m_dropDownFPS.get()) fps->SetValue(PlayerPrefs::GetInt(PreferenceKeys::VSync, fps->value()));
    bOptionsChanged = false;
    if (m_btnApply) m_btnApply->SetInteractable(false);
    if (StartMenuLinks::showInterstitial) StartMenuLinks::showInterstitial();
}

void StartMenu::ChangeBtnValue(GameObject& btn) {
    for (int k = 0; k < std::min(2, btn.transform().childCount()); ++k) {
        GameObject& child = btn.transform().GetChild(k)->gameObject();
        child.SetActive(!child.activeSelf());
    }
    OptionsChanged();
}

void StartMenu::OptionsChanged() {
    if (bOptionsChanged) return;
    bOptionsChanged = true;
    if (m_btnApply) m_btnApply->SetInteractable(true);
}

void StartMenu::OnSensitivityChange(Text& outText) {
    const float value = m_sliderSensitivity ? m_sliderSensitivity->value() : 0.0f;
    outText.text = Culture::FormatNumber(Global::m_localCulture, Global::Round(value, 2), 2);
    OptionsChanged();
}

void StartMenu::SaveOptions() {
    StoreSwitch(m_btn_Sound, PreferenceKeys::AudioOn, Global::bAudioOn);
    StoreSwitch(m_btn_Notifications, PreferenceKeys::Notifications, Global::bCanSendPush);
    StoreSwitch(m_btn_DayNight, PreferenceKeys::DayNight, Global::bDayNight);
    if (m_sliderSensitivity) PlayerPrefs::SetFloat(PreferenceKeys::Sensitivity, m_sliderSensitivity->value());
    if (m_dropDownQuality) PlayerPrefs::SetInt(PreferenceKeys::Quality, m_dropDownQuality->value());
    if (m_dropDownFPS) PlayerPrefs::SetInt(PreferenceKeys::VSync, m_dropDownFPS->value());
    PlayerPrefs::Save();
    Application::SetVSyncCount(GetVSyncID());
    bOptionsChanged = false;
    if (m_btnApply) m_btnApply->SetInteractable(false);
}

int StartMenu::GetVSyncID() const {
    const Dropdown* fps = m_dropDownFPS.get();
    return fps && PlayerPrefs::GetInt(PreferenceKeys::VSync, fps->value()) == kFullFrameRate ? 1 : 2;
}

// --- Version check ------------------------------------------------------------------------------

std::optional<float> StartMenu::ParseVersion(std::string_view text) {
    constexpr std::string_view Blanks = " \t\r\n";
    const size_t first = text.find_first_not_of(Blanks);
    if (first == std::string_view::npos) return std::nullopt;
    text = text.substr(first, text.find_last_not_of(Blanks) - first + 1);
    if (text.size() > kMaxVersionCharacters) return std::nullopt;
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

Routine StartMenu::GetVersion() {
    const std::shared_ptr<HttpOperation> request = Services::Http().Get({Global::GetVersionLink(), m_versionMaxBytes, m_versionTimeoutMs});
    while (!request->isDone()) co_await NextFrame();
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
    if (m_appVersionKnown && Global::m_appVersion < *version) {
        if (m_forceUpdate) m_forceUpdate->SetActive(true);
        co_return;
    }
    if (Global::m_isNewStartup) {
        // Stops at the largest count rather than wrapping to a negative one.
        const int stored = Global::GetStartupCount();
        const int count = stored < std::numeric_limits<int>::max() ? stored + 1 : stored;
        Global::SetStartupCount(count);
        Global::m_isNewStartup = false;
        if (count > 0 && count % 3 == 0) ShowInAppReview();
    }
}

void StartMenu::EndLoading() {
    bHasVersionData = true;
    if (m_loading) m_loading->SetActive(false);
}

// --- Review prompt ------------------------------------------------------------------------------

void StartMenu::ShowInAppReview() { StartCoroutine(InAppReviewRoutineAndroid()); }

Routine StartMenu::InAppReviewRoutineAndroid() {
    struct Answer {
        bool done = false;
        ReviewError error = ReviewError::NoError;
        std::optional<ReviewInfo> info;
        bool launched = false;
    };
    ReviewPrompt& review = Services::Review();
    review.SetStoreLink(Global::m_storeLink);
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
    m_reviewInfo.reset();
    if (launch->error != ReviewError::NoError) {
        Log::Warning(std::string("InAppReviewRoutine Error - ") + ReviewPrompt::ErrorName(launch->error));
        co_return;
    }
    Log::Info(std::string("InAppReviewRoutine Success - ") + (launch->launched ? "True" : "False"));
}

}  // namespace Cubrix
