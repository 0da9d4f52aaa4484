// A --world name that could leave the data folder ends the program with status 2 and a message,
// before the data folder exists: no other world is opened or saved in its place.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

extern char** environ;

namespace {

namespace fs = std::filesystem;

TEST(RefusedWorld, EndsTheProgramBeforeAnyFileIsTouched) {
    // mkdtemp writes its unique suffix over the six X's, so it needs a writable string and not a
    // literal.
    std::string pattern = (fs::temp_directory_path() / "cubrix-refused-XXXXXX").string();
    const fs::path root = mkdtemp(pattern.data());
    // Only named here and not created, so if it exists after a run, the program made it.
    const fs::path data = root / "data";
    const std::string log = (root / "log.txt").string();
    // A step to the parent, a separator inside the name, the two dot names, an absolute path and a
    // name of 201 characters.
    const std::string names[] = {"../x", "a/b", ".", "..", "/tmp/elsewhere", std::string(201, 'w')};
    // Taken by value because argv needs pointers to writable characters, which the const array
    // cannot give.
    for (std::string name : names) {
        SCOPED_TRACE(name.substr(0, 20));
        std::string exe = CUBRIX_APP_PATH;
        std::string dataPath = data.string();
        char headless[] = "--headless", frames[] = "--frames", count[] = "1", dataFlag[] = "--data", worldFlag[] = "--world";
        char* argv[] = {exe.data(), headless, frames, count, dataFlag, dataPath.data(), worldFlag, name.data(), nullptr};
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        // O_TRUNC empties the log for each name, so a message from the run before cannot satisfy
        // the search below.
        posix_spawn_file_actions_addopen(&actions, 2, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        pid_t pid = -1;
        ASSERT_EQ(posix_spawn(&pid, exe.c_str(), &actions, nullptr, argv, environ), 0);
        posix_spawn_file_actions_destroy(&actions);
        int status = 0;
        waitpid(pid, &status, 0);
        // WEXITSTATUS has a meaning only after a normal exit, so WIFEXITED is asked first and a
        // crash fails the check.
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 2) << "status " << status;
        EXPECT_FALSE(fs::exists(data));
        std::ifstream in(log);
        std::stringstream text;
        text << in.rdbuf();
        EXPECT_NE(text.str().find("is refused"), std::string::npos) << text.str();
    }
    fs::remove_all(root);
}

}  // namespace
