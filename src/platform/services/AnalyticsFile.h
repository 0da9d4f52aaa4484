#pragma once
// Desktop analytics: events are appended as JSON lines to a file in the data folder by a writer
// thread; nothing leaves the machine.

#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <thread>

#include "platform/services/Analytics.h"

namespace Cubrix {

class MainThreadQueue;

class AnalyticsFile : public Analytics {
public:
    static constexpr size_t kDefaultCapacity = 256;

    AnalyticsFile(std::string path, MainThreadQueue& mainThread, size_t capacity = kDefaultCapacity);
    // Writes what is queued, then stops the writer.
    ~AnalyticsFile() override;
    AnalyticsFile(const AnalyticsFile&) = delete;
    AnalyticsFile& operator=(const AnalyticsFile&) = delete;

    void CheckDependencies(std::function<void(bool ready)> onAnswer) override;
    bool LogEvent(std::string_view eventName, std::string_view parameterName, std::string_view value) override;

    size_t dropped() const;

private:
    void Write();

    std::string m_path;
    MainThreadQueue& m_mainThread;
    size_t m_capacity;
    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<std::string> m_lines;
    size_t m_dropped = 0;
    bool m_stopping = false;
    std::thread m_writer;
};

}  // namespace Cubrix
