#pragma once
// Worker threads for background jobs (mesh builds). Jobs must not touch game state directly;
// they hand results back through the main-thread queue or their own lock.

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace Cubrix {

class ThreadPool {
public:
    // One worker per core the process may run on but one (the main thread's), at least one.
    ThreadPool();
    explicit ThreadPool(int workerCount);
    // Jobs not yet started are dropped; running ones finish first.
    ~ThreadPool();
    ThreadPool(const ThreadPool&) = delete;
    ThreadPool& operator=(const ThreadPool&) = delete;

    static ThreadPool& Shared();

    // From any thread. A job that throws is logged; the worker goes on.
    void Enqueue(std::function<void()> job);
    int WorkerCount() const { return static_cast<int>(m_workers.size()); }
    // Blocks until the queue is empty and no job runs (for tests and shutdown; not from a job).
    void WaitIdle();

private:
    void WorkerLoop();

    std::vector<std::thread> m_workers;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_idle;
    std::deque<std::function<void()>> m_jobs;
    int m_running = 0;
    bool m_stopping = false;
};

}  // namespace Cubrix
