// The program's own flow, headless: it opens on the start menu; a new world is created and played,
// the HUD's Menu button saves it and goes back, the world is listed, loaded again with its edit,
// and deleted.
#include <chrono>
#include <filesystem>

#include <gtest/gtest.h>

#include "content/GameScene.h"
#include "content/Scenes.h"
#include "content/StartMenuScene.h"
#include "platform/TempFolder.h"
#include "platform/app/Application.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Transform.h"
#include "platform/prefs/ObscuredPrefs.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/services/InGameDialog.h"
#include "platform/services/UrlOpenerHeadless.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "rewards/DailyQuests.h"
#include "rewards/GameServicesController.h"
#include "rewards/RewardClock.h"
#include "state/PreferenceKeys.h"
#include "state/Global.h"
#include "shell/StartMenu.h"
#include "shell/UIController.h"
#include "shop/ShopController.h"
#include "world/ChunkManager.h"
#include "world/Engine.h"
#include "world/VoxelInfo.h"

namespace Cubrix {
namespace {

constexpr uint32_t kSeedState = 20261225;
constexpr uint16_t kStone = 1;

class MenuFlow : public ::testing::Test {
protected:
    MenuFlow() {
        Global::SetDataPath("");
        PlayerPrefs::Reload();
        ObscuredPrefs::Reload();
        Global::SetWorldName("DefaultWorld");
        Random::InitState(kSeedState);
        RegisterScenes(runner.runtime());
        runner.LoadScene(StartMenuScene::Index);
    }

    StartMenu& Menu() { return *StartMenu::m_instance; }
    bool InMenu() { return runner.RunUntil([] { return static_cast<bool>(StartMenu::m_instance); }, 200, 0.05f); }
    bool InGame() {
        return runner.RunUntil(
            [this] { return runner.runtime().activeScene() == GameScene::Index && Engine::Initialized && ChunkManager::SpawnAreaMeshed(); },
            3000);
    }
    static void Click(Button* button) {
        ASSERT_TRUE(button && button->IsInteractable());
        button->onClick.Invoke();
    }
    GameObject& WorldButton(const std::string& world) {
        Transform& list = Menu().m_scrollListWorlds->transform();
        for (int i = 0; i < list.childCount(); ++i)
            if (GameObject& button = list.GetChild(i)->gameObject(); button.activeSelf() && Menu().WorldOfButton(button) == world)
                return button;
        ADD_FAILURE() << "no button for " << world;
        return list.gameObject();
    }

    Testing::TempFolder folder;
    HeadlessRunner runner;
};

TEST_F(MenuFlow, CreatePlayLeaveReloadAndDeleteAWorld) {
    LogCapture log;
    ASSERT_EQ(runner.runtime().activeScene(), StartMenuScene::Index);
    EXPECT_FALSE(Menu().m_btnLoad->interactable());

    Click(Menu().m_menuPanel->transform().Find("Btn_Create")->gameObject().GetComponent<Button>());
    Menu().m_inpWorldName->SetText("Meadow");
    Menu().m_inpWorldName->onEndEdit.Invoke("Meadow");
    Click(Menu().m_btnCreateWorld.get());
    ASSERT_TRUE(InGame());
    ASSERT_EQ(runner.runtime().activeScene(), GameScene::Index);
    EXPECT_EQ(Global::WorldName(), "Meadow");

    // An edit to find again: stone just above the spawn point.
    const glm::vec3 mark{3.5f, 60.5f, 3.5f};
    std::optional<VoxelInfo> voxel = Engine::PositionToVoxelInfo(mark);
    ASSERT_TRUE(voxel);
    voxel->SetVoxel(kStone, 0, true);

    Global::uiController->OnClickMainMenu();
    ASSERT_TRUE(InMenu());
    EXPECT_TRUE(Menu().m_btnLoad->interactable());
    EXPECT_EQ(Menu().m_worldNames, std::vector<std::string>{"Meadow"});

    Click(Menu().m_btnLoad.get());
    Click(WorldButton("Meadow").GetComponent<Button>());
    Click(Menu().m_btn_LoadWorld.get());
    ASSERT_TRUE(InGame());
    EXPECT_EQ(Global::loadType, Global::LoadType::Existed);
    voxel = Engine::PositionToVoxelInfo(mark);
    ASSERT_TRUE(voxel);
    EXPECT_EQ(voxel->GetVoxel().data, kStone);

    Global::uiController->OnClickMainMenu();
    ASSERT_TRUE(InMenu());
    Click(Menu().m_btnLoad.get());
    Click(WorldButton("Meadow").GetComponent<Button>());
    Click(Menu().m_btn_DeleteWorld.get());
    GameObject* dialog = GameObject::Find(InGameDialog::kName);
    ASSERT_TRUE(dialog);
    Click(dialog->transform().Find("Box/Btn_1")->gameObject().GetComponent<Button>());
    runner.Step();
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(Global::DataPath()) / "Meadow"));
    Click(Menu().m_loadPanel->transform().Find("Box/Btn_Back")->gameObject().GetComponent<Button>());
    EXPECT_FALSE(Menu().m_btnLoad->interactable());
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(MenuFlow, ADayClaimedInTheMenuIsNotOfferedInTheGameAndTheServicesStayOne) {
    // Day 1 was claimed yesterday: the menu offers day 2 once its loading cover is gone.
    const DateTime now = DateTime::Now();
    RewardClock::now = [now] { return now; };
    struct ClockBack {
        ~ClockBack() { RewardClock::now = nullptr; }
    } clockBack;
    ObscuredPrefs::SetInt(PreferenceKeys::DailyBonusCount, 0);
    Global::SaveDate(PreferenceKeys::LastPlayedDate, now - std::chrono::hours{25});
    ASSERT_TRUE(runner.RunUntil([] { return DailyQuests::m_instance && DailyQuests::m_instance->rewardOffered(); }, 200, 0.1f));
    DailyQuests::m_instance->ClaimDailyReward(1);
    GameServicesController* services = GameServicesController::instance.get();
    ASSERT_TRUE(services);

    Click(Menu().m_menuPanel->transform().Find("Btn_Create")->gameObject().GetComponent<Button>());
    Menu().m_inpWorldName->SetText("Orchard");
    Click(Menu().m_btnCreateWorld.get());
    ASSERT_TRUE(InGame());
    ASSERT_TRUE(DailyQuests::m_instance);
    runner.RunFrames(5);
    EXPECT_FALSE(DailyQuests::m_instance->rewardOffered());
    EXPECT_EQ(DailyQuests::m_instance->m_dailyBonusCount, 1);
    EXPECT_EQ(GameServicesController::instance.get(), services);

    Global::uiController->OnClickMainMenu();
    ASSERT_TRUE(InMenu());
    int controllers = 0;
    for (GameObject* live : runner.runtime().LiveObjects())
        if (live->GetComponent<GameServicesController>()) ++controllers;
    EXPECT_EQ(controllers, 1);
    EXPECT_EQ(GameServicesController::instance.get(), services);
}

// A free gift taken in the menu counts down on the Gift button, and still does after a game.
TEST_F(MenuFlow, TheGiftButtonCountsDownAfterAGameToo) {
    ASSERT_TRUE(InMenu());
    ASSERT_TRUE(runner.RunUntil([this] { return Menu().bHasVersionData; }, 200, 0.1f));
    auto giftButton = [this] { return &Menu().m_menuPanel->transform().Find("Btn_FreeGift")->gameObject(); };
    auto expectWaiting = [&](const char* when) {
        GameObject* button = giftButton();
        EXPECT_FALSE(button->GetComponent<Button>()->interactable()) << when;
        EXPECT_FALSE(button->transform().Find("Text")->gameObject().activeSelf()) << "the caption says ready " << when;
        EXPECT_NE(button->transform().Find("Timer")->gameObject().GetComponent<Text>()->text, "") << when;
    };
    Click(Menu().m_menuPanel->transform().Find("Btn_Create")->gameObject().GetComponent<Button>());
    Menu().m_inpWorldName->SetText("Brook");
    Click(Menu().m_btnCreateWorld.get());
    ASSERT_TRUE(InGame());
    runner.RunFrames(5, 0.05f);
    DailyQuests::m_instance->ShowFreeGift();
    ASSERT_TRUE(DailyQuests::m_instance->giftOffered());
    DailyQuests::m_instance->GetFreeGiftRerawd(1);
    runner.RunFrames(5, 0.05f);
    Global::uiController->OnClickMainMenu();
    ASSERT_TRUE(InMenu());
    ASSERT_TRUE(runner.RunUntil([this] { return Menu().bHasVersionData; }, 200, 0.1f));
    runner.RunFrames(30, 0.05f);
    expectWaiting("after the game");
}

// The menu's Quit asks, as the back key does, and leaves only on Yes; the community button opens the
// social page.
TEST_F(MenuFlow, QuitAsksFirstAndCommunityOpensTheSocialPage) {
    ASSERT_TRUE(InMenu());
    Transform& panel = Menu().m_menuPanel->transform();
    Click(Menu().m_btnLeaveGame.get());
    runner.RunFrames(10, 0.05f);
    EXPECT_FALSE(Application::quitRequested()) << "Quit left at once";
    ASSERT_TRUE(ShopController::m_instance && ShopController::m_instance->m_exitPanel);
    GameObject& question = *ShopController::m_instance->m_exitPanel;
    ASSERT_TRUE(question.activeSelf());
    Click(question.transform().Find("Box/Btn_Yes")->gameObject().GetComponent<Button>());
    runner.RunFrames(10, 0.05f);
    EXPECT_TRUE(Application::quitRequested());
    Application::ClearQuitRequest();

    Click(panel.Find("Btn_FB")->gameObject().GetComponent<Button>());
    const auto& links = dynamic_cast<UrlOpenerHeadless&>(Services::Links());
    EXPECT_EQ(links.opened(), std::vector<std::string>{StartMenu::SocialPageLink});
}

}  // namespace
}  // namespace Cubrix
