#include "platform/threads/ThreadPool.h"

#ifdef __linux__
#include <sched.h>
#endif

#include <algorithm>
#include <exception>

#include "platform/core/Log.h"

namespace Cubrix {

namespace {
thread_local const ThreadPool* t_workerOf = nullptr;

#ifdef __EMSCRIPTEN__
// Each thread of a page is a Web Worker that compiles the whole game before it runs anything, and
// the page starts once its pool has: a few cores' worth are enough for the mesh jobs. The page's
// pool is sized to match (app/CMakeLists.txt).
constexpr int kBrowserCores = 4;
#endif

// The cores this process may run on: a phone's big cores, or the set `taskset` gave it, not
// every core the machine has.
int UsableCores() {
    const int cores = static_cast<int>(std::thread::hardware_concurrency());
#ifdef __EMSCRIPTEN__
    return std::min(kBrowserCores, cores);
#else
#ifdef __linux__
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    if (sched_getaffinity(0, sizeof(allowed), &allowed) == 0) return CPU_COUNT(&allowed);
#endif
    return cores;
#endif
}

int DefaultWorkerCount() { return std::max(1, UsableCores() - 1); }
}  // namespace

ThreadPool::ThreadPool() : ThreadPool(DefaultWorkerCount()) {}

ThreadPool::ThreadPool(int workerCount) {
    const int count = std::max(1, workerCount);
    m_workers.reserve(static_cast<size_t>(count));
    // Started in the constructor's body because the workers use the mutex, conditions and queue,
    // which are declared after m_workers and exist only by now.
    for (int i = 0; i < count; ++i) m_workers.emplace_back([this] { WorkerLoop(); });
}

ThreadPool::~ThreadPool() {
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
        m_jobs.clear();
    }
    m_wake.notify_all();
    for (std::thread& worker : m_workers) worker.join();
}

ThreadPool& ThreadPool::Shared() {
    static ThreadPool shared;
    return shared;
}

void ThreadPool::Enqueue(std::function<void()> job) {
    {
        std::lock_guard lock(m_mutex);
        if (m_stopping) return;
        m_jobs.push_back(std::move(job));
    }
    m_wake.notify_one();
}

void ThreadPool::WaitIdle() {
    // The calling job is itself counted in m_running, so the count could not reach 0 while it
    // waits.
    if (t_workerOf == this) {
        Log::Error("ThreadPool::WaitIdle called from one of its own jobs; it would never return");
        return;
    }
    std::unique_lock lock(m_mutex);
    m_idle.wait(lock, [this] { return m_jobs.empty() && m_running == 0; });
}

void ThreadPool::WorkerLoop() {
    t_workerOf = this;
    std::unique_lock lock(m_mutex);
    while (true) {
        m_wake.wait(lock, [this] { return m_stopping || !m_jobs.empty(); });
        if (m_stopping) return;
        std::function<void()> job = std::move(m_jobs.front());
        m_jobs.pop_front();
        // Counted before the lock is released; otherwise WaitIdle could see an empty queue and
        // miss this job.
        ++m_running;
        lock.unlock();
        try {
            job();
        } catch (const std::exception& error) {
            Log::Error(std::string("A thread pool job failed: ") + error.what());
        } catch (...) {
            Log::Error("A thread pool job failed with an unknown error");
        }
        // The job's captures go before the pool counts as idle.
        job = nullptr;
        lock.lock();
        --m_running;
        if (m_jobs.empty() && m_running == 0) m_idle.notify_all();
    }
}

}  // namespace Cubrix
