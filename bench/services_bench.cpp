// What the phone services cost the frame that calls them: an analytics event is queued (the writer
// thread does the file work), and a local HTTP GET takes a round trip through the worker and the
// main-thread queue.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <thread>

#include "platform/app/HeadlessRunner.h"
#include "platform/net/HttpClientCurl.h"
#include "platform/services/AnalyticsFile.h"

using namespace Cubrix;

namespace {

std::string ScratchFile(const char* name) {
    return (std::filesystem::temp_directory_path() / (std::string(name) + std::to_string(getpid()))).string();
}

void BM_AnalyticsLogEvent(benchmark::State& state) {
    HeadlessRunner runner;
    const std::string path = ScratchFile("cubrix-bench-analytics-");
    {
        AnalyticsFile analytics(path, runner.runtime().mainThread(), 1 << 20);
        for (auto _ : state) benchmark::DoNotOptimize(analytics.LogEvent("ShowBanner", "Game_Banner", "01"));
    }
    std::filesystem::remove(path);
}
BENCHMARK(BM_AnalyticsLogEvent);

// A refused connection on 127.0.0.1: the worker's turn-around without a server's own time.
void BM_HttpRefusedRoundTrip(benchmark::State& state) {
    HeadlessRunner runner;
    HttpClientCurl http(runner.runtime().mainThread());
    const std::string url = "http://127.0.0.1:9/";
    for (auto _ : state) {
        auto operation = http.Get({url});
        while (!operation->isDone()) {
            runner.Step(0.0f);
            std::this_thread::yield();
        }
    }
}
BENCHMARK(BM_HttpRefusedRoundTrip)->Unit(benchmark::kMicrosecond);

}  // namespace
