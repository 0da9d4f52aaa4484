/*
 * Passes each event from the calling thread to a writer thread through a bounded queue guarded by
 * one mutex. LogEvent builds the JSON line and queues it, and Write takes the whole queue at once
 * and appends it to the file without holding the lock. Destruction sets the stop flag, wakes the
 * writer and waits until it has drained the queue.
 */
#include "platform/services/AnalyticsFile.h"

#include <chrono>
#include <filesystem>
#include <fstream>

#include "platform/core/Json.h"
#include "platform/core/Log.h"
#include "platform/threads/MainThreadQueue.h"

namespace Cubrix {

// The thread starts in the last initializer; m_writer must stay the last member, because Write
// uses the others at once.
AnalyticsFile::AnalyticsFile(std::string path, MainThreadQueue& mainThread, size_t capacity)
    : m_path(std::move(path)), m_mainThread(mainThread), m_capacity(capacity), m_writer([this] { Write(); }) {}

AnalyticsFile::~AnalyticsFile() {
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_wake.notify_one();
    m_writer.join();
}

void AnalyticsFile::CheckDependencies(std::function<void(bool ready)> onAnswer) {
    m_mainThread.Post([onAnswer = std::move(onAnswer)] {
        if (onAnswer) onAnswer(true);
    });
}

bool AnalyticsFile::LogEvent(std::string_view eventName, std::string_view parameterName, std::string_view value) {
    const double time =
        std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
    // A parameter "Bought" with value "42" becomes "params":{"Bought":"42"}. The compact dump
    // escapes line breaks inside texts, so one event stays one line.
    Json event = {{"time", time}, {"event", eventName}, {"params", {{parameterName, value}}}};
    // Texts that are not UTF-8 are written with replacement characters rather than refused.
    std::string line = event.dump(-1, ' ', false, Json::error_handler_t::replace);
    {
        std::lock_guard lock(m_mutex);
        // Counts waiting lines only; a batch the writer has already taken no longer fills the
        // queue.
        if (m_lines.size() >= m_capacity) {
            ++m_dropped;
            return false;
        }
        m_lines.push_back(std::move(line));
    }
    m_wake.notify_one();
    return true;
}

size_t AnalyticsFile::dropped() const {
    std::lock_guard lock(m_mutex);
    return m_dropped;
}

void AnalyticsFile::Write() {
    std::ofstream out;
    bool warned = false;
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_wake.wait(lock, [this] { return m_stopping || !m_lines.empty(); });
        if (m_lines.empty()) return;  // stopping, and everything is written
        std::deque<std::string> batch;
        // Swapping empties the queue in one step, so callers wait for the lock briefly and not for
        // the disk.
        batch.swap(m_lines);
        lock.unlock();
        // Opened with the first batch, so a run without events creates no file. Append mode keeps
        // the lines of earlier runs.
        if (!out.is_open()) {
            // A folder that cannot be created shows up as a failed open and leads to the single
            // warning below.
            std::error_code ignored;
            std::filesystem::create_directories(std::filesystem::path(m_path).parent_path(), ignored);
            out.open(m_path, std::ios::app | std::ios::binary);
        }
        for (const std::string& line : batch) out << line << '\n';
        out.flush();
        if (!out && !warned) {
            warned = true;
            Log::Warning("Analytics events could not be written to " + m_path);
        }
        lock.lock();
    }
}

}  // namespace Cubrix
