/*
 * Checks the static helpers and state of Global: data paths and world names, whole-file access,
 * the parsing of numbers, vectors and dates, stored counters, the one-time clean-up of old data,
 * and event logging. Tests that touch files or preferences use the fixture, which points storage
 * at a temporary folder and empties both stores first. The pure conversions run without it. Since
 * the state is static and shared by the tests of a process, SetUp puts the data path and world
 * name back before each test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/core/Log.h"
#include "platform/prefs/ObscuredPrefs.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/storage/Storage.h"
#include "state/Global.h"
#include "state/PreferenceKeys.h"

using namespace Cubrix;

namespace {

// Preferences and files of each test go to a fresh data folder.
class GlobalTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test programs running at the same time out of each other's folder.
        m_folder = std::filesystem::temp_directory_path() / ("cubrix-global-" + std::to_string(::getpid()));
        std::filesystem::remove_all(m_folder);
        // The path has to be set before the stores reload, or they would read from the previous
        // location.
        Storage::SetPersistentDataPath(m_folder.string());
        PlayerPrefs::Reload();
        ObscuredPrefs::Reload();
        PlayerPrefs::DeleteAll();
        ObscuredPrefs::DeleteAll();
        Global::SetDataPath("");
        Global::SetWorldName("DefaultWorld");
    }
    void TearDown() override {
        // Storage is pointed away before the folder is deleted.
        Storage::SetPersistentDataPath("");
        std::filesystem::remove_all(m_folder);
    }
    std::filesystem::path m_folder;
};

}  // namespace

TEST_F(GlobalTest, WorldPathsLieUnderTheDataFolder) {
    EXPECT_EQ(Global::DataPath(), m_folder.string() + "/Brennic/Worlds");
    // The world path ends in a slash and the data path does not, so a file name can be appended to
    // the world path directly.
    EXPECT_EQ(Global::WorldPath(), Global::DataPath() + "/DefaultWorld/");
    EXPECT_TRUE(Global::SetWorldName("My World 2"));
    EXPECT_EQ(Global::WorldPath(), Global::DataPath() + "/My World 2/");
}

std::string Repeat(const std::string& piece, int times) {
    std::string text;
    for (int i = 0; i < times; ++i) text += piece;
    return text;
}

// 101 letters of two bytes each pass the limit in bytes though not in letters.
TEST_F(GlobalTest, WorldNamesThatCouldLeaveTheDataFolderAreRefused) {
    // The name with a zero byte needs its length given, as the literal would otherwise end at "a".
    // Control characters such as a newline or a tab are refused as well as separators.
    for (const std::string& name : {std::string(), std::string("."), std::string(".."), std::string("../x"),
                                    std::string("/etc"), std::string("a/b"), std::string("a\\b"),
                                    std::string("a\0b", 3), std::string(Global::MaxWorldNameBytes + 1, 'w'),
                                    Repeat("\xC3\xB6", 101), std::string("Two\nLines"), std::string("Tab\tbed"),
                                    std::string("Back\r"), std::string("Del\x7F")}) {
        // A fresh capture for each name, so the single error counted below belongs to this one.
        LogCapture log;
        EXPECT_FALSE(Global::SetWorldName(name)) << name;
        // A refused name leaves the current world as it was.
        EXPECT_EQ(Global::WorldName(), "DefaultWorld");
        EXPECT_EQ(log.Count(LogLevel::Error), 1) << name;
        // The message must not carry a line break over from the name, or one refusal would look
        // like two log entries.
        EXPECT_EQ(log.texts(LogLevel::Error).at(0).find_first_of("\n\r"), std::string::npos) << "one log line: " << name;
    }
    // Only one or two dots have a meaning as a folder; three are an ordinary name.
    EXPECT_TRUE(Global::IsValidWorldName("..."));
    EXPECT_TRUE(Global::IsValidWorldName("Wörld"));
    EXPECT_TRUE(Global::IsValidWorldName(std::string(Global::MaxWorldNameBytes, 'w')));
    // 100 letters of two bytes make 200 bytes and still fit, while the 101 letters above make 202.
    EXPECT_TRUE(Global::IsValidWorldName(Repeat("\xC3\xB6", 100)));
    EXPECT_FALSE(Global::WorldNameProblem("a/b").empty());
}

TEST_F(GlobalTest, ReadsAndWritesWholeFiles) {
    const std::string path = m_folder.string() + "/sub/file.txt";
    // A missing file reads as empty, so the result alone doesn't tell it from a file with no
    // content.
    EXPECT_EQ(Global::ReadFile(path), "");
    // The folder "sub" doesn't exist yet: writing creates it.
    EXPECT_TRUE(Global::WriteFile(path, std::string("a\0b", 3)));
    EXPECT_EQ(Global::ReadFile(path), std::string("a\0b", 3));
    // The three leading bytes are the UTF-8 byte order mark, which reading drops. The temporary
    // stream closes at the end of the statement, so the text is on disk before it is read.
    std::ofstream(path, std::ios::binary) << "\xEF\xBB\xBFtext";
    EXPECT_EQ(Global::ReadFile(path), "text");
    LogCapture log;
    EXPECT_FALSE(Global::WriteFile(m_folder.string() + "/sub", "a folder is in the way"));
    EXPECT_GE(log.Count(LogLevel::Error), 1);
}

TEST(Global, LineToVector3) {
    struct Case {
        const char* text;
        glm::vec3 vector;
    };
    // A line needs exactly three parts, or the whole vector is zero: "1,2,3," has a fourth, empty
    // part. With three parts each stands alone, and one that is no finite number becomes 0:
    // "1,x,3" gives (1, 0, 3) and "1,5e1," gives (1, 50, 0).
    const Case cases[] = {
        {"1.5,-2,3", {1.5f, -2, 3}}, {"1,2", {0, 0, 0}},         {"1,2,3,4", {0, 0, 0}},
        {"1,x,3", {1, 0, 3}},        {" 4 , 5.25 ,6", {4, 5.25f, 6}}, {"1,5e1,", {1, 50, 0}},
        {"", {0, 0, 0}},             {"1,2,3,", {0, 0, 0}},     {"1,2,nan", {1, 2, 0}},
    };
    for (const auto& c : cases) EXPECT_EQ(Global::LineToVector3(c.text), c.vector) << c.text;
}

TEST(Global, RoundHalvesToEven) {
    struct Case {
        float value;
        int digits;
        float result;
    };
    // 2.345f is stored slightly above the half and still counts as one, going to the even 2.34.
    // Likewise 2.5 goes down to 2 but 3.5 up to 4.
    const Case cases[] = {{2.345f, 2, 2.34f}, {0.125f, 2, 0.12f}, {2.5f, 0, 2.0f}, {3.5f, 0, 4.0f},
                          {-2.5f, 0, -2.0f},  {1.2345f, 3, 1.234f}, {7.0f, 1, 7.0f}};
    for (const auto& c : cases) EXPECT_FLOAT_EQ(Global::Round(c.value, c.digits), c.result) << c.value;
}

TEST(Global, NumbersUseTheInvariantCulture) {
    int i = 99;
    EXPECT_TRUE(Global::TryConvert(" -12 ", i));
    EXPECT_EQ(i, -12);
    EXPECT_TRUE(Global::TryConvert("-2147483648", i));
    // Written as a subtraction because 2147483648 doesn't fit an int, and the minus sign would
    // only be applied afterwards.
    EXPECT_EQ(i, -2147483647 - 1);
    // A comma is neither a decimal nor a thousands separator, one sign at most is allowed, and
    // 2147483648 is one above the largest int.
    for (const char* bad : {"", "1,5", "2147483648", "12x", "--1", "+-1", "0x10"}) {
        i = 99;
        EXPECT_FALSE(Global::TryConvert(bad, i)) << bad;
        // A failed number conversion leaves the caller's value alone, unlike a failed date, which
        // is set to the minimum.
        EXPECT_EQ(i, 99) << bad;
    }
    float f = 0;
    EXPECT_TRUE(Global::TryConvert("1.25", f));
    EXPECT_EQ(f, 1.25f);
    EXPECT_FALSE(Global::TryConvert("1,25", f));
    EXPECT_FALSE(Global::TryConvert("inf", f));
    double d = 0;
    EXPECT_TRUE(Global::TryConvert("+3.5e2", d));
    EXPECT_EQ(d, 350.0);
}

TEST_F(GlobalTest, DatesReadWithTheSavedCultureThenTheDevicesAndOtherwiseNever) {
    const DateTime date = DateTime::FromParts(2024, 1, 2, 10, 30, 0);
    // Day first stores 2 January with the 02 in front. Read month first that would be 1 February,
    // so getting the same date back shows that the saved culture was used.
    Global::m_localCulture = "en-GB";  // day first
    Global::SaveDate(PreferenceKeys::LastPlayedDate, date);
    EXPECT_EQ(ObscuredPrefs::GetString(PreferenceKeys::LastSavedCulture), "en-GB");
    const std::string stored = ObscuredPrefs::GetString(PreferenceKeys::LastPlayedDate);

    Global::m_localCulture = "";  // the device now reads month first
    DateTime read;
    EXPECT_TRUE(Global::TryConvert(stored, read));
    EXPECT_EQ(read, date);

    // Without a saved culture the device's order decides, and 01/02 is 2 January.
    ObscuredPrefs::DeleteKey(PreferenceKeys::LastSavedCulture);
    EXPECT_TRUE(Global::TryConvert("01/02/2024 10:30:00", read));
    EXPECT_EQ(read, DateTime::FromParts(2024, 1, 2, 10, 30, 0));

    // 13/13 fails in either order, as there is no month 13.
    for (const char* bad : {"", "yesterday", "13/13/2024 10:00:00"}) {
        read = date;
        EXPECT_FALSE(Global::TryConvert(bad, read)) << bad;
        EXPECT_EQ(read, DateTime::MinValue()) << bad;
    }
    ObscuredPrefs::SetString(PreferenceKeys::LastSavedCulture, "no such culture!");
    EXPECT_TRUE(Global::TryConvert("01/02/2024 10:30:00", read));  // falls back to the device culture
}

TEST_F(GlobalTest, CountersAreCachedAndStored) {
    struct Case {
        void (*set)(int);
        int (*get)();
        const char* key;
        int* cache;
    };
    // The function pointers let the same checks run on all three counters, each with its store key
    // and its cached field.
    const Case cases[] = {
        {Global::SetStartupCount, Global::GetStartupCount, "SCT", &Global::m_startupCount},
        {Global::SetVideoCount, Global::GetVideoCount, "VFA", &Global::m_videoCountForAds},
        {Global::SetChestKeyCount, Global::GetChestKeyCount, "CKC", &Global::m_chestKeyCount},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.get(), 0) << c.key;
        c.set(7);
        EXPECT_EQ(*c.cache, 7) << c.key;
        EXPECT_EQ(ObscuredPrefs::GetInt(c.key), 7) << c.key;
        // Written past the setter, so the cache still holds 7. The getter has to go to the store,
        // return 9 and bring the cache up to date.
        ObscuredPrefs::SetInt(c.key, 9);
        EXPECT_EQ(c.get(), 9) << c.key;
        EXPECT_EQ(*c.cache, 9) << c.key;
    }
}

TEST_F(GlobalTest, OldDataIsCleanedOncePerInstallation) {
    ObscuredPrefs::SetString(PreferenceKeys::LastPlayedDate, "x");
    ObscuredPrefs::SetInt(PreferenceKeys::DailyBonusCount, 3);
    ObscuredPrefs::SetInt(PreferenceKeys::Coins, 40);
    {
        // The inner block ends this capture before the second one starts, so each sees only its
        // own run.
        LogCapture log;
        Global::CleanPreviousData();
        EXPECT_TRUE(log.Contains("DATA CLEAN"));
    }
    EXPECT_FALSE(ObscuredPrefs::HasKey(PreferenceKeys::LastPlayedDate));
    EXPECT_FALSE(ObscuredPrefs::HasKey(PreferenceKeys::DailyBonusCount));
    // Only the old dates and bonus counts go; the player's coins stay.
    EXPECT_EQ(ObscuredPrefs::GetInt(PreferenceKeys::Coins), 40);
    // This mark, kept in the plain preferences, is what stops the next run.
    EXPECT_EQ(PlayerPrefs::GetInt(PreferenceKeys::CleanPreviousData), 1);
    EXPECT_TRUE(ObscuredPrefs::HasKey(PreferenceKeys::LastSavedCulture));

    ObscuredPrefs::SetString(PreferenceKeys::LastPlayedDate, "y");
    LogCapture second;
    Global::CleanPreviousData();
    EXPECT_FALSE(second.Contains("DATA CLEAN"));
    // The date written after the first run survives, so the second call deleted nothing.
    EXPECT_TRUE(ObscuredPrefs::HasKey(PreferenceKeys::LastPlayedDate));
}

TEST(Global, AchievementsAreBuiltOnceAndEventsNeedAnAnalyticsService) {
    Global::SetAchievements();
    ASSERT_TRUE(Global::m_customAchievement);
    ASSERT_EQ(Global::m_customAchievement->size(), 12u);
    EXPECT_EQ((*Global::m_customAchievement)[5].m_type, AchievementType::DestroyedBlocks);
    EXPECT_EQ((*Global::m_customAchievement)[5].m_completionValue, 1000);
    EXPECT_EQ((*Global::m_customAchievement)[11].m_completionValue, 50);

    Global::LogEvent("ScreenShare", "InGame", "1");  // dropped: no service
    std::string sent;
    Global::m_analyticsApp = [&](std::string_view name, std::string_view parameter, std::string_view value) {
        sent = std::string(name) + "/" + std::string(parameter) + "/" + std::string(value);
    };
    Global::LogEvent("PremiumBlocks", "Bought", "42");
    // The service is static and its lambda holds a reference to the local string, so it must be
    // cleared before the test ends.
    Global::m_analyticsApp = nullptr;
    EXPECT_EQ(sent, "PremiumBlocks/Bought/42");
}
