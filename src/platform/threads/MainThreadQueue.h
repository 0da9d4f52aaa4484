#pragma once
// Callbacks posted from any thread, run on the main thread during the frame.

#include <functional>
#include <mutex>
#include <vector>

namespace Cubrix {

class MainThreadQueue {
public:
    void Post(std::function<void()> callback) {
        std::lock_guard lock(m_mutex);
        m_pending.push_back(std::move(callback));
    }

    // Runs what was posted before the call; what the callbacks post waits for the next run.
    void RunPending() {
        std::vector<std::function<void()>> ready;
        {
            std::lock_guard lock(m_mutex);
            ready.swap(m_pending);
        }
        for (auto& callback : ready) callback();
    }

private:
    std::mutex m_mutex;
    std::vector<std::function<void()>> m_pending;
};

}  // namespace Cubrix
