// The HUD: banner line wrapping, settings applied at start, the fly toggle, the use button and the
// banner editor.
#include <gtest/gtest.h>

#include "HudTestScene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/InputField.h"
#include "shell/PreferenceKeys.h"
#include "world/BannerInfo.h"
#include "world/Engine.h"

namespace Cubrix {
namespace {

struct WrapCase {
    const char* name;
    std::string input;
    std::string expected;
};

class BannerWrap : public ::testing::TestWithParam<WrapCase> {};

TEST_P(BannerWrap, WrapsToFifteenCharacters) {
    EXPECT_EQ(UI_Controller::GetCorrectedText(GetParam().input), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BannerWrap,
    ::testing::Values(
        WrapCase{"ShortLineWithBlanksStays", "a  b c d e f g", "a  b c d e f g"},
        WrapCase{"FifteenExactlyStays", "abcdefghijklmno", "abcdefghijklmno"},
        WrapCase{"LongWordSplitsIntoFifteens", std::string(40, 'x'),
                 std::string(15, 'x') + "\n" + std::string(15, 'x') + "\n" + std::string(10, 'x')},
        WrapCase{"FourWordsMakeTwoLines", "abc defgh ijklm nop", "abc defgh ijklm\nnop"},
        WrapCase{"LinesWrapSeparately", "abc defgh ijklm nop\nshort", "abc defgh ijklm\nnop\nshort"},
        WrapCase{"LongWordAfterShortOneStartsANewLine", "hi " + std::string(20, 'y'),
                 "hi\n" + std::string(15, 'y') + "\n" + std::string(5, 'y')},
        WrapCase{"EmptyStaysEmpty", "", ""},
        // Twelve characters but twenty UTF-16 units: short enough to stay whole.
        WrapCase{"CountsCodePointsNotUnits", "\U0001F600\U0001F600\U0001F600\U0001F600\U0001F600\U0001F600\U0001F600\U0001F600 abc",
                 "\U0001F600\U0001F600\U0001F600\U0001F600\U0001F600\U0001F600\U0001F600\U0001F600 abc"},
        WrapCase{"AstralLongWordSplitsOnCharacters", std::string(16, 'a') + "\U0001F600",
                 std::string(15, 'a') + "\na\U0001F600"}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST(SpawnDistance, StoredQualityIsClampedToTheOfferedLevels) {
    const std::pair<int, int> cases[] = {{0, 4}, {1, 6}, {2, 8}, {3, 8}, {1000000, 8}, {-5, 4}};
    for (auto [quality, distance] : cases) EXPECT_EQ(UI_Controller::SpawnDistanceForQuality(quality, 2), distance) << quality;
}

class HudSettings : public Testing::HudTestScene {};

TEST_F(HudSettings, FreshInstallStartsAtSpawnDistanceSixWithFlyingOff) {
    Engine::ChunkSpawnDistance = 99;
    UI_Controller& controller = StartHud();
    EXPECT_EQ(Engine::ChunkSpawnDistance, 6);
    EXPECT_FALSE(controller.m_FlyModeON->activeSelf());
    EXPECT_FALSE(controller.btn_Toggle->gameObject().activeSelf());
    EXPECT_TRUE(controller.bToggleTurnedOn);
    EXPECT_TRUE(Global::uiController);
    EXPECT_TRUE(ObscuredPrefs::HasKey(PreferenceKeys::GiftTakeTime));
    EXPECT_TRUE(Global::bAudioOn);
}

TEST_F(HudSettings, StoredQualitySetsBothEngineValues) {
    PlayerPrefs::SetInt(PreferenceKeys::Quality, 2);
    StartHud();
    EXPECT_EQ(Engine::ChunkSpawnDistance, 8);
    EXPECT_EQ(world->engine->lChunkSpawnDistance, 8);
}

TEST_F(HudSettings, HugeStoredQualityIsPulledIn) {
    PlayerPrefs::SetInt(PreferenceKeys::Quality, 500);
    StartHud();
    EXPECT_EQ(Engine::ChunkSpawnDistance, 2 * hud->m_MaxQuality + 4);
}

TEST_F(HudSettings, FlyButtonFlipsTheStoredStateAndTheIndicator) {
    UI_Controller& controller = StartHud();
    const Graphic* icon = controller.m_BtnFlying->transform().Find("Icon_Fly")->gameObject().GetComponent<Graphic>();
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->stateTint(), controller.m_DesaturatedColor);
    Tap("MainPanel/Btn_Flying");
    EXPECT_EQ(PlayerPrefs::GetInt(PreferenceKeys::Flying), 1);
    EXPECT_TRUE(controller.m_FlyModeON->activeSelf());
    EXPECT_EQ(icon->stateTint(), glm::vec4(1.0f));
    Tap("MainPanel/Btn_Flying");
    EXPECT_EQ(PlayerPrefs::GetInt(PreferenceKeys::Flying), 0);
    EXPECT_FALSE(controller.m_FlyModeON->activeSelf());
}

TEST_F(HudSettings, StoredFlyingShowsTheIndicatorAtStart) {
    PlayerPrefs::SetInt(PreferenceKeys::Flying, 1);
    EXPECT_TRUE(StartHud().m_FlyModeON->activeSelf());
}

TEST_F(HudSettings, ScreenshotHidesTheMainPanelForASecondAndAHalf) {
    UI_Controller& controller = StartHud();
    Tap("MainPanel/Btn_Screenshot");
    EXPECT_FALSE(controller.mainPanel->activeSelf());
    EXPECT_TRUE(Global::bIsTakingScreenshot);
    runner().RunFrames(60);
    EXPECT_FALSE(controller.mainPanel->activeSelf());
    runner().RunFrames(40);
    EXPECT_TRUE(controller.mainPanel->activeSelf());
    Global::bIsTakingScreenshot = false;
}

TEST_F(HudSettings, ToggleButtonShowsOnlyWhileEnabled) {
    UI_Controller& controller = StartHud();
    controller.EnableToggle(true);
    EXPECT_TRUE(controller.btn_Toggle->gameObject().activeSelf());
    controller.EnableToggle(true);
    EXPECT_TRUE(controller.btn_Toggle->gameObject().activeSelf());
    controller.EnableToggle(false);
    EXPECT_FALSE(controller.btn_Toggle->gameObject().activeSelf());
}

TEST_F(HudSettings, LoadSceneShowsTheLoadingScreenThenLoads) {
    int loaded = 0;
    runner().RegisterScene(0, [&loaded] { ++loaded; });
    UI_Controller& controller = StartHud();
    controller.LoadScene(0);
    EXPECT_TRUE(controller.loadingScreen->activeSelf());
    runner().RunFrames(3);
    EXPECT_EQ(loaded, 0);
    runner().RunFrames(20);
    EXPECT_EQ(loaded, 1);
}

class BannerEditor : public Testing::HudTestScene {
protected:
    void SetUp() override {
        HudTestScene::SetUp();
        banners = &world->engineObject->AddComponent<BannerInfo>();
        world->engine->m_BannerInfo = banners;
        chunk = &world->MakeChunk(Index(0, 0, 0));
        StartHud();
    }

    BannerInfo* banners = nullptr;
    Chunk* chunk = nullptr;
};

TEST_F(BannerEditor, EnteredTextIsWrappedAndRecordedEvenWithoutTheBoardObject) {
    hud->ShowBannerText(VoxelInfo(Index(1, 2, 3), chunk));
    EXPECT_TRUE(hud->bannerPanel->activeSelf());
    hud->inputField_Banner->SetText("abc defgh ijklm nop");
    Tap("BannerPanel/Btn_EnterBanner");
    EXPECT_FALSE(hud->bannerPanel->activeSelf());
    EXPECT_FALSE(hud->m_CurrentBannerVoxelInfo.has_value());
    EXPECT_EQ(banners->GetBannerText(Index(0, 0, 0), Index(1, 2, 3)), "abc defgh ijklm\nnop");
}

}  // namespace
}  // namespace Cubrix
