/*
 * Runs posted tasks one at a time on a single thread that sleeps until the earliest due time or a
 * new post. One mutex guards the queue and both flags, and Run gives it up only while it sleeps or
 * a task runs, so a task may post others. Destruction waits for the running task to finish.
 */
#include "platform/services/AdEventThread.h"

namespace Cubrix {

AdEventThread::AdEventThread() : m_thread([this] { Run(); }) {}

AdEventThread::~AdEventThread() {
    {
        std::lock_guard lock(m_mutex);
        m_stop = true;
    }
    m_wake.notify_all();
    m_thread.join();
}

void AdEventThread::Post(std::function<void()> task, float delaySeconds) {
    const auto due = Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<float>(delaySeconds));
    {
        std::lock_guard lock(m_mutex);
        m_tasks.emplace(due, std::move(task));
    }
    m_wake.notify_all();
}

void AdEventThread::WaitIdle() {
    std::unique_lock lock(m_mutex);
    m_idle.wait(lock, [this] { return m_tasks.empty() && !m_running; });
}

void AdEventThread::Run() {
    std::unique_lock lock(m_mutex);
    while (!m_stop) {
        if (m_tasks.empty()) {
            m_wake.wait(lock);
            continue;
        }
        const auto first = m_tasks.begin();
        if (first->first > Clock::now()) {
            // A post may bring an earlier task meanwhile, so the loop looks at the front again
            // after each wake.
            m_wake.wait_until(lock, first->first);
            continue;
        }
        std::function<void()> task = std::move(first->second);
        m_tasks.erase(first);
        m_running = true;
        lock.unlock();
        task();
        // The task's captures are destroyed outside the lock and before m_running drops, so
        // WaitIdle returns only after they are gone.
        task = nullptr;
        lock.lock();
        m_running = false;
        if (m_tasks.empty()) m_idle.notify_all();
    }
    // Tasks left at shutdown are dropped: nobody waits for their events any more.
    m_tasks.clear();
    m_idle.notify_all();
}

}  // namespace Cubrix
