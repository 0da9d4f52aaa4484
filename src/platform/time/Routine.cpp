/*
 * Links coroutine frames to the record of the routine they belong to. The record's leaf is the
 * innermost suspended frame, the one to resume next; it moves down when a routine awaits another
 * and back up when that one ends. The wait types store the leaf and hand the record to the current
 * scheduler.
 */
#include "platform/time/Routine.h"

#include <exception>
#include <string>

#include "platform/core/Log.h"
#include "platform/time/RoutineScheduler.h"
#include "platform/time/Time.h"

namespace Cubrix {

void Routine::promise_type::unhandled_exception() {
    try {
        // Rethrown only to learn its type. The routine then ends normally, so a caller awaiting it
        // goes on.
        throw;
    } catch (const std::exception& error) {
        Log::Error(std::string("A routine ended with an exception: ") + error.what());
    } catch (...) {
        Log::Error("A routine ended with an unknown exception");
    }
}

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (m_handle) m_handle.destroy();
        m_handle = std::exchange(other.m_handle, {});
    }
    return *this;
}

Routine::~Routine() {
    if (m_handle) m_handle.destroy();
}

// The nested routine shares the caller's record, and returning its handle starts it at once,
// without a trip through the scheduler.
std::coroutine_handle<> Routine::await_suspend(Handle caller) noexcept {
    RoutineRecord* record = caller.promise().record;
    m_handle.promise().record = record;
    m_handle.promise().continuation = caller;
    if (record) record->leaf = m_handle;
    return m_handle;
}

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle finished) noexcept {
    promise_type& promise = finished.promise();
    if (promise.continuation) {
        if (promise.record) promise.record->leaf = promise.continuation;
        return promise.continuation;
    }
    // A root has no one to continue. Its frame stays suspended here, and control returns to the
    // scheduler's Resume, which frees it.
    if (promise.record) promise.record->finished = true;
    return std::noop_coroutine();
}

bool RoutineHandle::IsRunning() const { return m_record && !m_record->finished && !m_record->stopped; }

void RoutineHandle::await_suspend(Routine::Handle caller) {
    RoutineRecord* record = caller.promise().record;
    record->leaf = caller;
    RoutineScheduler::Current().WaitFor(*record, *m_record);
}

namespace {
RoutineRecord& RecordOf(Routine::Handle caller) {
    RoutineRecord* record = caller.promise().record;
    // Needs a routine that was started through the scheduler, which sets the record before the
    // first step.
    record->leaf = caller;
    return *record;
}
}  // namespace

void NextFrame::await_suspend(Routine::Handle caller) {
    RoutineScheduler::Current().Wait(RecordOf(caller), WaitKind::NextFrame);
}

void WaitForEndOfFrame::await_suspend(Routine::Handle caller) {
    RoutineScheduler::Current().Wait(RecordOf(caller), WaitKind::EndOfFrame);
}

void WaitForFixedUpdate::await_suspend(Routine::Handle caller) {
    RoutineScheduler::Current().Wait(RecordOf(caller), WaitKind::FixedUpdate);
}

void WaitForSeconds::await_suspend(Routine::Handle caller) {
    // The wake time is fixed when the wait begins: 0.5 seconds awaited at 10.0 wakes in the first
    // pass at 10.5 or later.
    RoutineScheduler::Current().Wait(RecordOf(caller), WaitKind::Seconds, Time::time() + seconds);
}

void WaitForSecondsRealtime::await_suspend(Routine::Handle caller) {
    RoutineScheduler::Current().Wait(RecordOf(caller), WaitKind::SecondsRealtime,
                                     Time::realtimeSinceStartup() + seconds);
}

}  // namespace Cubrix
