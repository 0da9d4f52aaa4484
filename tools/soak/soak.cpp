// The soak: plays a scripted player through the real game scene, headless, for a set number of
// frames, and prints the resident memory once a minute and at the end. The player flies to the
// world's border in turn in each direction, places and removes stone, doors, water, dynamite and
// creatures, toggles the doors, saves the world now and then and reopens it every few thousand frames.
// Beside the resident memory each line shows what it is made of: the heap in use and free within
// the allocator, the live objects and colliders, the highest resident memory, chunk count and heap
// in use since the last line, and how often and at what cost freed memory went back to the system.
//
//   cubrix_soak [frames=100000] [data folder=a new temporary one]
#include <malloc.h>
#include <unistd.h>

#include <algorithm>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "content/GameScene.h"
#include "content/Scenes.h"
#include "platform/app/Allocator.h"
#include "platform/app/HeadlessRunner.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Runtime.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/prefs/ObscuredPrefs.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/render/Camera.h"
#include "platform/storage/Storage.h"
#include "player/Inventory.h"
#include "player/PlayerController.h"
#include "state/Global.h"
#include "shell/UIController.h"
#include "world/ChunkDataFiles.h"
#include "world/ChunkManager.h"
#include "world/Engine.h"

using namespace Cubrix;
using Clock = std::chrono::steady_clock;

namespace {

constexpr int kFramesPerSession = 20000;  // then the world is quit and opened again
constexpr int kFlightFrames = 4000;  // 266 units: far enough to meet the border
constexpr float kCruiseHeight = 60.0f;
// Stone, an oak door, water, dynamite and a cow.
constexpr uint16_t kPlacedBlocks[] = {1, 128, 104, 70, 900};

long ResidentKilobytes() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

class Soak {
public:
    Soak(int frames, std::string world) : m_frames(frames), m_world(std::move(world)) {}

    int Run() {
        Report("start");
        while (m_done < m_frames) PlaySession();
        Report("end");
        std::printf("soak: %d frames, %d sessions, %d errors logged\n", m_done, m_sessions, m_log.Count(LogLevel::Error));
        return m_log.Count(LogLevel::Error) == 0 ? 0 : 1;
    }

private:
    void PlaySession() {
        ++m_sessions;
        Global::SetDataPath("");
        PlayerPrefs::Reload();
        ObscuredPrefs::Reload();
        m_runner.emplace();
        RegisterScenes(m_runner->runtime());
        GameScene::ChooseWorld(m_world);
        m_runner->LoadScene(GameScene::Index);
        const int end = std::min(m_frames, m_done + kFramesPerSession);
        RunUntil([] { return Global::playerController && Global::playerController->bLoaded; }, 2000);
        for (int cycle = 0; m_done < end; ++cycle) {
            Fly(cycle % 4, end);
            Edit(cycle, end);
            if (cycle % 3 == 2) Engine::SaveWorld();
        }
        m_runner->input().Quit();
        Step();
        m_runner.reset();
    }

    // Up to the cruise height, then along one axis; the border stops the player before the world ends.
    void Fly(int direction, int end) {
        UIController* hud = Global::uiController.get();
        PlayerController* player = Global::playerController.get();
        if (!hud || !player) return Frames(60, end);
        if (!player->bCanFly) hud->OnClickFlyingBtn();
        player->transform().SetLocalEulerAngles({0.0f, 90.0f * static_cast<float>(direction), 0.0f});
        if (Camera* camera = Camera::main()) camera->transform().SetLocalEulerAngles({0.0f, 0.0f, 0.0f});
        hud->OnJump(true);
        RunUntil([player] { return player->transform().position().y > kCruiseHeight; }, std::min(600, end - m_done));
        hud->OnJump(false);
        hud->MoveArrowUp(true);
        Frames(kFlightFrames, end);
        hud->MoveArrowUp(false);
    }

    // Looks straight down from a few blocks above the ground and taps the block buttons.
    void Edit(int cycle, int end) {
        UIController* hud = Global::uiController.get();
        PlayerController* player = Global::playerController.get();
        if (!hud || !player) return;
        const glm::vec3 at = player->transform().position();
        Engine::EngineInstance->m_rayCastCallCount = 0;
        const auto ground = Engine::VoxelRaycast({at.x, kCruiseHeight, at.z}, {0, -1, 0}, 100.0f, false);
        if (!ground) return;
        player->transform().SetPosition(Engine::VoxelInfoToPosition(*ground) + glm::vec3(0.0f, 3.0f, 0.0f));
        if (Camera* camera = Camera::main()) camera->transform().SetLocalEulerAngles({90.0f, 0.0f, 0.0f});
        Inventory::SetHeldBlock(kPlacedBlocks[cycle % std::size(kPlacedBlocks)]);
        for (int tap = 0; tap < 3 && m_done < end; ++tap) {
            Tap(&UIController::AddBlock, end);
            hud->OnClickToggle();
            Frames(20, end);
        }
        Tap(&UIController::RemoveBlock, end);
        Frames(200, end);  // water flows, dynamite burns and goes off, creatures walk
    }

    void Tap(void (UIController::*button)(bool), int end) {
        (Global::uiController.get()->*button)(true);
        Step();
        if (Global::uiController) (Global::uiController.get()->*button)(false);
        Frames(3, end);
    }

    template <typename Condition>
    void RunUntil(Condition done, int limit) {
        for (int i = 0; i < limit && m_done < m_frames && !done(); ++i) Step();
    }

    void Frames(int count, int end) {
        for (int i = 0; i < count && m_done < end; ++i) Step();
    }

    void Step() {
        m_runner->Step();
        ++m_done;
        m_peakChunks = std::max(m_peakChunks, ChunkManager::Chunks.size());
        // Both look through the whole process; every tenth frame is enough to catch the peaks.
        if (m_done % 10 == 0) {
            m_peakHeapUsed = std::max(m_peakHeapUsed, mallinfo2().uordblks);
            m_peakResident = std::max(m_peakResident, ResidentKilobytes());
        }
        if (Clock::now() - m_lastReport >= m_reportEvery) Report("minute");
    }

    void Report(const char* when) {
        m_lastReport = Clock::now();
        const double minutes = std::chrono::duration<double>(m_lastReport - m_start).count() / 60.0;
        glm::vec3 at(0.0f);
        if (Global::playerController) at = Global::playerController->transform().position();
        const struct mallinfo2 heap = mallinfo2();
        const Runtime* runtime = Runtime::TryCurrent();
        const PhysicsWorld* physics = PhysicsWorld::TryGet();
        const Allocator::ReturnCost returns = Allocator::ReturnsSoFar();
        std::printf("soak %-6s %6.1f min  frame %7d  resident %8ld kB  chunks %5zu  pending texts %6zu kB  player %.0f,%.0f,%.0f"
                    "  heap used %7zu kB  free %7zu kB  objects %6zu  colliders %5zu  peak resident %8ld kB  chunks %5zu  heap used %7zu kB"
                    "  memory returns %5d  mean %.2f ms  worst %.2f ms (processor %.2f ms)\n",
                    when, minutes, m_done, ResidentKilobytes(), ChunkManager::Chunks.size(),
                    ChunkDataFiles::PendingBytes() / 1024, at.x, at.y, at.z, heap.uordblks / 1024, heap.fordblks / 1024,
                    runtime ? runtime->ObjectCount() : 0, physics ? physics->colliderCount() : 0, m_peakResident, m_peakChunks,
                    m_peakHeapUsed / 1024, returns.count, returns.count ? 1000.0 * returns.seconds / returns.count : 0.0,
                    1000.0 * returns.worstSeconds, 1000.0 * returns.worstProcessorSeconds);
        std::fflush(stdout);
        m_peakResident = 0;
        m_peakChunks = 0;
        m_peakHeapUsed = 0;
    }

    const int m_frames;
    const std::string m_world;
    int m_done = 0;
    int m_sessions = 0;
    std::optional<HeadlessRunner> m_runner;
    LogCapture m_log;
    const Clock::duration m_reportEvery = std::getenv("CUBRIX_SOAK_REPORT_SECONDS")
                                              ? std::chrono::seconds(std::atoi(std::getenv("CUBRIX_SOAK_REPORT_SECONDS")))
                                              : Clock::duration(std::chrono::minutes(1));
    long m_peakResident = 0;
    size_t m_peakChunks = 0;
    size_t m_peakHeapUsed = 0;
    const Clock::time_point m_start = Clock::now();
    Clock::time_point m_lastReport = Clock::now();
};

}  // namespace

int main(int argc, char** argv) {
    Allocator::KeepArenasFew();  // as the program does
    const int frames = argc > 1 ? std::atoi(argv[1]) : 100000;
    std::string data;
    if (argc > 2) {
        data = argv[2];
    } else {
        std::string pattern = (std::filesystem::temp_directory_path() / "cubrix-soak-XXXXXX").string();
        data = mkdtemp(pattern.data());
    }
    Storage::SetPersistentDataPath(data);
    Log::SetPrintLevel(LogLevel::Warning);
    Random::InitState(20261225);
    std::printf("soak: %d frames in %s\n", frames, data.c_str());
    return Soak(frames, "SoakWorld").Run();
}
