// The start menu's settings panel, and its version check and review prompt against a real HTTP
// server on this machine.
#include <chrono>
#include <thread>

#include <gtest/gtest.h>

#include <limits>

#include "StartMenuTestScene.h"
#include "platform/app/Application.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/net/LocalHttpServer.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/services/AdvertisingLocal.h"
#include "platform/services/InGameDialog.h"
#include "platform/services/Services.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "state/KeyBindings.h"
#include "state/PreferenceKeys.h"
#include "state/Settings.h"

namespace Cubrix {
namespace {

// Fixture for the settings panel. The tests follow one path: open the menu, open the options,
// change a control, then either apply or close, and compare what is stored with what is shown.
class StartMenuSettings : public Testing::StartMenuTestScene {};

// One on/off setting: the key it is stored under, the menu member that shows it and the global
// flag it drives. The control is a pointer to member because each case opens a menu of its own.
struct SwitchCase {
    const char* key;
    Ref<GameObject> StartMenu::*control;
    bool* flag;
};

const SwitchCase kSwitches[] = {
    {PreferenceKeys::AudioOn, &StartMenu::m_btn_Sound, &Global::bAudioOn},
    {PreferenceKeys::Notifications, &StartMenu::m_btn_Notifications, &Global::bCanSendPush},
    {PreferenceKeys::DayNight, &StartMenu::m_btn_DayNight, &Global::bDayNight},
};

// Runs each switch from a stored off to an applied on: preference 0 shows child 1, a click shows
// child 0, and Apply writes 1 and sets the flag.
TEST_F(StartMenuSettings, EachSwitchShowsFlipsAndStoresItsSetting) {
    for (const SwitchCase& c : kSwitches) {
        SCOPED_TRACE(c.key);
        // Stored before the menu opens, so the control must take its state from the preference and
        // not from a default.
        PlayerPrefs::SetInt(c.key, 0);
        StartMenu& menu = OpenMenu();
        GameObject& control = *(menu.*c.control);
        menu.EnableOptions(true);
        EXPECT_TRUE(menu.m_optionsPanel->activeSelf());
        EXPECT_FALSE(menu.m_menuPanel->activeSelf());
        // The child index runs opposite to the stored value: child 0 is shown for on and child 1
        // for off.
        EXPECT_EQ(StartMenu::GetActiveButton(control), 1);
        // Apply can be pressed only while there is a change to save, so it starts disabled, wakes
        // with the click and is disabled again after saving.
        EXPECT_FALSE(menu.m_btnApply->interactable());

        control.GetComponent<Button>()->onClick.Invoke();
        EXPECT_EQ(StartMenu::GetActiveButton(control), 0);
        EXPECT_TRUE(menu.m_btnApply->interactable());
        menu.m_btnApply->onClick.Invoke();
        EXPECT_EQ(PlayerPrefs::GetInt(c.key, -1), 1);
        EXPECT_TRUE(*c.flag);
        EXPECT_FALSE(menu.m_btnApply->interactable());
    }
}

// Covers the slider's label and the discarding of edits: closing the options without saving must
// leave the preferences as they were, and reopening must show the stored values again.
TEST_F(StartMenuSettings, SliderShowsTwoDecimalsAndChangesAreDiscardedOnClose) {
    PlayerPrefs::SetInt(PreferenceKeys::Quality, 1);
    StartMenu& menu = OpenMenu();
    menu.EnableOptions(true);
    Slider& slider = *menu.m_sliderSensitivity;
    // With no sensitivity stored, the slider stands at the middle of its range.
    EXPECT_FLOAT_EQ(slider.value(), (slider.minValue + slider.maxValue) * 0.5f);
    slider.SetValue(1.23456f);
    EXPECT_TRUE(menu.m_btnApply->interactable());
    const Transform* row = slider.transform().parent();
    // The label is looked for among the children of the slider's row by its text, so the test does
    // not depend on its name or place.
    bool shown = false;
    for (int i = 0; i < row->childCount(); ++i)
        if (const Text* text = row->GetChild(i)->gameObject().GetComponentInChildren<Text>(); text && text->text == "1.23") shown = true;
    EXPECT_TRUE(shown) << "no label shows 1.23";

    menu.m_dropDownQuality->SetValue(2);
    menu.ChangeBtnValue(*menu.m_btn_Sound);
    // Closes without saving while three edits are pending: the slider, the quality list and the
    // sound switch.
    menu.EnableOptions(false);
    EXPECT_TRUE(menu.m_menuPanel->activeSelf());
    menu.EnableOptions(true);
    EXPECT_FLOAT_EQ(slider.value(), (slider.minValue + slider.maxValue) * 0.5f);
    EXPECT_EQ(menu.m_dropDownQuality->value(), 1);
    EXPECT_EQ(StartMenu::GetActiveButton(*menu.m_btn_Sound), 0);
    // Neither showing the default nor the discarded edit may write the key; otherwise a fresh
    // install would look as if the player had chosen a value.
    EXPECT_FALSE(PlayerPrefs::HasKey(PreferenceKeys::Sensitivity));
    EXPECT_EQ(PlayerPrefs::GetInt(PreferenceKeys::Quality, -1), 1);

    slider.SetValue(1.23456f);
    menu.SaveOptions();
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat(PreferenceKeys::Sensitivity, 0.0f), 1.23456f);  // stored unrounded
}

TEST_F(StartMenuSettings, FrameRateListSetsTheDisplaySync) {
    // Pairs of list index and sync count. The two run in opposite directions: entry 0 gives 2 and
    // entry 1 gives 1, so the stored index must not be used as the count itself.
    const std::pair<int, int> cases[] = {{0, 2}, {1, 1}};
    StartMenu& menu = OpenMenu();
    EXPECT_EQ(menu.GetVSyncID(), 2);  // nothing stored: the list's first entry
    EXPECT_EQ(Application::vSyncCount(), 2);
    for (auto [index, sync] : cases) {
        menu.EnableOptions(true);
        menu.m_dropDownFPS->SetValue(index);
        menu.SaveOptions();
        // The preference holds the index of the list entry; GetVSyncID turns it into the sync
        // count.
        EXPECT_EQ(PlayerPrefs::GetInt(PreferenceKeys::VSync, -1), index);
        EXPECT_EQ(menu.GetVSyncID(), sync);
        EXPECT_EQ(Application::vSyncCount(), sync);
    }
}

TEST_F(StartMenuSettings, ApplyTellsTheSubscribersOfEachChangedSettingAndCloseTellsNone) {
    StartMenu& menu = OpenMenu();
    int viewDistanceChanges = 0;
    int soundChanges = 0;
    // The subscriptions are declared after the counters that their callbacks change, so they are
    // destroyed before them.
    const SettingSubscription viewDistance = Settings::ViewDistance.Subscribe([&] { ++viewDistanceChanges; });
    const SettingSubscription sound = Settings::Sound.Subscribe([&] { ++soundChanges; });

    menu.EnableOptions(true);
    menu.m_dropDownQuality->SetValue(2);
    // Closing drops the edit, so no subscriber is called; the same edit is then made again and
    // applied.
    menu.EnableOptions(false);
    EXPECT_EQ(viewDistanceChanges, 0);

    menu.EnableOptions(true);
    menu.m_dropDownQuality->SetValue(2);
    menu.m_btnApply->onClick.Invoke();
    EXPECT_EQ(viewDistanceChanges, 1);
    // Apply reports only what changed: the quality edit leaves the sound counter at 0, and the
    // later sound edit leaves the view distance counter at 1.
    EXPECT_EQ(soundChanges, 0);
    // Quality entry 2 stands for a chunk spawn distance of 8, so the new distance can be read as
    // soon as Apply returns.
    EXPECT_EQ(Settings::ChunkSpawnDistance(), 8);

    menu.EnableOptions(true);
    menu.ChangeBtnValue(*menu.m_btn_Sound);
    menu.m_btnApply->onClick.Invoke();
    EXPECT_EQ(viewDistanceChanges, 1);
    EXPECT_EQ(soundChanges, 1);
    EXPECT_FALSE(Global::bAudioOn);
}

// Fullscreen and the interface size take effect on Apply, are stored, and show again on reopening.
TEST_F(StartMenuSettings, FullscreenAndInterfaceSizeApplyAtOnceAndAreKept) {
    StartMenu& menu = OpenMenu();
    // The scale before any change is the base for the later check: 150% must give 1.5 times this
    // value, whatever the screen size made it.
    const float designed = Canvas::ActiveCanvases().front()->scaleFactor();
    menu.EnableOptions(true);
    EXPECT_EQ(StartMenu::GetActiveButton(*menu.m_btn_Fullscreen), 1) << "off while nothing is stored";
    EXPECT_EQ(menu.m_dropDownUiScale->value(), 1) << "100% while nothing is stored";
    menu.m_btn_Fullscreen->GetComponent<Button>()->onClick.Invoke();
    menu.m_dropDownUiScale->SetValue(3);  // 150%
    menu.m_btnApply->onClick.Invoke();
    EXPECT_TRUE(Application::fullscreen());
    EXPECT_FLOAT_EQ(Canvas::ActiveCanvases().front()->scaleFactor(), designed * 1.5f);
    EXPECT_EQ(PlayerPrefs::GetInt(PreferenceKeys::Fullscreen, 0), 1);
    // The factor itself is stored, 1.5 for 150%, not the list index 3; reopening has to find the
    // entry from the factor.
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat(PreferenceKeys::UiScale, 0.0f), 1.5f);

    menu.EnableOptions(false);
    menu.EnableOptions(true);
    EXPECT_EQ(StartMenu::GetActiveButton(*menu.m_btn_Fullscreen), 0);
    EXPECT_EQ(menu.m_dropDownUiScale->value(), 3);
    // Fullscreen and the interface scale are set through static functions and outlast this menu,
    // so both are put back for the tests that follow.
    Application::SetFullscreen(false);
    Canvas::SetUiScale(1.0f);
}

// The Keys panel shows each action's key; pressing one waits for the next key, which it takes
// (Escape keeps the old one, F11 is refused with a word why), and Defaults puts them all back.
TEST_F(StartMenuSettings, TheKeysPanelRebindsByTheNextKeyPressed) {
    StartMenu& menu = OpenMenu();
    menu.EnableOptions(true);
    menu.m_optionsPanel->transform().Find("Box/Btn_Keys")->gameObject().GetComponent<Button>()->onClick.Invoke();
    ASSERT_TRUE(menu.m_keysPanel->activeSelf());
    // Reads the button's label afresh on each call, so it shows the key as the player would see it
    // at that moment.
    auto caption = [&](GameAction action) {
        return menu.m_keyButtons[static_cast<size_t>(action)]->transform().Find("Text")->gameObject().GetComponent<Text>()->text;
    };
    // The menu takes the key while frames run, so a press without them would change nothing.
    auto press = [&](KeyCode key) {
        runner.input().KeyPress(key);
        runner.RunFrames(2);
    };
    EXPECT_EQ(caption(GameAction::Forward), "W");
    EXPECT_EQ(caption(GameAction::Descend), "Left Shift");

    menu.m_keyButtons[static_cast<size_t>(GameAction::Forward)]->onClick.Invoke();
    EXPECT_EQ(caption(GameAction::Forward), "Press a key");
    press(KeyCode::F11);
    // The refusal does not end the wait: Z is pressed next without another click on the button and
    // is still taken.
    EXPECT_NE(menu.m_keysHint->text.find("F11 is kept"), std::string::npos);
    press(KeyCode::Z);
    EXPECT_EQ(caption(GameAction::Forward), "Z");
    // The new key must reach the bindings as well as the label, since the label alone would not
    // change the controls.
    EXPECT_EQ(KeyBindings::KeyOf(GameAction::Forward), KeyCode::Z);

    menu.m_keyButtons[static_cast<size_t>(GameAction::Use)]->onClick.Invoke();
    press(KeyCode::Escape);
    EXPECT_EQ(caption(GameAction::Use), "E") << "Escape keeps the old key";

    menu.m_keysPanel->transform().Find("Box/Btn_DefaultKeys")->gameObject().GetComponent<Button>()->onClick.Invoke();
    EXPECT_EQ(caption(GameAction::Forward), "W");
    menu.m_keysPanel->transform().Find("Box/Btn_Back")->gameObject().GetComponent<Button>()->onClick.Invoke();
    EXPECT_TRUE(menu.m_optionsPanel->activeSelf());
}

// An index beyond the control's children falls back to child 0. Starting from child 1 makes the
// fallback visible: index 7 must show child 0 and also hide child 1, so the two pictures are never
// shown together.
TEST_F(StartMenuSettings, SwitchShowsChildZeroForAnIndexItDoesNotHave) {
    StartMenu& menu = OpenMenu();
    GameObject& control = *menu.m_btn_Sound;
    StartMenu::ActivateButton(control, 1);
    EXPECT_EQ(StartMenu::GetActiveButton(control), 1);
    StartMenu::ActivateButton(control, 7);
    EXPECT_EQ(StartMenu::GetActiveButton(control), 0);
    EXPECT_FALSE(control.transform().GetChild(1)->gameObject().activeSelf());
}

// Spaces and line breaks around the number are allowed, but signs, exponents, commas and a second
// point are not. The 17-digit case would fit a float, so it is its length that rules it out. The
// accepted values have exact float forms and can be compared with plain equality.
TEST(StartMenuVersion, OnlyShortFiniteDecimalsAreVersions) {
    const std::pair<const char*, std::optional<float>> cases[] = {
        {"1.5", 1.5f},   {" 2.0\n", 2.0f}, {"3", 3.0f},         {"abc", std::nullopt},  {"", std::nullopt},
        {"1e3", std::nullopt}, {"inf", std::nullopt}, {"nan", std::nullopt}, {"-1.0", std::nullopt}, {"1.2.3", std::nullopt},
        {"1,5", std::nullopt}, {"12345678901234567", std::nullopt}, {"99999999999999999999999999999999999999999", std::nullopt},
    };
    for (const auto& [text, version] : cases) EXPECT_EQ(StartMenu::ParseVersion(text), version) << text;
}

// The menu asks a real server on 127.0.0.1 through the desktop services (curl).
class StartMenuVersionCheck : public Testing::StartMenuTestScene {
protected:
    // The members below are built before this body runs, so the server already has its address.
    // The menu is opened later by each test and so asks this server.
    StartMenuVersionCheck() {
        ContentServer::SetForThisRun(server.BaseUrl());
        // Consent already given, so the advertising manager's one-time dialog never stands in for the review's.
        PlayerPrefs::SetInt(AdvertisingLocal::kConsentKey, 1);
    }

    // Sets the answer for the version path. It must be called before the menu opens, since opening
    // starts the request.
    void Reply(const std::string& status, const std::string& body) { server.SetAnswer(Global::VersionPath, status, body); }

    // Opens the menu and runs frames until its check has ended (real time for the answer, then the
    // menu's own wait).
    StartMenu& CheckVersion() {
        StartMenu& menu = OpenMenu();
        // The loading screen covers the menu as soon as it opens and stays until the check has
        // ended, whatever the result.
        EXPECT_TRUE(menu.m_loading->activeSelf());
        FinishCheck(menu);
        return menu;
    }
    // Each turn moves game time by 0.1 s and then sleeps 2 ms, because the answer arrives in real
    // time while the menu's wait counts frames' time. After 5 real seconds the loop gives up and
    // the expectation below reports it.
    void FinishCheck(StartMenu& menu) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!menu.bHasVersionData && std::chrono::steady_clock::now() < end) {
            runner.Step(0.1f);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        EXPECT_TRUE(menu.bHasVersionData);
        EXPECT_FALSE(menu.m_loading->activeSelf());
        // Extra frames after the check, so that a review prompt has time to appear before a test
        // looks for it.
        runner.RunFrames(3);
    }
    static bool ReviewAsked() { return GameObject::Find(InGameDialog::kName) != nullptr; }

    // Declared before the services, so the server is destroyed after them and is still there while
    // they shut down.
    Testing::LocalHttpServer server;
    Services desktop{&runner.runtime(), ServiceBackends::Desktop};
};

// The reply 2.5 is above the app's 1.0, so the update panel opens. The start stays new and
// uncounted, as the player never got past the menu.
TEST_F(StartMenuVersionCheck, NewerVersionBlocksTheAppAndIsNotCounted) {
    Reply("200 OK", "2.5");
    StartMenu& menu = CheckVersion();
    EXPECT_TRUE(menu.m_forceUpdate->activeSelf());
    EXPECT_EQ(Global::GetStartupCount(), 0);
    EXPECT_TRUE(Global::m_isNewStartup);
}

// An equal version lets the player in, and the line break after the number does no harm. Counting
// clears the new-start flag, so opening the menu again in the same run leaves the count at 1.
TEST_F(StartMenuVersionCheck, EqualVersionCountsOncePerRun) {
    Reply("200 OK", "1.0\n");
    StartMenu& menu = CheckVersion();
    EXPECT_FALSE(menu.m_forceUpdate->activeSelf());
    EXPECT_EQ(Global::GetStartupCount(), 1);
    EXPECT_FALSE(Global::m_isNewStartup);
    CheckVersion();  // back from the game scene
    EXPECT_EQ(Global::GetStartupCount(), 1);
    EXPECT_FALSE(ReviewAsked());
}

// Stored counts 0 to 5 become starts 1 to 6, and the prompt is due at 3 and 6: a stored 2 becomes
// 3, which divides by 3, while a stored 3 becomes 4 and asks nothing.
TEST_F(StartMenuVersionCheck, EveryThirdCountedStartAsksForAReview) {
    Reply("200 OK", "1.0");
    for (int stored = 0; stored < 6; ++stored) {
        SCOPED_TRACE(stored + 1);
        Global::SetStartupCount(stored);
        // Makes this pass look like a fresh run of the app; the previous pass cleared the flag and
        // nothing would be counted.
        Global::m_isNewStartup = true;
        LogCapture log;
        CheckVersion();
        EXPECT_EQ(Global::GetStartupCount(), stored + 1);
        const bool third = (stored + 1) % 3 == 0;
        // An assertion that stops the test, because the lines below use the dialog without a null
        // check.
        ASSERT_EQ(ReviewAsked(), third);
        if (!third) continue;
        GameObject& dialog = *GameObject::Find(InGameDialog::kName);
        // Answering "Later" still ends the review routine as a success, so the log line means that
        // the prompt finished, not that a review was written.
        dialog.transform().Find("Box/Btn_0")->gameObject().GetComponent<Button>()->onClick.Invoke();  // "Later"
        runner.RunFrames(3);
        EXPECT_TRUE(log.Contains("InAppReviewRoutine Success - True"));
    }
}

// One below the largest int counts up to it, and the largest stays as it is: adding one more would
// overflow, which is undefined for a signed int.
TEST_F(StartMenuVersionCheck, TheStartUpCountStopsAtItsLargest) {
    Reply("200 OK", "1.0");
    for (int stored : {std::numeric_limits<int>::max() - 1, std::numeric_limits<int>::max()}) {
        Global::SetStartupCount(stored);
        Global::m_isNewStartup = true;
        CheckVersion();
        EXPECT_EQ(Global::GetStartupCount(), std::numeric_limits<int>::max()) << stored;
    }
}

TEST_F(StartMenuVersionCheck, FailedOrStrangeRepliesEndLoadingSilently) {
    struct Case {
        const char* status;
        std::string body;
    };
    // The 404 carries a valid version, so the status alone must reject it. "1e9" would count as a
    // newer version if exponents were read, and would lock the player out.
    const Case cases[] = {{"404 Not Found", "1.0"}, {"500 Internal Server Error", ""}, {"200 OK", "soon"},
                          {"200 OK", "1e9"},       {"200 OK", std::string(200, '1')}};  // the last one passes the size cap
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.status) + " " + c.body.substr(0, 10));
        Reply(c.status, c.body);
        StartMenu& menu = CheckVersion();
        EXPECT_FALSE(menu.m_forceUpdate->activeSelf());
        EXPECT_EQ(Global::GetStartupCount(), 0);
        // A failed check leaves the start new, so it is not used up and a later successful check
        // can still count it.
        EXPECT_TRUE(Global::m_isNewStartup);
    }
}

// Replaces the server's address with a slow one and shows that a check that runs out of time ends
// the loading like any other failure, without the update panel and without counting the start.
TEST_F(StartMenuVersionCheck, ATimeoutIsAFailedCheck) {
    ContentServer::SetForThisRun(server.Url("/slow"));
    StartMenu& menu = OpenMenu();
    // Ask again with a short timeout, as the first request waits for the server's slow answer.
    menu.StopAllCoroutines();
    // Set before the coroutine starts, so the new request is the one that gets the 300 ms limit.
    menu.m_versionTimeoutMs = 300;
    const auto start = std::chrono::steady_clock::now();
    menu.StartCoroutine(menu.GetVersion());
    FinishCheck(menu);
    // The bound lies well above the 300 ms timeout and below the 5 s at which FinishCheck gives
    // up, so passing it shows that the timeout ended the check.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(2500));
    EXPECT_FALSE(menu.m_forceUpdate->activeSelf());
    EXPECT_EQ(Global::GetStartupCount(), 0);
}

}  // namespace
}  // namespace Cubrix
