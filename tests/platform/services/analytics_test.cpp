/*
 * Checks that logged events reach the analytics file as JSON lines in the order sent, and that a
 * stalled writer costs events rather than the caller's time. The file tests destroy the log in an
 * inner block before they look at the output, so that queued events are written by then. The
 * output is parsed back and compared by its n values, while the last test reads events straight
 * from the headless service.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <sstream>
#include <thread>

#include "platform/TempFolder.h"
#include "platform/app/HeadlessRunner.h"
#include "platform/core/Json.h"
#include "platform/services/AnalyticsFile.h"
#include "platform/services/AnalyticsHeadless.h"

using namespace Cubrix;
using Cubrix::Testing::TempFolder;

namespace {

// Only the n parameter is kept, so the events under test must carry it as a string.
std::vector<std::string> Values(const std::string& lines) {
    std::vector<std::string> values;
    std::istringstream in(lines);
    for (std::string line; std::getline(in, line);) {
        const Json event = Json::parse(line);
        values.push_back(event["params"]["n"].get<std::string>());
    }
    return values;
}

TEST(AnalyticsFile, WritesEventsInOrderAsJsonLines) {
    TempFolder folder;
    HeadlessRunner runner;
    const std::string path = folder / "Analytics.jsonl";
    {
        AnalyticsFile analytics(path, runner.runtime().mainThread());
        bool ready = false;
        analytics.CheckDependencies([&](bool answer) { ready = answer; });
        runner.Step();
        EXPECT_TRUE(ready);
        for (int i = 0; i < 100; ++i) EXPECT_TRUE(analytics.LogEvent("Count", "n", std::to_string(i)));
        // Quotes in the name and a byte that is not valid UTF-8 must still give a line that
        // parses. This is the 101st value, and its text is not compared.
        EXPECT_TRUE(analytics.LogEvent("Odd \"name\"", "n", "\xff"));
    }
    const std::vector<std::string> values = Values(TempFolder::Read(path));
    ASSERT_EQ(values.size(), 101u);
    for (int i = 0; i < 100; ++i) EXPECT_EQ(values[i], std::to_string(i));
}

// The writer is held up by a named pipe that nobody reads yet, as a stalled disk would.
TEST(AnalyticsFile, AFullQueueDropsRatherThanBlocks) {
    TempFolder folder;
    HeadlessRunner runner;
    const std::string path = folder / "pipe";
    ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
    constexpr size_t kCapacity = 8;
    constexpr int kSent = 50;
    std::string written;
    std::thread reader;
    int accepted = 0;
    {
        AnalyticsFile analytics(path, runner.runtime().mainThread(), kCapacity);
        for (int i = 0; i < kSent; ++i) accepted += analytics.LogEvent("Count", "n", std::to_string(i)) ? 1 : 0;
        // At most the queue and one batch that the writer took before it stalled.
        EXPECT_LE(accepted, static_cast<int>(2 * kCapacity));
        EXPECT_GE(accepted, static_cast<int>(kCapacity));
        EXPECT_EQ(analytics.dropped(), static_cast<size_t>(kSent - accepted));
        // The reader must start before the block ends, because the log writes out its accepted
        // events as it is destroyed and a pipe without a reader would hold that up.
        reader = std::thread([&] {
            const int fd = open(path.c_str(), O_RDONLY);
            char buffer[4096];
            // read returns 0 once the writer closes its end, which ends the loop.
            for (ssize_t got; (got = read(fd, buffer, sizeof(buffer))) > 0;) written.append(buffer, static_cast<size_t>(got));
            close(fd);
        });
    }
    reader.join();
    // Every accepted event arrives, in the order sent.
    const std::vector<std::string> values = Values(written);
    ASSERT_EQ(values.size(), static_cast<size_t>(accepted));
    // Dropped events leave gaps, so only a rising order is checked, as numbers because "10" sorts
    // before "9" as text.
    for (size_t i = 1; i < values.size(); ++i) EXPECT_LT(std::stoi(values[i - 1]), std::stoi(values[i]));
}

TEST(AnalyticsHeadless, RecordsEvents) {
    HeadlessRunner runner;
    auto& analytics = dynamic_cast<AnalyticsHeadless&>(Services::AnalyticsLog());
    Services::AnalyticsLog().LogEvent("ScreenShare", "InGame", "1");
    EXPECT_EQ(analytics.events(), (std::vector<AnalyticsEvent>{{"ScreenShare", "InGame", "1"}}));
}

}  // namespace
