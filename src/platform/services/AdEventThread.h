#pragma once
// The worker thread an advertising service raises its events on: tasks run in the order of their
// due time, each after its delay has passed.

#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <thread>

namespace Cubrix {

class AdEventThread {
public:
    AdEventThread();
    ~AdEventThread();
    AdEventThread(const AdEventThread&) = delete;
    AdEventThread& operator=(const AdEventThread&) = delete;

    void Post(std::function<void()> task, float delaySeconds = 0.0f);
    // Blocks until no task is queued or running, delayed ones included.
    void WaitIdle();
    bool IsWorkerThread() const { return std::this_thread::get_id() == m_thread.get_id(); }

private:
    using Clock = std::chrono::steady_clock;
    void Run();

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_idle;
    std::multimap<Clock::time_point, std::function<void()>> m_tasks;
    bool m_running = false;
    bool m_stop = false;
    std::thread m_thread;
};

}  // namespace Cubrix
