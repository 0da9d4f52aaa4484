/*
 * Checks that pool jobs run on worker threads and that callbacks posted to the main thread wait
 * for their turn there. Jobs go in through Enqueue, and WaitIdle is the point after which their
 * results may be checked. Work for the main thread takes a second hop: a job posts a callback,
 * which runs when a frame or RunPending takes the queue.
 */
#include <gtest/gtest.h>

#include <sched.h>

#include <algorithm>
#include <atomic>
#include <stdexcept>
#include <thread>
#include <vector>

#include "platform/app/HeadlessRunner.h"
#include "platform/core/Log.h"
#include "platform/threads/ThreadPool.h"

using namespace Cubrix;

// The pool is sized from the cores the process may run on (a phone's big cores, a `taskset`),
// not from every core the machine has.
TEST(ThreadPool, DefaultPoolLeavesOneOfTheAllowedCoresToTheMainThread) {
    EXPECT_EQ(ThreadPool(0).WorkerCount(), 1) << "at least one worker";
    cpu_set_t original;
    ASSERT_EQ(sched_getaffinity(0, sizeof(original), &original), 0);
    std::vector<int> allowed;
    for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu)
        if (CPU_ISSET(cpu, &original)) allowed.push_back(cpu);
    // The thread's allowed cores are narrowed to one, two and then three, as far as the machine
    // has them. The expected workers are 1, 1 and 2: one core is left free, but the count never
    // drops to zero.
    for (size_t cores = 1; cores <= std::min<size_t>(3, allowed.size()); ++cores) {
        cpu_set_t limited;
        CPU_ZERO(&limited);
        for (size_t i = 0; i < cores; ++i) CPU_SET(allowed[i], &limited);
        ASSERT_EQ(sched_setaffinity(0, sizeof(limited), &limited), 0);
        EXPECT_EQ(ThreadPool().WorkerCount(), std::max(1, static_cast<int>(cores) - 1)) << cores << " cores";
    }
    // The mask outlives the pools, so it is put back for the tests that follow.
    ASSERT_EQ(sched_setaffinity(0, sizeof(original), &original), 0);
}

TEST(ThreadPool, RunsEveryJobFromManyThreadsOffTheCaller) {
    ThreadPool pool(4);
    std::atomic<int> done{0};
    std::atomic<int> onCaller{0};
    const std::thread::id caller = std::this_thread::get_id();
    std::vector<std::thread> producers;
    for (int p = 0; p < 4; ++p)
        producers.emplace_back([&] {
            for (int i = 0; i < 250; ++i)
                pool.Enqueue([&] {
                    if (std::this_thread::get_id() == caller) onCaller++;
                    done++;
                });
        });
    // The producers must finish first; otherwise the pool could be idle for a moment while jobs
    // were still to be added, and the count could fall short of 4 × 250.
    for (std::thread& producer : producers) producer.join();
    pool.WaitIdle();
    EXPECT_EQ(done, 1000);
    EXPECT_EQ(onCaller, 0);
}

TEST(ThreadPool, AThrowingJobIsLoggedAndTheWorkerGoesOn) {
    ThreadPool pool(1);
    LogCapture log;
    std::atomic<bool> after{false};
    pool.Enqueue([] { throw std::runtime_error("mesh build broke"); });
    // With a single worker, this job can only run if the thread survives the exception.
    pool.Enqueue([&] { after = true; });
    pool.WaitIdle();
    EXPECT_TRUE(after);
    EXPECT_TRUE(log.Contains("mesh build broke"));
}

TEST(ThreadPool, WaitIdleFromAJobRefusesInsteadOfHanging) {
    ThreadPool pool(1);
    LogCapture log;
    // A job that waits for the pool to be idle would wait for itself. The inner call logs an error
    // and returns, which lets the outer one finish.
    pool.Enqueue([&] { pool.WaitIdle(); });
    pool.WaitIdle();
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
}

TEST(MainThreadQueue, CallbacksFromWorkersRunOnTheMainThreadDuringAFrame) {
    HeadlessRunner runner;
    ThreadPool pool(3);
    const std::thread::id mainThread = std::this_thread::get_id();
    int ran = 0;  // touched only on the main thread
    bool allOnMain = true;
    for (int i = 0; i < 100; ++i)
        pool.Enqueue([&] {
            runner.runtime().mainThread().Post([&] {
                allOnMain = allOnMain && std::this_thread::get_id() == mainThread;
                ran++;
            });
        });
    // By now all 100 callbacks are posted but none has run, so the plain variables can be read
    // here without a lock.
    pool.WaitIdle();
    EXPECT_EQ(ran, 0) << "nothing runs outside the frame";
    runner.Step();
    EXPECT_EQ(ran, 100);
    EXPECT_TRUE(allOnMain);
}

TEST(MainThreadQueue, ACallbackPostedByACallbackWaitsForTheNextRun) {
    MainThreadQueue queue;
    std::vector<int> order;
    queue.Post([&] {
        order.push_back(1);
        // Posting from inside a callback must neither block nor extend the current run; otherwise
        // a callback that always posts another would hold up the frame for good.
        queue.Post([&] { order.push_back(2); });
    });
    queue.RunPending();
    EXPECT_EQ(order, (std::vector<int>{1}));
    queue.RunPending();
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
}
