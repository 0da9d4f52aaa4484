// The HUD: banner line wrapping, settings applied at start, the fly toggle, the use button and the
// banner editor.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "HudTestScene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "shell/LoadingBar.h"
#include "state/PreferenceKeys.h"
#include "state/Settings.h"
#include "world/ChunkManager.h"
#include "world/BannerInfo.h"
#include "world/Engine.h"

namespace Cubrix {
namespace {

// Tests the wrapping of banner text as a plain function, then the HUD in a running scene. Stored
// preferences and the load type are read when the HUD starts, so tests set them before StartHud
// and check the engine values, indicators and panels afterwards. Small colour helpers rebuild what
// the eye sees through translucent buttons and measure its contrast. The banner tests extend the
// scene with a banner store and a chunk, and follow a text from the input field to its record.
struct WrapCase {
    const char* name;
    std::string input;
    std::string expected;
};

class BannerWrap : public ::testing::TestWithParam<WrapCase> {};

// Words are packed greedily: "abc defgh ijklm" has 3 + 1 + 5 + 1 + 5 = 15 characters and fits, so
// " nop" moves down and the break takes the place of its blank.
TEST_P(BannerWrap, WrapsToFifteenCharacters) {
    EXPECT_EQ(UIController::GetCorrectedText(GetParam().input), GetParam().expected);
}

// A word longer than a line is cut: 40 characters become 15, 15 and 10, starting on a fresh line
// if a word stands before it. Length counts characters, so eight emoji and " abc" make 12 and stay
// whole. The lambda turns each case's name into the test's name, which googletest requires to be
// unique and limited to letters, digits and underscores.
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

class HudSettings : public Testing::HudTestScene {};

TEST_F(HudSettings, FreshInstallStartsAtSpawnDistanceSixWithFlyingOff) {
    // A stale value that start-up has to overwrite; the static would otherwise carry over from an
    // earlier test.
    Engine::ChunkSpawnDistance = 99;
    UIController& controller = StartHud();
    EXPECT_EQ(Engine::ChunkSpawnDistance, 6);
    EXPECT_FALSE(controller.m_flyModeON->activeSelf());
    EXPECT_FALSE(controller.btn_Toggle->gameObject().activeSelf());
    EXPECT_TRUE(controller.bToggleTurnedOn);
    EXPECT_TRUE(Global::uiController);
    EXPECT_TRUE(ObscuredPrefs::HasKey(PreferenceKeys::GiftTakeTime));
    EXPECT_TRUE(Global::bAudioOn);
}

TEST_F(HudSettings, StoredQualitySetsBothEngineValues) {
    PlayerPrefs::SetInt(PreferenceKeys::Quality, 2);
    StartHud();
    // The distance is twice the quality plus 4, so 2 gives 8; the 6 of a fresh install matches a
    // quality of 1.
    EXPECT_EQ(Engine::ChunkSpawnDistance, 8);
    // The distance exists twice, as a static and in the engine's own settings, and the two must
    // agree.
    EXPECT_EQ(world->engine->settings.chunkSpawnDistance, 8);
}

TEST_F(HudSettings, HugeStoredQualityIsPulledIn) {
    PlayerPrefs::SetInt(PreferenceKeys::Quality, 500);
    StartHud();
    // Unlimited, 500 would ask for a distance of 1004; the quality is held to its upper bound
    // before the formula is applied.
    EXPECT_EQ(Engine::ChunkSpawnDistance, 2 * Settings::ViewDistance.high + 4);
}

TEST_F(HudSettings, FlyButtonFlipsTheStoredStateAndTheIndicator) {
    UIController& controller = StartHud();
    const Graphic* icon = controller.m_btnFlying->transform().Find("Icon_Fly")->gameObject().GetComponent<Graphic>();
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->stateTint(), controller.m_desaturatedColor);
    Tap("MainPanel/Btn_Flying");
    PlayerPrefs::Reload();  // the choice is on disk at once, not only at a clean quit
    EXPECT_EQ(PlayerPrefs::GetInt(PreferenceKeys::Flying), 1);
    EXPECT_TRUE(controller.m_flyModeON->activeSelf());
    // White as a tint multiplies by one, so the icon shows its own colours while flying is on.
    EXPECT_EQ(icon->stateTint(), glm::vec4(1.0f));
    Tap("MainPanel/Btn_Flying");
    EXPECT_EQ(PlayerPrefs::GetInt(PreferenceKeys::Flying), 0);
    EXPECT_FALSE(controller.m_flyModeON->activeSelf());
}

TEST_F(HudSettings, ANewWorldStartsOnTheGroundAndALoadedOneFliesOnIfItFlew) {
    struct Case {
        Global::LoadType load;
        bool flying;
    };
    for (const Case c : {Case{Global::LoadType::New, false}, Case{Global::LoadType::Existed, true}}) {
        // Stored again for each case, because starting a new world writes 0 over it.
        PlayerPrefs::SetInt(PreferenceKeys::Flying, 1);
        Global::loadType = c.load;
        UIController& controller = StartHud();
        EXPECT_EQ(controller.m_flyModeON->activeSelf(), c.flying);
        EXPECT_EQ(PlayerPrefs::GetInt(PreferenceKeys::Flying), c.flying ? 1 : 0);
        // The first HUD has to be gone before the second starts; the frame lets the destruction
        // finish.
        Destroy(&controller.gameObject());
        runner().Step();
    }
}

// Contrast as the web's accessibility guidelines measure it: 4.5 to 1 for normal text.
float Luminance(glm::vec3 color) {
    // Screen colours are gamma-coded, so each channel is made linear before weighting. The weights
    // add up to 1, which puts white at 1 and black at 0.
    auto linear = [](float c) { return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f); };
    return 0.2126f * linear(color.r) + 0.7152f * linear(color.g) + 0.0722f * linear(color.b);
}
// The order of the two colours doesn't matter. The 0.05 keeps the divisor above zero: white on
// black gives 1.05 / 0.05 = 21, and equal colours give 1.
float Contrast(glm::vec3 a, glm::vec3 b) {
    const float la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}
// Ordinary alpha blending over an opaque colour: white at alpha 0.25 over black gives 0.25.
glm::vec3 Over(glm::vec4 top, glm::vec3 below) { return glm::vec3(top) * top.a + below * (1.0f - top.a); }

// The nearest image behind a label: its own object's or an ancestor's.
const Image* BackgroundOf(const Text& label) {
    // The climb starts at the parent and stops at the first image found. Reaching the root without
    // one gives null, which the caller asserts against.
    for (Transform* at = label.transform().parent(); at; at = at->parent())
        if (const Image* image = at->gameObject().GetComponent<Image>()) return image;
    return nullptr;
}

// Every label of the main panel and the loading screen reads over the brightest and the darkest
// world behind its see-through button, with flying off and on.
TEST_F(HudSettings, EveryLabelStandsOutInBothFlyStates) {
    UIController& controller = StartHud();
    std::vector<Text*> labels;
    for (const char* panel : {"MainPanel", "LoadingScreen"})
        for (Text* label : controller.transform().Find(panel)->gameObject().GetComponentsInChildren<Text>(true))
            labels.push_back(label);
    // Guards against a lookup that finds too little and lets the loops below pass without checking
    // much.
    ASSERT_GE(labels.size(), 12u);
    for (const bool flying : {false, true}) {
        // One tap before the second pass is enough, as flying stays on from there.
        if (flying) Tap("MainPanel/Btn_Flying");
        for (const Text* label : labels) {
            const Image* background = BackgroundOf(*label);
            ASSERT_NE(background, nullptr) << label->gameObject().name();
            for (const glm::vec3 world : {glm::vec3(1.0f), glm::vec3(0.0f)}) {
                // Blended from back to front: the button over the world, then the label over that
                // result. Leaving out the first step would measure against a colour nobody sees.
                const glm::vec3 behind = Over(background->vertexColor(), world);
                EXPECT_GE(Contrast(Over(label->vertexColor(), behind), behind), 4.5f)
                    << label->transform().parent()->gameObject().name() << " \"" << label->text << "\" flying " << flying;
            }
        }
    }
}

TEST_F(HudSettings, BlockSignsAreDrawnLarge) {
    StartHud();
    for (const char* button : {"MainPanel/Btn_AddBlock", "MainPanel/Btn_RemoveBlock"}) {
        const Transform* rect = hud->transform().Find(button);
        const Text* caption = rect->Find("Text")->gameObject().GetComponent<Text>();
        // On a button 80 high the sign must have a font size of at least 40.
        EXPECT_GE(static_cast<float>(caption->fontSize), 0.5f * rect->gameObject().GetComponent<RectTransform>()->sizeDelta.y)
            << button;
    }
}

// The thin white cross sits on a dark border that shows on snow and sand.
TEST_F(HudSettings, TheCrosshairHasADarkOutline) {
    StartHud();
    const Transform& panel = *hud->transform().Find("MainPanel");
    std::vector<const RectTransform*> bars, outlines;
    for (const Transform* child : panel.children()) {
        if (child->gameObject().name() == "Crosshair") bars.push_back(child->gameObject().GetComponent<RectTransform>());
        if (child->gameObject().name() == "CrosshairOutline")
            outlines.push_back(child->gameObject().GetComponent<RectTransform>());
    }
    // The loop below indexes two of each, so other counts have to end the test here.
    ASSERT_EQ(bars.size(), 2u);
    ASSERT_EQ(outlines.size(), 2u);
    // Bars and outlines are paired by their order among the panel's children, so the two must be
    // created in the same order.
    for (size_t i = 0; i < 2; ++i) {
        const UIRect bar = bars[i]->placement().ScreenBounds();
        const UIRect edge = outlines[i]->placement().ScreenBounds();
        // The outline has to stick out strictly on all four sides; equal edges would leave a side
        // without a border.
        EXPECT_LT(edge.min.x, bar.min.x);
        EXPECT_LT(edge.min.y, bar.min.y);
        EXPECT_GT(edge.max().x, bar.max().x);
        EXPECT_GT(edge.max().y, bar.max().y);
        EXPECT_LT(Luminance(glm::vec3(outlines[i]->gameObject().GetComponent<Image>()->color)), 0.05f);
        // Drawn first, so the white bars lie on top.
        EXPECT_LT(outlines[i]->transform().GetSiblingIndex(), bars[0]->transform().GetSiblingIndex());
    }
}

// The bar fills with the spawn area (the player's waits count as done when there is no player),
// shows its percentage, never runs back, and starts empty each time the screen is shown.
TEST_F(HudSettings, TheLoadingScreenFillsItsBarAndNeverRunsBack) {
    UIController& controller = StartHud();
    controller.loadingScreen->SetActive(true);
    LoadingBar* bar = controller.loadingScreen->GetComponent<LoadingBar>();
    ASSERT_NE(bar, nullptr);
    const Image* fill = controller.transform().Find("LoadingScreen/ProgressBar/Fill")->gameObject().GetComponent<Image>();
    ASSERT_EQ(fill->type, ImageType::Filled);
    const Text* caption = controller.transform().Find("LoadingScreen/Caption/Text")->gameObject().GetComponent<Text>();
    runner().Step();
    // With no chunks done, the bar shows just the part that isn't the chunks' share: a share of
    // 0.7 leaves 0.3, the 30% in the caption.
    EXPECT_NEAR(bar->shown(), 1.0f - bar->m_chunkShare, 1e-4f);
    EXPECT_EQ(caption->text, "Loading... 30%");

    ChunkManager::SpawnChunks(Index(0, 0, 0));
    ASSERT_TRUE(runner().RunUntil(ChunkManager::SpawnAreaMeshed, 10000));
    // The bar is updated by a frame, so one more has to pass after the area is finished.
    runner().Step();
    EXPECT_FLOAT_EQ(fill->fillAmount, 1.0f);
    EXPECT_EQ(caption->text, "Loading... 100%");

    // Chunk 40 lies outside the spawn area. New meshing work after completion must not pull the
    // full bar back.
    ChunkManager::AddChunkToUpdateQueue(world->MakeChunk({40, 0, 0}));  // the world goes on meshing
    runner().Step();
    EXPECT_FLOAT_EQ(fill->fillAmount, 1.0f);

    controller.loadingScreen->SetActive(false);
    controller.loadingScreen->SetActive(true);
    // No frame runs after the screen is shown again, so the reset must happen on activation and
    // the old full bar is never drawn.
    EXPECT_FLOAT_EQ(fill->fillAmount, 0.0f);
}

TEST_F(HudSettings, StoredFlyingShowsTheIndicatorAtStart) {
    // A new world would clear the stored flag at start and the indicator would stay off.
    Global::loadType = Global::LoadType::Existed;  // the world that was left in flight
    PlayerPrefs::SetInt(PreferenceKeys::Flying, 1);
    EXPECT_TRUE(StartHud().m_flyModeON->activeSelf());
}

TEST_F(HudSettings, ScreenshotHidesTheMainPanelForASecondAndAHalf) {
    UIController& controller = StartHud();
    Tap("MainPanel/Btn_Screenshot");
    EXPECT_FALSE(controller.mainPanel->activeSelf());
    EXPECT_TRUE(Global::bIsTakingScreenshot);
    // At 60 frames a second this is one second, still within the pause; the 40 after it bring the
    // total to about 1.67 seconds, past the end.
    runner().RunFrames(60);
    EXPECT_FALSE(controller.mainPanel->activeSelf());
    runner().RunFrames(40);
    EXPECT_TRUE(controller.mainPanel->activeSelf());
    // The flag is global and would otherwise stay set for later tests.
    Global::bIsTakingScreenshot = false;
}

TEST_F(HudSettings, ToggleButtonShowsOnlyWhileEnabled) {
    UIController& controller = StartHud();
    controller.EnableToggle(true);
    EXPECT_TRUE(controller.btn_Toggle->gameObject().activeSelf());
    // Enabling twice must not flip the button back: the argument sets the state and doesn't toggle
    // it.
    controller.EnableToggle(true);
    EXPECT_TRUE(controller.btn_Toggle->gameObject().activeSelf());
    controller.EnableToggle(false);
    EXPECT_FALSE(controller.btn_Toggle->gameObject().activeSelf());
}

TEST_F(HudSettings, LoadSceneShowsTheLoadingScreenThenLoads) {
    int loaded = 0;
    // Stands in for scene 0 and counts its loads. The counter is captured by reference, so it has
    // to outlive the frames run here.
    runner().RegisterScene(0, [&loaded] { ++loaded; });
    UIController& controller = StartHud();
    controller.LoadScene(0);
    EXPECT_TRUE(controller.loadingScreen->activeSelf());
    // The load is held back for some frames, so the loading screen can be drawn first. After 23
    // frames it must have happened exactly once.
    runner().RunFrames(3);
    EXPECT_EQ(loaded, 0);
    runner().RunFrames(20);
    EXPECT_EQ(loaded, 1);
}

class BannerEditor : public Testing::HudTestScene {
protected:
    // The base set-up comes first because it builds the world used here. The banner store is
    // attached to the engine before the HUD starts, so the HUD never runs without it.
    void SetUp() override {
        HudTestScene::SetUp();
        banners = &world->engineObject->AddComponent<BannerInfo>();
        world->engine->m_bannerInfo = banners;
        chunk = &world->MakeChunk(Index(0, 0, 0));
        StartHud();
    }

    // Plain pointers without ownership: the component belongs to the engine's object and the chunk
    // to the world.
    BannerInfo* banners = nullptr;
    Chunk* chunk = nullptr;
};

TEST_F(BannerEditor, EnteredTextIsWrappedAndRecordedEvenWithoutTheBoardObject) {
    // Voxel 1, 2, 3 of chunk 0, 0, 0 is remembered as the target until the text is entered.
    hud->ShowBannerText(VoxelInfo(Index(1, 2, 3), chunk));
    EXPECT_TRUE(hud->bannerPanel->activeSelf());
    hud->inputField_Banner->SetText("abc defgh ijklm nop");
    Tap("BannerPanel/Btn_EnterBanner");
    EXPECT_FALSE(hud->bannerPanel->activeSelf());
    // The target must be forgotten after entry, or a later text could land on the same voxel.
    EXPECT_FALSE(hud->m_currentBannerVoxelInfo.has_value());
    // The record is looked up by chunk index and then voxel index, and holds the wrapped text
    // instead of the typed one.
    EXPECT_EQ(banners->GetBannerText(Index(0, 0, 0), Index(1, 2, 3)), "abc defgh ijklm\nnop");
}

}  // namespace
}  // namespace Cubrix
