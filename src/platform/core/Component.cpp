/*
 * Forwards a component's requests to the current runtime, which runs the routines and delayed
 * calls. What stays here is the enabled flag, the paused flag and a list of started routines, kept
 * so that they can all be stopped together. Starting a routine needs a component that is already
 * attached to an object.
 */
#include "platform/core/Component.h"

#include <algorithm>
#include <utility>

#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/time/Time.h"

namespace Cubrix {

Transform& Component::transform() const { return m_gameObject->transform(); }

const std::string& Component::name() const { return m_gameObject->name(); }

void Component::SetEnabled(bool enabled) {
    if (m_enabled == enabled) return;
    m_enabled = enabled;
    // A template's flag is only stored, and Component's copy constructor carries it into copies.
    if (m_gameObject && !m_gameObject->isTemplate()) Runtime::Current().EnabledChanged(*this, enabled);
}

void Component::ResumeFrameCalls() {
    // The exchange clears the flag and reads its old value, so a second resume in a row does not
    // list the component again.
    if (!std::exchange(m_frameCallsPaused, false)) return;
    if (m_gameObject && !m_gameObject->isTemplate()) Runtime::Current().Relist(*this);
}

RoutineHandle Component::StartCoroutine(Routine routine) {
    if (m_destroyPending || m_gameObject->isTemplate() || !m_gameObject->activeInHierarchy()) {
        Log::Warning("A routine cannot start on " + name() + ": the object is inactive or destroyed");
        return {};
    }
    // Forget ended routines now and then, not on every start: a component may run thousands.
    if (m_routines.size() >= m_routinePruneAt) {
        std::erase_if(m_routines, [](const auto& record) { return record->finished || record->stopped; });
        // The next prune waits until the list doubles: 20 survivors set the limit to 40, while 3
        // set it to 16, the minimum.
        m_routinePruneAt = std::max<size_t>(16, m_routines.size() * 2);
    }
    RoutineHandle handle = Runtime::Current().routines().Start(*this, std::move(routine));
    // A routine that is no longer running once Start returns needs no record.
    if (handle.IsRunning()) m_routines.push_back(handle.record());
    return handle;
}

void Component::StopCoroutine(const RoutineHandle& handle) { Runtime::Current().routines().Stop(handle); }

void Component::StopAllCoroutines() {
    // The loop walks a local list, so a change to m_routines during a stop cannot disturb it.
    std::vector<std::shared_ptr<RoutineRecord>> routines = std::move(m_routines);
    m_routines.clear();
    for (auto& record : routines) Runtime::Current().routines().Stop(record);
}

void Component::Invoke(const std::string& name, float seconds, std::function<void()> call) {
    // The delay becomes a point in game time: 3 seconds asked for at 12 is due at 15.
    Runtime::Current().delayedCalls().Schedule(*this, name, Time::time() + seconds, std::move(call));
}

void Component::InvokeRepeating(const std::string& name, float seconds, float interval, std::function<void()> call) {
    Runtime::Current().delayedCalls().ScheduleRepeating(*this, name, Time::time() + seconds, interval,
                                                        std::move(call));
}

void Component::CancelInvoke(const std::string& name) { Runtime::Current().delayedCalls().Cancel(*this, name); }

void Component::CancelInvoke() { Runtime::Current().delayedCalls().CancelAll(*this); }

bool Component::IsInvoking(const std::string& name) const {
    return Runtime::Current().delayedCalls().IsPending(*this, name);
}

bool Component::IsInvoking() const { return Runtime::Current().delayedCalls().IsPending(*this); }

}  // namespace Cubrix
