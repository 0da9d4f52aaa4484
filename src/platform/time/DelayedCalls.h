#pragma once
// Delayed calls by name: run an operation of a component after some seconds of game time,
// cancel every pending call of a name, ask whether one is pending.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Object.h"

namespace Cubrix {

class Component;

class DelayedCalls {
public:
    void Schedule(Component& owner, std::string name, double dueTime, std::function<void()> call);
    // Repeats every `interval` seconds after the first call, until cancelled.
    void ScheduleRepeating(Component& owner, std::string name, double dueTime, double interval,
                           std::function<void()> call);
    void Cancel(const Component& owner, const std::string& name);
    void CancelAll(const Component& owner);
    bool IsPending(const Component& owner, const std::string& name) const;
    bool IsPending(const Component& owner) const;

    // Runs the calls that are due at `now`, earliest first; calls scheduled meanwhile wait for a later run.
    void RunDue(double now);
    size_t PendingCount() const { return m_calls.size(); }

private:
    struct Call {
        Ref<Component> owner;
        const Component* ownerAddress;
        std::string name;
        double dueTime;
        double interval;
        uint64_t order;
        std::function<void()> call;
        bool cancelled = false;
    };
    std::vector<Call> m_calls;
    std::vector<Call> m_running;  // the due calls of the run in progress
    uint64_t m_nextOrder = 0;
};

}  // namespace Cubrix
