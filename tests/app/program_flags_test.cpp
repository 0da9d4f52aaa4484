// The program as a user starts it: --help and --version answer and leave, an unknown flag points at
// --help, and every run writes the log file, keeping the last three runs.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// The status stays -1 when the pipe cannot be opened or the command does not exit normally, so it
// cannot be mistaken for an exit code.
struct ProgramRun {
    int status = -1;
    std::string output;  // stdout and stderr
};

ProgramRun RunProgram(const std::string& arguments) {
    // The shell splits the arguments, so a caller has to quote values that may hold spaces, as
    // RunHeadless does with the data folder. Without 2>&1 the pipe would carry stdout only.
    const std::string command = std::string("'") + CUBRIX_APP_PATH + "' " + arguments + " 2>&1";
    ProgramRun run;
    std::FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    char buffer[4096];
    while (size_t read = std::fread(buffer, 1, sizeof buffer, pipe)) run.output.append(buffer, read);
    // pclose waits for the command to end, so the output is read to its end first.
    const int status = pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(ProgramFlags, HelpListsEveryFlagAndLeaves) {
    const ProgramRun run = RunProgram("--help");
    EXPECT_EQ(run.status, 0);
    // The search text begins with a line break and two spaces, so a flag counts only where it
    // starts a help line, not where another flag's description mentions it.
    for (const char* flag : {"--headless", "--frames", "--screenshot", "--data", "--world", "--content-server", "--fps",
                             "--assets", "--log-level", "--help", "--version"})
        EXPECT_NE(run.output.find(std::string("\n  ") + flag), std::string::npos) << flag;
}

TEST(ProgramFlags, VersionIsTheProjectsVersion) {
    const ProgramRun run = RunProgram("--version");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.output, std::string("cubrix ") + CUBRIX_PROJECT_VERSION + "\n");
}

TEST(ProgramFlags, AnUnknownFlagFailsWithAHint) {
    const ProgramRun run = RunProgram("--fly");
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.output.find("unknown flag --fly (cubrix --help lists the flags)"), std::string::npos) << run.output;
}

class ProgramLog : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "cubrix-log-XXXXXX").string();
        // mkdtemp fills in the X's in place, so the pattern must be a writable string; m_data
        // keeps its own copy of the result.
        m_data = mkdtemp(pattern.data());
    }
    void TearDown() override { fs::remove_all(m_data); }
    ProgramRun RunHeadless(const std::string& more = "") {
        return RunProgram("--headless --frames 1 --data '" + m_data.string() + "' " + more);
    }
    fs::path m_data;
};

TEST_F(ProgramLog, KeepsTheLastThreeRuns) {
    // The fourth run is the one that would leave a cubrix.log.3 if the oldest log were not
    // dropped.
    for (int run = 0; run < 4; ++run) ASSERT_EQ(RunHeadless().status, 0);
    EXPECT_TRUE(fs::exists(m_data / "cubrix.log"));
    EXPECT_TRUE(fs::exists(m_data / "cubrix.log.1"));
    EXPECT_TRUE(fs::exists(m_data / "cubrix.log.2"));
    EXPECT_FALSE(fs::exists(m_data / "cubrix.log.3"));
    const std::string log = ReadFile(m_data / "cubrix.log");
    EXPECT_NE(log.find(std::string("[info] Cubrix ") + CUBRIX_PROJECT_VERSION), std::string::npos) << log;
}

TEST_F(ProgramLog, TheLevelKeepsLowerLinesOutOfTheFileAndStderr) {
    const std::string started = std::string("Cubrix ") + CUBRIX_PROJECT_VERSION;
    // This run shows that the line is printed at the default level, so its absence in the next run
    // is the flag's doing.
    const ProgramRun plain = RunHeadless();
    EXPECT_NE(plain.output.find(started), std::string::npos) << plain.output;
    const ProgramRun run = RunHeadless("--log-level warning");
    ASSERT_EQ(run.status, 0);
    EXPECT_EQ(run.output.find(started), std::string::npos) << run.output;
    // This also fails if the second run adds to the first run's file instead of starting its own.
    EXPECT_EQ(ReadFile(m_data / "cubrix.log").find("[info]"), std::string::npos);
    EXPECT_EQ(RunHeadless("--log-level loud").status, 2);
}

}  // namespace
