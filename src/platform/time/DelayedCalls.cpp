/*
 * Keeps named calls in one unsorted list and, on each run, moves the due ones to m_running, sorts
 * them and calls them. Cancelling only marks entries in both lists, since it may come from a call
 * that is running; the next run sweeps the marked ones out. Repeating calls are one-shot calls
 * that schedule their successor.
 */
#include "platform/time/DelayedCalls.h"

#include <algorithm>

#include "platform/core/Component.h"

namespace Cubrix {

void DelayedCalls::Schedule(Component& owner, std::string name, double dueTime, std::function<void()> call) {
    // An interval of 0 marks a call that runs once.
    ScheduleRepeating(owner, std::move(name), dueTime, 0.0, std::move(call));
}

void DelayedCalls::ScheduleRepeating(Component& owner, std::string name, double dueTime, double interval,
                                     std::function<void()> call) {
    m_calls.push_back({Ref<Component>(&owner), &owner, std::move(name), dueTime, interval, m_nextOrder++,
                       std::move(call)});
}

void DelayedCalls::Cancel(const Component& owner, const std::string& name) {
    for (Call& call : m_running)
        if (call.ownerAddress == &owner && call.name == name) call.cancelled = true;
    for (Call& call : m_calls)
        if (call.ownerAddress == &owner && call.name == name) call.cancelled = true;
}

void DelayedCalls::CancelAll(const Component& owner) {
    for (Call& call : m_running)
        if (call.ownerAddress == &owner) call.cancelled = true;
    for (Call& call : m_calls)
        if (call.ownerAddress == &owner) call.cancelled = true;
}

bool DelayedCalls::IsPending(const Component& owner, const std::string& name) const {
    // Only m_calls is searched, so a one-shot call that asks about itself while running is no
    // longer pending, while a repeating one already has its successor there.
    return std::any_of(m_calls.begin(), m_calls.end(), [&](const Call& call) {
        return !call.cancelled && call.ownerAddress == &owner && call.name == name;
    });
}

bool DelayedCalls::IsPending(const Component& owner) const {
    return std::any_of(m_calls.begin(), m_calls.end(),
                       [&](const Call& call) { return !call.cancelled && call.ownerAddress == &owner; });
}

void DelayedCalls::RunDue(double now) {
    std::erase_if(m_calls, [](const Call& call) { return call.cancelled || !call.owner; });
    std::vector<Call>& due = m_running;
    due.clear();
    for (auto it = m_calls.begin(); it != m_calls.end();) {
        if (it->dueTime <= now) {
            due.push_back(std::move(*it));
            it = m_calls.erase(it);
        } else {
            ++it;
        }
    }
    // Equal due times keep the order in which the calls were scheduled.
    std::sort(due.begin(), due.end(), [](const Call& a, const Call& b) {
        return a.dueTime != b.dueTime ? a.dueTime < b.dueTime : a.order < b.order;
    });
    for (size_t i = 0; i < due.size(); ++i) {
        Call& call = due[i];
        // An earlier call of this run may have cancelled this one or destroyed its owner; calls of a
        // destroyed component do not run, even before the destroy takes effect.
        if (call.cancelled || !call.owner || call.owner->destroyPending()) continue;
        // The successor is queued before the call runs, so that the call can cancel its own
        // repetition. It counts from the due time, not from now, so lateness does not add up: due
        // at 1.0 with interval 0.5 and run at 1.2, it is next due at 1.5.
        if (call.interval > 0.0) {
            ScheduleRepeating(*call.owner, call.name, call.dueTime + call.interval, call.interval, call.call);
        }
        std::function<void()> run = call.call;
        run();
    }
    due.clear();
}

}  // namespace Cubrix
