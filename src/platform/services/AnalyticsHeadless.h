/*
 * Records events in call order in memory and answers the dependency check from a flag, with no
 * thread or queue involved.
 */
#pragma once
// Headless analytics: keeps every event; the dependency answer is scripted (ready by default).

#include <string>
#include <vector>

#include "platform/services/Analytics.h"

namespace Cubrix {

struct AnalyticsEvent {
    std::string name;
    std::string parameter;
    std::string value;
    bool operator==(const AnalyticsEvent&) const = default;
};

class AnalyticsHeadless : public Analytics {
public:
    void SetReady(bool ready) { m_ready = ready; }
    // Answers inside the call, before it returns, unlike AnalyticsFile, which posts the answer to
    // the main thread.
    void CheckDependencies(std::function<void(bool ready)> onAnswer) override {
        if (onAnswer) onAnswer(m_ready);
    }
    bool LogEvent(std::string_view eventName, std::string_view parameterName, std::string_view value) override {
        // Copies the texts, since the views may not outlive the call. SetReady(false) does not
        // stop recording.
        m_events.push_back({std::string(eventName), std::string(parameterName), std::string(value)});
        return true;
    }
    const std::vector<AnalyticsEvent>& events() const { return m_events; }

private:
    bool m_ready = true;
    std::vector<AnalyticsEvent> m_events;
};

}  // namespace Cubrix
