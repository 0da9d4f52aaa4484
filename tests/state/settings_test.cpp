// The player settings: each stored value reads the same way wherever it is read, writes keep the
// stored keys and values, and a change reaches its subscribers at once, and only while they hold on.
#include "state/Settings.h"

#include <limits>
#include <optional>
#include <vector>

#include <gtest/gtest.h>

#include "platform/TempFolder.h"
#include "platform/prefs/PlayerPrefs.h"
#include "state/Global.h"

namespace Cubrix {
namespace {

class SettingsTest : public ::testing::Test {
protected:
    // Members are built before the constructor's body runs, so the folder is already there when
    // the preferences are read again. In the destructor the body comes first, and the folder still
    // exists during that reload.
    SettingsTest() { PlayerPrefs::Reload(); }
    ~SettingsTest() override {
        // Load and Write change these globals, which outlast the fixture.
        Global::bAudioOn = Global::bCanSendPush = Global::bDayNight = false;
        PlayerPrefs::Reload();
    }
    Testing::TempFolder folder;
};

// Marks "no value in the store" in the tables below; Store turns it into deleting the key, so it
// can never be tested as a stored number.
constexpr int kNeverStored = std::numeric_limits<int>::min();

void Store(const char* key, int value) {
    if (value == kNeverStored)
        PlayerPrefs::DeleteKey(key);
    else
        PlayerPrefs::SetInt(key, value);
}

TEST_F(SettingsTest, ASwitchIsOnOnlyWhenOneIsStored) {
    struct Case {
        int stored;
        bool on;
    };
    // Only 1 means on. 2 and -1 are off, so a test for "not zero" would be wrong.
    const Case storedValues[] = {{1, true}, {0, false}, {2, false}, {-1, false}};
    for (const SwitchSetting* setting :
         {&Settings::Sound, &Settings::Reminders, &Settings::DayAndNight, &Settings::Flying}) {
        SCOPED_TRACE(setting->key);
        Store(setting->key, kNeverStored);
        EXPECT_EQ(setting->Read(), setting->fallback);
        for (const Case& c : storedValues) {
            Store(setting->key, c.stored);
            EXPECT_EQ(setting->Read(), c.on) << c.stored;
            // Read only returns the value, while Load also copies it into the global flag. A
            // switch without such a flag has a null pointer, hence the check.
            setting->Load();
            if (setting->flag) {
                EXPECT_EQ(*setting->flag, c.on) << c.stored;
            }
        }
    }
}

TEST_F(SettingsTest, SoundRemindersAndDayAndNightAreOnByDefault) {
    EXPECT_TRUE(Settings::Sound.Read());
    EXPECT_TRUE(Settings::Reminders.Read());
    EXPECT_TRUE(Settings::DayAndNight.Read());
    EXPECT_FALSE(Settings::FullFrameRate.Read());
    EXPECT_FALSE(Settings::Flying.Read());
}

TEST_F(SettingsTest, AWriteStoresOneOrZeroUnderTheKeyAndSetsGlobalsCopy) {
    struct Case {
        const SwitchSetting& setting;
        const char* key;
        bool* flag;
    };
    const Case cases[] = {{Settings::Sound, "AudioOn", &Global::bAudioOn},
                          {Settings::Reminders, "Notifications", &Global::bCanSendPush},
                          {Settings::DayAndNight, "DayNight", &Global::bDayNight},
                          {Settings::FullFrameRate, "VSync", nullptr},
                          {Settings::Flying, "Flying", nullptr}};
    for (const Case& c : cases) {
        for (bool on : {false, true}) {
            c.setting.Write(on);
            // The fallback -1 tells a stored 0 from a missing key. Flying and the full frame rate
            // already read as off, yet writing false must still store the 0.
            EXPECT_EQ(PlayerPrefs::GetInt(c.key, -1), on ? 1 : 0) << c.key;
            if (c.flag) {
                EXPECT_EQ(*c.flag, on) << c.key;
            }
        }
    }
}

TEST_F(SettingsTest, TheViewDistanceSetsTheSpawnRadiusWithinTheOfferedLevels) {
    // The levels 0, 1 and 2 give 4, 6 and 8, and a missing value counts as level 1. Others are
    // pulled to the nearest level: 3 and 1000000 give 8, -5 gives 4.
    const std::pair<int, int> cases[] = {{kNeverStored, 6}, {0, 4}, {1, 6}, {2, 8}, {3, 8}, {1000000, 8}, {-5, 4}};
    for (auto [quality, distance] : cases) {
        Store("Quality", quality);
        EXPECT_EQ(Settings::ChunkSpawnDistance(), distance) << quality;
    }
}

TEST_F(SettingsTest, TheFrameRateListSetsTheDisplaySync) {
    // Only index 1 gives 1. Unlike the view distance, an index outside the list is not pulled to
    // the nearest one: 5 gives 2, the same as a missing value.
    const std::pair<int, int> cases[] = {{kNeverStored, 2}, {0, 2}, {1, 1}, {-3, 2}, {5, 2}};
    for (auto [index, sync] : cases) {
        Store("VSync", index);
        EXPECT_EQ(Settings::VSyncCount(), sync) << index;
    }
}

TEST_F(SettingsTest, TheLookSensitivityIsPulledIntoItsRange) {
    struct Case {
        std::optional<float> stored;
        float read;
    };
    // The range runs from 0.2 to 2.0, with 1.0 when nothing is stored. The -1 in the check below
    // is only a label for the missing case.
    for (const Case& c :
         {Case{std::nullopt, 1.0f}, Case{1.5f, 1.5f}, Case{9.0f, 2.0f}, Case{0.01f, 0.2f}, Case{-3.0f, 0.2f}}) {
        if (c.stored)
            PlayerPrefs::SetFloat("Sensitivity", *c.stored);
        else
            PlayerPrefs::DeleteKey("Sensitivity");
        EXPECT_FLOAT_EQ(Settings::LookSensitivity.Read(), c.read) << (c.stored ? *c.stored : -1.0f);
    }
}

TEST_F(SettingsTest, ANumberIsStoredAsWritten) {
    Settings::LookSensitivity.Write(1.23456f);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("Sensitivity"), 1.23456f);
    Settings::ViewDistance.Write(2);
    EXPECT_EQ(PlayerPrefs::GetInt("Quality", -1), 2);
}

TEST_F(SettingsTest, AChangeReachesItsSubscribersOnceAndAnUnchangedWriteNone) {
    int viewDistanceCalls = 0;
    int soundCalls = 0;
    // The handles are kept in variables because a subscription ends with its handle; a dropped
    // result would leave the counters at 0.
    const SettingSubscription viewDistance = Settings::ViewDistance.Subscribe([&] { ++viewDistanceCalls; });
    const SettingSubscription sound = Settings::Sound.Subscribe([&] { ++soundCalls; });
    Settings::ViewDistance.Write(1);  // the default: nothing changes
    EXPECT_EQ(viewDistanceCalls, 0);
    Settings::ViewDistance.Write(2);
    EXPECT_EQ(viewDistanceCalls, 1);
    // 7 is stored but read as the highest level, 2, as before. What counts as a change is the
    // value read, not the number stored.
    Settings::ViewDistance.Write(7);  // reads as 2 as well
    EXPECT_EQ(viewDistanceCalls, 1);
    EXPECT_EQ(soundCalls, 0);
    Settings::Sound.Write(false);
    EXPECT_EQ(soundCalls, 1);
    EXPECT_EQ(viewDistanceCalls, 1);
}

TEST_F(SettingsTest, AHandleThatGoesEndsItsSubscription) {
    int calls = 0;
    std::optional<SettingSubscription> held(Settings::DayAndNight.Subscribe([&] { ++calls; }));
    // The move hands the subscription over, so destroying the emptied handle on the next line must
    // not end it; the call counted below proves that.
    SettingSubscription moved = std::move(*held);
    held.reset();  // the moved-from handle owns nothing
    Settings::DayAndNight.Write(false);
    EXPECT_EQ(calls, 1);
    // Assigning an empty handle ends the subscription held until then. The write after it is a
    // real change from off to on, yet nobody is told.
    moved = SettingSubscription();
    EXPECT_FALSE(moved.active());
    Settings::DayAndNight.Write(true);
    EXPECT_EQ(calls, 1);
}

TEST_F(SettingsTest, ASubscriberMayEndAnotherWhileTheNoticeRuns) {
    std::vector<int> calls;
    // Declared before the first subscription, whose callback refers to it. Locals go in reverse
    // order, so that callback is gone before this variable is.
    std::optional<SettingSubscription> second;
    const SettingSubscription first = Settings::Reminders.Subscribe([&] {
        calls.push_back(1);
        second.reset();
    });
    second.emplace(Settings::Reminders.Subscribe([&] { calls.push_back(2); }));
    const SettingSubscription third = Settings::Reminders.Subscribe([&] { calls.push_back(3); });
    // Reminders are on by default, so this is a change and the notice runs in order of
    // subscription. The first callback ends the second, which must be passed over, while the third
    // is still called: {1, 3}.
    Settings::Reminders.Write(false);
    EXPECT_EQ(calls, (std::vector<int>{1, 3}));
}

}  // namespace
}  // namespace Cubrix
