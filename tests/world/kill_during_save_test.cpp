// A save killed at any moment leaves every world file as it was before that save or as the save
// wrote it, and the world opens again without an error. The save runs in a child process (this
// program again, running only the child case below), killed with SIGKILL at seeded random moments.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <map>
#include <random>
#include <sstream>
#include <thread>

#include "PersistenceTestScene.h"
#include "platform/core/Log.h"

extern char** environ;

using namespace Cubrix;

namespace {

namespace fs = std::filesystem;

constexpr const char* DataVariable = "CUBRIX_KILL_SAVE_DATA";
constexpr const char* SignalVariable = "CUBRIX_KILL_SAVE_FD";
constexpr int Trials = 30;

// Chunks in five regions, so a kill can fall between the region files of one save.
const std::vector<Index> kChunks = {{0, 0, 0}, {1, 0, 0}, {-1, 0, 0}, {10, 0, 0}, {0, 0, 10}, {-11, -1, 3}};

using Files = std::map<std::string, std::string>;

Files ReadWorld(const fs::path& world) {
    Files files;
    for (const auto& entry : fs::directory_iterator(world)) {
        std::ifstream in(entry.path(), std::ios::binary);
        std::stringstream bytes;
        bytes << in.rdbuf();
        files[entry.path().filename().string()] = bytes.str();
    }
    return files;
}

fs::path WorldOf(const fs::path& dataFolder) { return dataFolder / "Brennic" / "Worlds" / "TestWorld"; }

// The world every trial starts from: each chunk half block 3, banners and terrain type 0.
void MakeSavedWorld(const fs::path& dataFolder) {
    PersistenceTestScene scene({}, dataFolder);
    for (const Index& index : kChunks) {
        Chunk& chunk = scene.MakeChunk(index);
        for (int i = 0; i < chunk.GetDataLength() / 2; ++i) chunk.SetVoxelSimple(i, 3, 0);
    }
    scene.banners->ChunkOfBanners = {{{0, 0, 0}, {{{1, 1, 1}, "before"}}}};
    Engine::SaveWorldInstant();
}

struct Child {
    pid_t pid = -1;
    int signalFd = -1;
};

// Starts this program on a child case; it writes one byte to the pipe just before its save.
Child StartChild(const fs::path& dataFolder, const char* childCase = "ChildSavesTheChangedWorld") {
    int pipeFds[2];
    if (pipe(pipeFds) != 0) return {};
    fcntl(pipeFds[0], F_SETFD, FD_CLOEXEC);
    std::vector<std::string> environment;
    for (char** variable = environ; *variable; ++variable) environment.emplace_back(*variable);
    environment.push_back(std::string(DataVariable) + "=" + dataFolder.string());
    environment.push_back(std::string(SignalVariable) + "=" + std::to_string(pipeFds[1]));
    std::vector<char*> envp;
    for (auto& variable : environment) envp.push_back(variable.data());
    envp.push_back(nullptr);
    std::string exe = fs::read_symlink("/proc/self/exe").string();
    std::string filter = std::string("--gtest_filter=KillDuringSave.") + childCase;
    char* argv[] = {exe.data(), filter.data(), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    Child child;
    if (posix_spawn(&child.pid, exe.c_str(), &actions, nullptr, argv, envp.data()) != 0) child.pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    close(pipeFds[1]);
    child.signalFd = pipeFds[0];
    return child;
}

// Waits for the child's "saving now" byte; false if it ended without one.
bool WaitUntilSaving(const Child& child) {
    char byte = 0;
    return read(child.signalFd, &byte, 1) == 1;
}

int WaitForExit(Child& child) {
    int status = 0;
    waitpid(child.pid, &status, 0);
    close(child.signalFd);
    return status;
}

}  // namespace

// Runs only as the child: opens the saved world, changes every chunk, its banners and its terrain
// type, and saves.
TEST(KillDuringSave, ChildSavesTheChangedWorld) {
    const char* dataFolder = std::getenv(DataVariable);
    const char* signalFd = std::getenv(SignalVariable);
    if (!dataFolder || !signalFd) GTEST_SKIP() << "runs as the child of KillDuringSave.FilesHoldTheStateBeforeOrAfter";
    PersistenceTestScene scene({.loadType = Global::LoadType::Existed}, dataFolder);
    for (const Index& index : kChunks) {
        Chunk& chunk = scene.MakeChunk(index);
        for (int i = 0; i < chunk.GetDataLength(); i += 3) chunk.SetVoxelSimple(i, 4, 1);
    }
    scene.banners->ChunkOfBanners[0].listBannerData[0].text = "after";
    scene.banners->ChunkOfBanners.push_back({{1, 0, 0}, {{{2, 2, 2}, "new"}}});
    Engine::TerrainType = 1;
    const char byte = 1;
    ASSERT_EQ(write(std::atoi(signalFd), &byte, 1), 1);
    Engine::SaveWorldInstant();
    std::_Exit(0);  // the parent only looks at the files
}

TEST(KillDuringSave, FilesHoldTheStateBeforeOrAfter) {
    const fs::path base = PersistenceTestScene::NewDataFolder();
    const fs::path before = base / "before";
    const fs::path after = base / "after";
    MakeSavedWorld(before);
    const Files beforeFiles = ReadWorld(WorldOf(before));

    // One save run to its end gives the state after, and how long a save takes here.
    fs::copy(before, after, fs::copy_options::recursive);
    Child reference = StartChild(after);
    ASSERT_GT(reference.pid, 0);
    ASSERT_TRUE(WaitUntilSaving(reference));
    const auto saveStart = std::chrono::steady_clock::now();
    const int referenceStatus = WaitForExit(reference);
    const auto saveTime = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - saveStart);
    ASSERT_TRUE(WIFEXITED(referenceStatus) && WEXITSTATUS(referenceStatus) == 0);
    const Files afterFiles = ReadWorld(WorldOf(after));
    ASSERT_EQ(afterFiles.size(), beforeFiles.size());
    for (const auto& [name, bytes] : beforeFiles) {
        if (name == "seed") continue;
        ASSERT_NE(afterFiles.at(name), bytes) << name << " changes in the save";
    }

    std::mt19937 random(20261225);
    std::uniform_int_distribution<long> delay(0, saveTime.count() * 3 / 2);
    std::map<std::string, int> outcomes;  // how many trials ended before, during or after the save
    for (int trial = 0; trial < Trials; ++trial) {
        const fs::path folder = base / ("trial" + std::to_string(trial));
        fs::copy(before, folder, fs::copy_options::recursive);
        Child child = StartChild(folder);
        ASSERT_GT(child.pid, 0);
        ASSERT_TRUE(WaitUntilSaving(child));
        std::this_thread::sleep_for(std::chrono::microseconds(delay(random)));
        kill(child.pid, SIGKILL);
        WaitForExit(child);

        int fromAfter = 0;
        for (const auto& [name, bytes] : ReadWorld(WorldOf(folder))) {
            if (name.find(".tmp-") != std::string::npos) continue;  // a write cut short; removed on open
            ASSERT_TRUE(beforeFiles.contains(name)) << "trial " << trial << ": unexpected file " << name;
            const bool isBefore = bytes == beforeFiles.at(name);
            const bool isAfter = bytes == afterFiles.at(name);
            ASSERT_TRUE(isBefore || isAfter) << "trial " << trial << ": " << name << " holds neither state";
            fromAfter += isAfter && !isBefore;
        }
        for (const auto& [name, bytes] : beforeFiles) ASSERT_TRUE(fs::exists(WorldOf(folder) / name)) << name;
        const int changing = static_cast<int>(beforeFiles.size()) - 1;  // all but the seed
        ++outcomes[fromAfter == 0 ? "before" : fromAfter == changing ? "after" : "during"];

        LogCapture log;
        {
            PersistenceTestScene reopened({.loadType = Global::LoadType::Existed}, folder);
            for (const Index& index : kChunks) EXPECT_TRUE(reopened.MakeChunk(index).VoxelsDone) << index.ToString();
        }
        EXPECT_EQ(log.Count(LogLevel::Error), 0) << "trial " << trial;
        for (const auto& [name, bytes] : ReadWorld(WorldOf(folder)))
            EXPECT_EQ(name.find(".tmp-"), std::string::npos) << "trial " << trial << ": " << name << " is left";
    }
    for (const auto& [outcome, count] : outcomes) RecordProperty("trials_ending_" + outcome, count);
    fs::remove_all(base);
}

// Runs only as the child: makes a new world (its size not the one a world without "WorldData.pix"
// gets) and saves it the first time.
TEST(KillDuringSave, ChildSavesANewWorld) {
    const char* dataFolder = std::getenv(DataVariable);
    const char* signalFd = std::getenv(SignalVariable);
    if (!dataFolder || !signalFd) GTEST_SKIP() << "runs as the child of KillDuringSave.ANewWorldKeepsItsSize";
    PersistenceTestScene scene({.terrainType = 1}, dataFolder);
    for (const Index& index : kChunks) {
        Chunk& chunk = scene.MakeChunk(index);
        for (int i = 0; i < chunk.GetDataLength(); i += 2) chunk.SetVoxelSimple(i, 5, 0);
    }
    const char byte = 1;
    ASSERT_EQ(write(std::atoi(signalFd), &byte, 1), 1);
    Engine::SaveWorldInstant();
    std::_Exit(0);
}

// A new world's first save cut at any moment leaves no region without the world's size beside it,
// so the world reopens at the size it was made with.
TEST(KillDuringSave, ANewWorldKeepsItsSize) {
    const fs::path base = PersistenceTestScene::NewDataFolder();
    const fs::path reference = base / "reference";
    Child whole = StartChild(reference, "ChildSavesANewWorld");
    ASSERT_GT(whole.pid, 0);
    ASSERT_TRUE(WaitUntilSaving(whole));
    const auto saveStart = std::chrono::steady_clock::now();
    ASSERT_EQ(WaitForExit(whole), 0);
    const auto saveTime = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - saveStart);
    int32_t madeSize = 0;
    {
        PersistenceTestScene reopened({.loadType = Global::LoadType::Existed}, reference);
        madeSize = Engine::m_currentWorldSize;
    }
    ASSERT_NE(madeSize, 2048) << "the size must differ from the one a world without its size file gets";

    std::mt19937 random(20270103);
    std::uniform_int_distribution<long> delay(0, saveTime.count() * 3 / 2);
    int withRegions = 0;
    for (int trial = 0; trial < Trials; ++trial) {
        const fs::path folder = base / ("trial" + std::to_string(trial));
        Child child = StartChild(folder, "ChildSavesANewWorld");
        ASSERT_GT(child.pid, 0);
        ASSERT_TRUE(WaitUntilSaving(child));
        std::this_thread::sleep_for(std::chrono::microseconds(delay(random)));
        kill(child.pid, SIGKILL);
        WaitForExit(child);

        bool regionSaved = false;
        for (const auto& [name, bytes] : ReadWorld(WorldOf(folder))) regionSaved |= name.ends_with(",.region");
        if (!regionSaved) continue;
        ++withRegions;
        ASSERT_TRUE(fs::exists(WorldOf(folder) / "WorldData.pix")) << "trial " << trial << ": regions without the size";
        LogCapture log;
        PersistenceTestScene reopened({.loadType = Global::LoadType::Existed}, folder);
        EXPECT_EQ(Engine::m_currentWorldSize, madeSize) << "trial " << trial;
        EXPECT_EQ(Engine::TerrainType, 1) << "trial " << trial;
        EXPECT_EQ(log.Count(LogLevel::Error), 0) << "trial " << trial;
    }
    RecordProperty("trials_with_regions", withRegions);
    fs::remove_all(base);
}
