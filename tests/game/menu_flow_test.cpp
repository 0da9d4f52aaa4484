// The program's own flow, headless: it opens on the start menu; a new world is created and played,
// the HUD's Menu button saves it and goes back, the world is listed, loaded again with its edit,
// and deleted.
#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>

#include <gtest/gtest.h>

#include "content/GameScene.h"
#include "content/MenuBackdrop.h"
#include "content/Scenes.h"
#include "content/StartMenuScene.h"
#include "platform/TempFolder.h"
#include "platform/app/Application.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Transform.h"
#include "platform/prefs/ObscuredPrefs.h"
#include "platform/render/Camera.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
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
#include "world/Chunk.h"
#include "world/ChunkManager.h"
#include "world/Engine.h"
#include "world/VoxelInfo.h"
#include "world/WorldFiles.h"

namespace Cubrix {
namespace {

// Fixed start for Random, set before the menu loads, so every run of a test draws the same
// sequence.
constexpr uint32_t kSeedState = 20261225;
constexpr uint16_t kStone = 1;

// Static state such as the prefs, the world name and the random state outlives a test, so the
// constructor sets it anew each time. Scenes are registered before the first LoadScene, which
// picks one by index.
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

    // Needs a live menu: after a game, wait for InMenu first. The tests call this again after a
    // scene change instead of keeping a reference to the old menu.
    StartMenu& Menu() { return *StartMenu::m_instance; }
    // Waits up to 200 frames of 0.05 s, 10 simulated seconds, for the instance only; the world
    // behind the menu may still be meshing then.
    bool InMenu() { return runner.RunUntil([] { return static_cast<bool>(StartMenu::m_instance); }, 200, 0.05f); }
    // The menu runs an engine world of its own, so the engine and chunk checks could already hold
    // there. The scene index is what tells the game's world from the menu's.
    bool InGame() {
        return runner.RunUntil(
            [this] { return runner.runtime().activeScene() == GameScene::Index && Engine::Initialized && ChunkManager::SpawnAreaMeshed(); },
            3000);
    }
    // Invoking onClick directly passes by the pointer handling, so the interactable check is made
    // here. A failed assertion returns from Click only; the calling test goes on.
    static void Click(Button* button) {
        ASSERT_TRUE(button && button->IsInteractable());
        button->onClick.Invoke();
    }
    GameObject& WorldButton(const std::string& world) {
        Transform& list = Menu().m_scrollListWorlds->transform();
        for (int i = 0; i < list.childCount(); ++i)
            if (GameObject& button = list.GetChild(i)->gameObject(); button.activeSelf() && Menu().WorldOfButton(button) == world)
                return button;
        // ASSERT macros need a void function, so this records a failure and still returns an
        // object to keep the reference valid.
        ADD_FAILURE() << "no button for " << world;
        return list.gameObject();
    }

    // Declared before the runner, so the folder is made first and outlives it: whatever the runner
    // does while being destroyed still happens with the folder in place.
    Testing::TempFolder folder;
    HeadlessRunner runner;
};

// Files under the data folder with their sizes and times: what the menu must leave as it was.
std::map<std::filesystem::path, std::pair<uintmax_t, std::filesystem::file_time_type>> DataFolderFiles() {
    std::map<std::filesystem::path, std::pair<uintmax_t, std::filesystem::file_time_type>> files;
    // Directories are entered with size 0 but keep their write time, so a changed directory can
    // show up as well as a changed file.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(Global::DataPath()))
        files[entry.path()] = {entry.is_regular_file() ? entry.file_size() : 0, entry.last_write_time()};
    return files;
}

int MeshedChunks() {
    int meshed = 0;
    // Held for the whole walk, so the chunk map can't change under the loop. Null entries and
    // chunks with an empty mesh are not counted.
    std::lock_guard lock(ChunkManager::ChunksLock);
    for (const auto& [key, chunk] : ChunkManager::Chunks)
        if (const MeshFilter* filter = chunk ? chunk->GetComponent<MeshFilter>() : nullptr; filter && filter->mesh && filter->mesh->vertexCount() > 0)
            ++meshed;
    return meshed;
}

// The second half asks for real geometry: a spawn area whose meshes all have no vertices does not
// pass.
bool BackdropMeshed() { return ChunkManager::SpawnAreaMeshed() && MeshedChunks() > 0; }

// The last world played is open in the menu's globals, with a temporary file an interrupted save left.
TEST_F(MenuFlow, TheMenuShowsAWorldAndLeavesTheWorldFoldersAsTheyWere) {
    Global::SetWorldName("Meadow");
    Global::loadType = Global::LoadType::Existed;
    std::filesystem::create_directories(Global::WorldPath());
    { std::ofstream(Global::WorldPath() + WorldFiles::SeedFile + ".tmp-1a2b") << "17"; }
    const int frameCap = Application::targetFrameRate();
    // Taken before the menu is loaded again, so anything that load writes, removes or touches
    // shows up in the last comparison.
    const auto before = DataFolderFiles();
    runner.LoadScene(StartMenuScene::Index);

    EXPECT_EQ(Application::targetFrameRate(), frameCap) << "the menu's world changed the frame cap";
    ASSERT_TRUE(runner.RunUntil(BackdropMeshed, 600));
    EXPECT_LE(Engine::ChunkSpawnDistance, MenuBackdrop::SpawnDistance);
    GameObject* camera = GameObject::Find(MenuBackdrop::CameraObjectName);
    ASSERT_TRUE(camera);
    const glm::vec3 seen = camera->transform().position();
    runner.RunFrames(60);
    EXPECT_GT(glm::distance(camera->transform().position(), seen), 0.5f) << "the camera stands still";
    // Pausing and quitting are moments when a running world may save; with only the menu's world
    // open, neither may touch the folder.
    runner.runtime().SendApplicationPause(true);
    runner.runtime().SendApplicationPause(false);
    runner.runtime().SendApplicationQuit();
    EXPECT_EQ(DataFolderFiles(), before);
}

// The game loads its own world in place of the menu's, and the menu builds its world again on return.
TEST_F(MenuFlow, TheMenusWorldMakesWayForTheGameAndReturnsWithTheMenu) {
    // Lets the menu's world finish first, so the game really has one to replace.
    ASSERT_TRUE(runner.RunUntil(BackdropMeshed, 600));
    Click(Menu().m_menuPanel->transform().Find("Btn_Create")->gameObject().GetComponent<Button>());
    Menu().m_inpWorldName->SetText("Harbour");
    Click(Menu().m_btnCreateWorld.get());
    ASSERT_TRUE(InGame());
    EXPECT_FALSE(GameObject::Find(MenuBackdrop::ObjectName));
    EXPECT_EQ(Camera::allCameras().size(), 1u);
    // The spawn distance and the seed are static in Engine, so the menu's values would carry over
    // unless the game sets its own.
    EXPECT_GT(Engine::ChunkSpawnDistance, MenuBackdrop::SpawnDistance) << "the game kept the menu's view distance";
    EXPECT_NE(Engine::WorldSeed, MenuBackdrop::Seed);
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(Global::WorldPath()) / WorldFiles::SeedFile)) << "the game's world took the menu's seed";

    Global::uiController->OnClickMainMenu();
    ASSERT_TRUE(InMenu());
    ASSERT_TRUE(runner.RunUntil(BackdropMeshed, 600));
    EXPECT_EQ(Camera::allCameras().size(), 1u);
    EXPECT_EQ(Camera::main()->gameObject().name(), MenuBackdrop::CameraObjectName);
    // Only the created world is listed; the menu's own world must not appear among the player's.
    EXPECT_EQ(Menu().m_worldNames, std::vector<std::string>{"Harbour"});
}

TEST_F(MenuFlow, CreatePlayLeaveReloadAndDeleteAWorld) {
    LogCapture log;
    ASSERT_EQ(runner.runtime().activeScene(), StartMenuScene::Index);
    EXPECT_FALSE(Menu().m_btnLoad->interactable());

    Click(Menu().m_menuPanel->transform().Find("Btn_Create")->gameObject().GetComponent<Button>());
    Menu().m_inpWorldName->SetText("Meadow");
    // Ends the edit as leaving the field would; the other tests create their worlds without this
    // event.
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

    // The test makes no save call of its own, so the edit survives only if this way out of the
    // game writes it.
    Global::uiController->OnClickMainMenu();
    ASSERT_TRUE(InMenu());
    EXPECT_TRUE(Menu().m_btnLoad->interactable());
    EXPECT_EQ(Menu().m_worldNames, std::vector<std::string>{"Meadow"});

    // Loading takes three steps in this order: open the list, select the world, confirm.
    Click(Menu().m_btnLoad.get());
    Click(WorldButton("Meadow").GetComponent<Button>());
    Click(Menu().m_btn_LoadWorld.get());
    ASSERT_TRUE(InGame());
    EXPECT_EQ(Global::loadType, Global::LoadType::Existed);
    // Looked up afresh, because the earlier VoxelInfo refers to a chunk of the world that was
    // left.
    voxel = Engine::PositionToVoxelInfo(mark);
    ASSERT_TRUE(voxel);
    EXPECT_EQ(voxel->GetVoxel().data, kStone);

    Global::uiController->OnClickMainMenu();
    ASSERT_TRUE(InMenu());
    Click(Menu().m_btnLoad.get());
    Click(WorldButton("Meadow").GetComponent<Button>());
    Click(Menu().m_btn_DeleteWorld.get());
    // Delete raises a dialog, found by its object name; the folder is expected to be gone only
    // after its Btn_1 is pressed.
    GameObject* dialog = GameObject::Find(InGameDialog::kName);
    ASSERT_TRUE(dialog);
    Click(dialog->transform().Find("Box/Btn_1")->gameObject().GetComponent<Button>());
    runner.Step();
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(Global::DataPath()) / "Meadow"));
    Click(Menu().m_loadPanel->transform().Find("Box/Btn_Back")->gameObject().GetComponent<Button>());
    // With the last world deleted, Load is off again, as it was at the start of the test.
    EXPECT_FALSE(Menu().m_btnLoad->interactable());
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(MenuFlow, ADayClaimedInTheMenuIsNotOfferedInTheGameAndTheServicesStayOne) {
    // Day 1 was claimed yesterday: the menu offers day 2 once its loading cover is gone.
    const DateTime now = DateTime::Now();
    // The lambda holds a copy of one moment, so reward time stands still and no day can pass
    // during the test.
    RewardClock::now = [now] { return now; };
    struct ClockBack {
        // Runs on every way out, including a failed ASSERT, so the frozen clock does not leak into
        // later tests.
        ~ClockBack() { RewardClock::now = nullptr; }
    } clockBack;
    // The count is zero-based: 0 stands for day 1 claimed. Day 2 is then claimed with index 1, and
    // the game must read back a count of 1.
    ObscuredPrefs::SetInt(PreferenceKeys::DailyBonusCount, 0);
    Global::SaveDate(PreferenceKeys::LastPlayedDate, now - std::chrono::hours{25});
    ASSERT_TRUE(runner.RunUntil([] { return DailyQuests::m_instance && DailyQuests::m_instance->rewardOffered(); }, 200, 0.1f));
    DailyQuests::m_instance->ClaimDailyReward(1);
    // Kept only to compare identity later: the same controller must live through both scene
    // changes.
    GameServicesController* services = GameServicesController::instance.get();
    ASSERT_TRUE(services);

    Click(Menu().m_menuPanel->transform().Find("Btn_Create")->gameObject().GetComponent<Button>());
    Menu().m_inpWorldName->SetText("Orchard");
    Click(Menu().m_btnCreateWorld.get());
    ASSERT_TRUE(InGame());
    ASSERT_TRUE(DailyQuests::m_instance);
    // Gives the game's DailyQuests a few frames in which it could wrongly offer the day again.
    runner.RunFrames(5);
    EXPECT_FALSE(DailyQuests::m_instance->rewardOffered());
    EXPECT_EQ(DailyQuests::m_instance->m_dailyBonusCount, 1);
    EXPECT_EQ(GameServicesController::instance.get(), services);

    Global::uiController->OnClickMainMenu();
    ASSERT_TRUE(InMenu());
    int controllers = 0;
    // Counts the live objects themselves, since a second controller would not show through the
    // instance pointer.
    for (GameObject* live : runner.runtime().LiveObjects())
        if (live->GetComponent<GameServicesController>()) ++controllers;
    EXPECT_EQ(controllers, 1);
    EXPECT_EQ(GameServicesController::instance.get(), services);
}

// A free gift taken in the menu counts down on the Gift button, and still does after a game.
TEST_F(MenuFlow, TheGiftButtonCountsDownAfterAGameToo) {
    ASSERT_TRUE(InMenu());
    ASSERT_TRUE(runner.RunUntil([this] { return Menu().bHasVersionData; }, 200, 0.1f));
    // Looks the button up on each call, because the menu is left and loaded again in between.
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
    // The offer has to be open before the gift is taken. Both happen in the game scene, so the
    // menu loaded afterwards must show a wait it did not start itself.
    DailyQuests::m_instance->ShowFreeGift();
    ASSERT_TRUE(DailyQuests::m_instance->giftOffered());
    DailyQuests::m_instance->GetFreeGiftRerawd(1);
    runner.RunFrames(5, 0.05f);
    Global::uiController->OnClickMainMenu();
    ASSERT_TRUE(InMenu());
    ASSERT_TRUE(runner.RunUntil([this] { return Menu().bHasVersionData; }, 200, 0.1f));
    // 30 frames of 0.05 s, 1.5 simulated seconds, let the new menu bring the button up to date.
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
    // The question belongs to ShopController, not to the menu, so it is reached through that
    // instance.
    ASSERT_TRUE(ShopController::m_instance && ShopController::m_instance->m_exitPanel);
    GameObject& question = *ShopController::m_instance->m_exitPanel;
    ASSERT_TRUE(question.activeSelf());
    Click(question.transform().Find("Box/Btn_Yes")->gameObject().GetComponent<Button>());
    runner.RunFrames(10, 0.05f);
    EXPECT_TRUE(Application::quitRequested());
    // The request is static and would still be set for whatever runs next.
    Application::ClearQuitRequest();

    Click(panel.Find("Btn_FB")->gameObject().GetComponent<Button>());
    // A cast to a reference throws if another opener is installed, so the test cannot pass by
    // reading the wrong one. The comparison also demands that exactly one link was opened.
    const auto& links = dynamic_cast<UrlOpenerHeadless&>(Services::Links());
    EXPECT_EQ(links.opened(), std::vector<std::string>{StartMenu::SocialPageLink});
}

}  // namespace
}  // namespace Cubrix
