/*
 * Feeds argument lists straight to CommandLine::Parse, with no program name in front, and looks at
 * what comes back. A good list gives a filled result whose fields are compared one by one. A bad
 * list gives an empty result and leaves a message in the string the caller passed in.
 */
#include <gtest/gtest.h>

#include "platform/app/CommandLine.h"

namespace Cubrix {
namespace {

TEST(CommandLine, ReadsEveryFlag) {
    std::string error;
    auto options = CommandLine::Parse(
        {"--headless", "--frames", "12", "--screenshot", "a.png", "--data", "/tmp/d", "--world", "My World",
         "--content-server", "http://127.0.0.1:8765", "--fps", "--assets", "/opt/quarrydale"},
        error);
    ASSERT_TRUE(options) << error;
    EXPECT_TRUE(options->headless);
    EXPECT_EQ(options->frames, 12);
    EXPECT_EQ(options->screenshotPath, "a.png");
    EXPECT_EQ(options->dataPath, "/tmp/d");
    EXPECT_EQ(options->worldName, "My World");
    EXPECT_EQ(options->contentServer, "http://127.0.0.1:8765");
    EXPECT_TRUE(options->showFrameRate);
    EXPECT_EQ(options->assetPath, "/opt/quarrydale");
}

TEST(CommandLine, ReadsTheLogLevelAndTheLeavingFlags) {
    std::string error;
    auto options = CommandLine::Parse({"--log-level", "error", "--help", "--version"}, error);
    ASSERT_TRUE(options) << error;
    EXPECT_EQ(options->logLevel, LogLevel::Error);
    EXPECT_TRUE(options->showHelp);
    EXPECT_TRUE(options->showVersion);
}

TEST(CommandLine, DefaultsRunAWindowUntilClosed) {
    std::string error;
    auto options = CommandLine::Parse({}, error);
    ASSERT_TRUE(options);
    EXPECT_FALSE(options->headless);
    EXPECT_EQ(options->frames, -1);
    EXPECT_FALSE(options->showFrameRate);
}

TEST(CommandLine, RejectsBadInput) {
    // Covers missing values, an empty world name, unknown words and bad numbers. "5x" must fail
    // although a number can be read from its start, and "-3" although the default for frames is
    // -1.
    const std::vector<std::vector<std::string>> cases = {
        {"--frames"}, {"--frames", "ten"}, {"--frames", "-3"}, {"--frames", "5x"}, {"--world", ""}, {"--content-server"}, {"--fly"},
        {"--log-level"}, {"--log-level", "debug"},
    };
    for (const auto& args : cases) {
        // A new string for each case, so a message from the one before cannot satisfy the check.
        std::string error;
        EXPECT_FALSE(CommandLine::Parse(args, error)) << args.front();
        EXPECT_FALSE(error.empty());
    }
}

}  // namespace
}  // namespace Cubrix
