// SIGTERM during play (a system shutting down, a container stopping) saves the world like a quit.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>

extern char** environ;

namespace {

namespace fs = std::filesystem;

// Polls done every 20 ms until it holds or the limit has passed. The steady clock keeps changes of
// the system time from stretching or cutting the wait. The condition is asked before the time, so
// one that already holds succeeds even with a limit of zero.
bool WaitFor(const std::function<bool()>& done, std::chrono::seconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

TEST(StopSignal, SigtermDuringPlaySavesTheWorld) {
    std::string pattern = (fs::temp_directory_path() / "cubrix-sigterm-XXXXXX").string();
    const fs::path data = mkdtemp(pattern.data());
    const fs::path world = data / "Brennic" / "Worlds" / "Stopped";
    const std::string log = (data / "log.txt").string();

    std::string exe = CUBRIX_APP_PATH;
    std::string dataFlag = data.string();
    // The count is far more than the wait should need, so that the signal ends the run and not the
    // last frame.
    char headless[] = "--headless", frames[] = "--frames", count[] = "10000000", dataName[] = "--data",
         worldFlag[] = "--world", worldName[] = "Stopped";
    char* argv[] = {exe.data(), headless, frames, count, dataName, dataFlag.data(), worldFlag, worldName, nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = -1;
    ASSERT_EQ(posix_spawn(&pid, exe.c_str(), &actions, nullptr, argv, environ), 0);
    posix_spawn_file_actions_destroy(&actions);

    // A new world is saved once its loading has ended; take away a file every save writes.
    const bool loaded = WaitFor([&] { return fs::exists(world / "PlayerData.pix"); }, std::chrono::seconds(90));
    // With the first copy gone, a WorldData.pix found at the end was written after this point and
    // cannot be left over from the save after loading.
    if (loaded) fs::remove(world / "WorldData.pix");
    // Sent even when loading timed out, because waitpid would otherwise block until all the frames
    // had run.
    kill(pid, SIGTERM);
    int status = 0;
    waitpid(pid, &status, 0);
    // Asserted only after the child has been waited for, so a failure here leaves no process
    // behind.
    ASSERT_TRUE(loaded) << "the game never finished loading";
    // A process killed by the signal's default action fails WIFEXITED; status 0 needs the program
    // to end by itself.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
    EXPECT_TRUE(fs::exists(world / "WorldData.pix"));
    std::ifstream in(log);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_NE(text.str().find("Cubrix was asked to stop"), std::string::npos) << text.str();
    EXPECT_NE(text.str().find("Zenthor: World \"Stopped\" saved."), std::string::npos) << text.str();
    fs::remove_all(data);
}

}  // namespace
