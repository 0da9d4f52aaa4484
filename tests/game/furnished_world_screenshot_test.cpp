// The game scene drawn offscreen with the blocks that behave on their own in front of the player: creatures from their
// blocks beside a door, bed, sofa, banner and ladder, then a lit stick of dynamite blowing a hole in
// a stone wall. The frames are kept as creatures_screenshot.png and blast_screenshot.png in the
// test's working folder for a look by eye.
#include <gtest/gtest.h>

#include <map>
#include <optional>

#include "GameSceneRun.h"
#include "OffscreenWindow.h"
#include "world/VoxelEvents.h"
#include "platform/TempFolder.h"
#include "platform/core/Random.h"
#include "platform/core/Runtime.h"
#include "platform/input/HeadlessInput.h"
#include "platform/render/Camera.h"
#include "platform/render/RendererGL.h"
#include "platform/render/ScreenCapture.h"
#include "platform/render/Screen.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/UIRenderer.h"
#include "player/CharacterData.h"
#include "player/PlayerController.h"
#include "shell/UIController.h"
#include "world/Voxel.h"

namespace Cubrix {
namespace {

constexpr int kWidth = 1280, kHeight = 720;
constexpr float kFrameSeconds = 1.0f / 30.0f;
constexpr int kMaxWaitFrames = 3000;
constexpr uint32_t kSeedState = 7;

enum Id : uint16_t {
    Stone = 1, Dynamite = 70, Ladder = 71, OakDoor = 128, RedBed = 136, RedSofa = 141, WhiteBanner = 147,
    Cow = 900, Pig = 901, Sheep = 902, Parrot = 903
};

// The ground of each column as it was before anything was built.
std::map<std::pair<int, int>, std::optional<VoxelInfo>> g_ground;

std::optional<VoxelInfo> Ground(int x, int z) {
    auto [found, fresh] = g_ground.try_emplace({x, z});
    if (fresh) {
        Engine::EngineInstance->m_rayCastCallCount = 0;
        found->second =
            Engine::VoxelRaycast({static_cast<float>(x), 60.0f, static_cast<float>(z)}, {0, -1, 0}, 90.0f, false);
    }
    return found->second;
}

// The voxel `up` above the ground at (x, z).
std::optional<VoxelInfo> Above(int x, int z, int up) {
    std::optional<VoxelInfo> ground = Ground(x, z);
    if (!ground) return std::nullopt;
    const Index& at = ground->index;
    return ground->chunk->GetVoxelInfo(Index(at.x, at.y + up, at.z));
}

void Place(int x, int z, int up, uint16_t id, uint16_t dir = 0) {
    if (std::optional<VoxelInfo> at = Above(x, z, up)) Voxel::PlaceBlock(*at, id, dir);
}

void RunFrames(Runtime& runtime, int frames) {
    for (int frame = 0; frame < frames; ++frame) runtime.RunFrame(kFrameSeconds, kFrameSeconds);
}

TEST(FurnishedWorldScreenshot, CreaturesAndABlast) {
    Window* window = Testing::OffscreenWindow(kWidth, kHeight);
    ASSERT_TRUE(window) << "no offscreen GL ES 3.0 context";
    window->UpdateScreenSize();

    Testing::TempFolder folder;
    Global::SetDataPath("");
    PlayerPrefs::Reload();
    ObscuredPrefs::Reload();
    Random::InitState(kSeedState);
    Runtime runtime;
    HeadlessInput input;
    EventSystem events;
    UIRenderer ui;
    RendererGL renderer;
    // Drawing starts only for the pictures: software GL would make the wait for the world long.
    runtime.AddSubsystem(input);
    runtime.AddSubsystem(events);
    RegisterScenes(runtime);
    GameScene::ChooseWorld("FurnishedWorld");
    runtime.LoadSceneNow(GameScene::Index);
    for (int frame = 0; frame < kMaxWaitFrames && !(Global::playerController && Global::playerController->bLoaded &&
                                                    ChunkManager::SpawnAreaMeshed());
         ++frame)
        runtime.RunFrame(kFrameSeconds, kFrameSeconds);
    ASSERT_TRUE(Global::playerController && Global::playerController->bLoaded);

    // The player hovers over (0, -7), looking along +z and a little down at the row at z = 0.
    PlayerController& player = *Global::playerController;
    Global::uiController->OnClickFlyingBtn();
    std::optional<VoxelInfo> stand = Above(0, -7, 3);
    ASSERT_TRUE(stand);
    player.transform().SetPosition(Engine::VoxelInfoToPosition(*stand));
    player.transform().SetEulerAngles({0.0f, 0.0f, 0.0f});
    Camera::main()->transform().SetLocalEulerAngles({18.0f, 0.0f, 0.0f});

    Place(-5, 1, 1, OakDoor, 1);
    Place(-3, 1, 1, RedBed, 1);
    Place(-2, 1, 1, RedSofa, 1);
    Place(4, 2, 1, Stone);
    Place(4, 2, 2, Stone);
    Place(4, 1, 1, WhiteBanner, 1);
    Place(4, 1, 2, Ladder, 1);
    for (auto [x, id] : {std::pair{-1, Cow}, std::pair{0, Pig}, std::pair{1, Sheep}, std::pair{2, Parrot}})
        Place(x, 0, 1, id);
    ASSERT_EQ(Global::characterData->m_data.size(), 4u);
    runtime.AddSubsystem(ui);
    runtime.AddSubsystem(renderer);
    RunFrames(runtime, 20);
    EXPECT_TRUE(ScreenCapture::CaptureScreenshot("creatures_screenshot.png"));

    // A stone wall three high and five wide at z = 4, dynamite in its middle.
    for (int x = -2; x <= 2; ++x)
        for (int up = 1; up <= 3; ++up) Place(x, 4, up, Stone);
    std::optional<VoxelInfo> stick = Above(0, 4, 2);
    ASSERT_TRUE(stick);
    stick->SetVoxel(Dynamite, 0, true);
    Engine::GetVoxelTemplate(Dynamite)->GetComponent<VoxelEvents>()->OnButtonClick(ButtonTypes::toggle, *stick);
    EXPECT_EQ(stick->GetVoxel().data, 0);
    std::optional<VoxelInfo> below = Above(0, 4, 1);
    ASSERT_TRUE(below);
    for (int frame = 0; frame < 120 && below->GetVoxel().data != 0; ++frame) RunFrames(runtime, 1);  // the fuse
    RunFrames(runtime, 6);  // the first fifth of a second of fire and smoke, and the chunk remeshed
    EXPECT_TRUE(ScreenCapture::CaptureScreenshot("blast_screenshot.png"));
    for (int up = 1; up <= 3; ++up) {
        std::optional<VoxelInfo> hole = Above(0, 4, up);
        ASSERT_TRUE(hole);
        EXPECT_EQ(hole->GetVoxel().data, 0) << up;
    }

    g_ground.clear();
    runtime.RemoveSubsystem(renderer);
    runtime.RemoveSubsystem(ui);
    runtime.RemoveSubsystem(events);
    runtime.RemoveSubsystem(input);
}

}  // namespace
}  // namespace Cubrix
