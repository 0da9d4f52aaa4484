#pragma once
// The transport of analytics events: one event name with one string parameter. Sending never blocks
// a frame; when the queue is full the event is dropped.
//
//   Services::Analytics().CheckDependencies([](bool ready) { if (ready) Global::m_analyticsApp = ...; });
//   Services::Analytics().LogEvent("PremiumBlocks", "Bought", "42");

#include <functional>
#include <string_view>

namespace Cubrix {

class Analytics {
public:
    virtual ~Analytics() = default;

    // Answers on the main thread whether events can be sent.
    virtual void CheckDependencies(std::function<void(bool ready)> onAnswer) = 0;
    // False when the event was dropped.
    virtual bool LogEvent(std::string_view eventName, std::string_view parameterName, std::string_view value) = 0;
};

}  // namespace Cubrix
