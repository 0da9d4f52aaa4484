// A dialog holds the game, played with keyboard and mouse: with the mouse captured for play, E on a
// banner opens its text box; the walking keys and mouse move nothing, typed letters reach the box, a
// click in it breaks no block, OK gives the captured mouse back, and Escape closes the box rather
// than asking to leave the game.
#include <optional>

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include "GameSceneRun.h"
#include "platform/TempFolder.h"
#include "platform/core/Random.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "player/PlayerController.h"
#include "rewards/DailyQuests.h"
#include "shell/UIController.h"
#include "shop/ShopController.h"
#include "world/Voxel.h"
#include "world/VoxelInfo.h"

namespace Cubrix {
namespace {

constexpr uint32_t kSeedState = 20270103;
constexpr uint16_t kWhiteBanner = 147;

uint16_t BlockAt(const VoxelInfo& voxel) { return static_cast<uint16_t>(voxel.GetVoxel().data); }

glm::vec2 CentreOf(GameObject& widget) { return widget.GetComponent<RectTransform>()->placement().ScreenBounds().center(); }

class DialogsHoldTheGame : public ::testing::Test {
protected:
    DialogsHoldTheGame() { Random::InitState(kSeedState); }
    ~DialogsHoldTheGame() override { Input::SetMouseCaptured(false); }

    void Press(KeyCode key) {
        input().KeyPress(key);
        game.runner.RunFrames(3);
    }
    void Click(glm::vec2 at) {
        input().MouseMove(at);
        input().MouseDown(0, at);
        game.runner.Step();
        input().MouseUp(0, at);
        game.runner.RunFrames(2);
    }
    HeadlessInput& input() { return game.runner.input(); }

    // A banner two blocks ahead of the hovering player and a little below the eye, looked at.
    static std::optional<VoxelInfo> PlaceBannerInView() {
        Transform& eye = Camera::main()->transform();
        std::optional<VoxelInfo> banner = Engine::PositionToVoxelInfo(eye.position() + glm::vec3(0.0f, -1.0f, 2.0f));
        if (!banner) return std::nullopt;
        Voxel::PlaceBlock(*banner, kWhiteBanner, 0);
        eye.SetRotation(glm::quatLookAtLH(glm::normalize(Engine::VoxelInfoToPosition(*banner) - eye.position()), {0, 1, 0}));
        return banner;
    }

    Testing::TempFolder folder;
    Testing::GameSceneRun game{"DialogWorld"};
};

TEST_F(DialogsHoldTheGame, TheBannerTextBoxTakesTheKeyboardAndMouseUntilItCloses) {
    ASSERT_TRUE(game.WaitForSpawnArea());
    ASSERT_TRUE(game.runner.RunUntil([] { return Global::playerController && Global::playerController->bLoaded; }, 900));
    if (DailyQuests* quests = DailyQuests::m_instance.get()) quests->ClaimDailyReward(1);
    UIController& hud = *Global::uiController;
    hud.OnClickFlyingBtn();  // hovering, so nothing but the keys could move the player
    game.runner.RunFrames(10);
    // The chunks around where the player stands now are built before anything is placed in them.
    ASSERT_TRUE(game.WaitForSpawnArea());
    std::optional<VoxelInfo> banner = PlaceBannerInView();
    ASSERT_TRUE(banner);
    ASSERT_TRUE(game.WaitUntilLookingAt(Engine::VoxelInfoToPosition(*banner))) << "the banner never showed";

    Press(KeyCode::Tab);
    ASSERT_TRUE(Input::mouseCaptured());
    ASSERT_TRUE(game.PressWhileLookingAt(
        Engine::VoxelInfoToPosition(*banner), [this] { input().KeyPress(KeyCode::E); },
        [&hud] { return hud.bannerPanel->activeSelf(); }));
    EXPECT_FALSE(Input::mouseCaptured()) << "the box has the mouse";
    InputField& field = *hud.inputField_Banner;
    EXPECT_TRUE(field.isFocused()) << "the box has the keyboard";

    GameObject& player = game.player();
    const glm::vec3 standing = player.transform().position();
    const glm::quat looking = Camera::main()->transform().rotation();
    for (KeyCode key : {KeyCode::W, KeyCode::A}) input().KeyDown(key);
    for (int frame = 0; frame < 30; ++frame) {
        input().MouseMotion({40.0f, 25.0f});
        game.runner.Step();
    }
    for (KeyCode key : {KeyCode::W, KeyCode::A}) input().KeyUp(key);
    input().TypeText("Hi");
    game.runner.RunFrames(2);
    EXPECT_LT(glm::distance(player.transform().position(), standing), 1e-3f) << "the walking keys moved the player";
    EXPECT_EQ(Camera::main()->transform().rotation(), looking) << "the mouse turned the view";
    EXPECT_EQ(field.text(), "Hi");

    Click(CentreOf(field.gameObject()));
    game.runner.RunFrames(20);
    EXPECT_EQ(BlockAt(*banner), kWhiteBanner) << "a click in the box broke the banner";
    EXPECT_TRUE(hud.bannerPanel->activeSelf());

    Click(CentreOf(hud.bannerPanel->transform().Find("Btn_EnterBanner")->gameObject()));
    EXPECT_FALSE(hud.bannerPanel->activeSelf());
    EXPECT_TRUE(Input::mouseCaptured()) << "play goes on as it was";

    ASSERT_TRUE(game.PressWhileLookingAt(
        Engine::VoxelInfoToPosition(*banner), [this] { input().KeyPress(KeyCode::E); },
        [&hud] { return hud.bannerPanel->activeSelf(); }));
    Press(KeyCode::Escape);
    EXPECT_FALSE(hud.bannerPanel->activeSelf());
    EXPECT_TRUE(Input::mouseCaptured());
    ASSERT_TRUE(ShopController::m_instance);
    EXPECT_FALSE(ShopController::m_instance->m_exitPanel->activeSelf()) << "Escape closed the box only";
    EXPECT_EQ(BlockAt(*banner), kWhiteBanner);
}

}  // namespace
}  // namespace Cubrix
