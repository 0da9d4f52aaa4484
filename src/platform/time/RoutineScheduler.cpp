/*
 * Starts routines, parks them in one list per kind of wait and resumes them when the frame loop
 * calls the matching Resume method. A routine runs until its next wait, which puts its record into
 * a list again, or to its end, which frees its frames and wakes the routines awaiting it. The
 * lists share ownership of the records, while a record owns its root frame. Stopped records stay
 * in their list until it is next run.
 */
#include "platform/time/RoutineScheduler.h"

#include <algorithm>
#include <cassert>

#include "platform/core/Component.h"
#include "platform/time/Time.h"

namespace Cubrix {

namespace {
RoutineScheduler* g_current = nullptr;
}

RoutineScheduler::RoutineScheduler() { g_current = this; }

RoutineScheduler::~RoutineScheduler() {
    // A newer scheduler may have taken over as the current one; it must stay so.
    if (g_current == this) g_current = nullptr;
}

RoutineScheduler& RoutineScheduler::Current() {
    assert(g_current && "no runtime is running");
    return *g_current;
}

RoutineHandle RoutineScheduler::Start(Component& owner, Routine routine) {
    auto record = std::make_shared<RoutineRecord>();
    record->id = m_nextId++;
    record->owner = Ref<Component>(&owner);
    // From here the record owns the frame, and Finish has to destroy it.
    record->root = routine.release();
    if (!record->root) {
        record->finished = true;
        return RoutineHandle(record);
    }
    record->root.promise().record = record.get();
    record->leaf = record->root;
    // The first step runs inside Start, so a routine without a wait has already finished when the
    // handle is returned.
    Resume(record);
    return RoutineHandle(record);
}

void RoutineScheduler::Stop(const RoutineHandle& handle) {
    if (handle.record()) Stop(handle.record());
}

void RoutineScheduler::Stop(const std::shared_ptr<RoutineRecord>& record) {
    if (record->finished || record->stopped) return;
    record->stopped = true;
    // A routine that stops itself is still executing in its frame, which must not be destroyed
    // under it. Resume finishes it once it has suspended.
    if (!record->running) Finish(record);
}

void RoutineScheduler::Wait(RoutineRecord& record, WaitKind kind, double wakeTime) {
    // Reached when a routine stopped itself and then ran on to its next wait; parking it would be
    // pointless, as Resume is about to free it.
    if (record.stopped) return;
    Waiting waiting{record.shared_from_this(), Time::frameCount(), wakeTime};
    switch (kind) {
        case WaitKind::NextFrame: m_nextFrame.push_back(std::move(waiting)); break;
        case WaitKind::EndOfFrame: m_endOfFrame.push_back(std::move(waiting)); break;
        case WaitKind::FixedUpdate: m_fixedUpdate.push_back(std::move(waiting)); break;
        case WaitKind::Seconds: m_seconds.push_back(std::move(waiting)); break;
        case WaitKind::SecondsRealtime: m_secondsRealtime.push_back(std::move(waiting)); break;
        case WaitKind::None:
        case WaitKind::OtherRoutine: break;
    }
}

void RoutineScheduler::WaitFor(RoutineRecord& record, RoutineRecord& other) {
    if (record.stopped) return;
    other.waiters.push_back(record.shared_from_this());
}

void RoutineScheduler::Resume(const std::shared_ptr<RoutineRecord>& record) {
    if (record->finished || record->stopped) return;
    // Like its updates, a destroyed component's routines end at once, not at the end of the frame.
    if (record->owner && record->owner->destroyPending()) {
        Stop(record);
        return;
    }
    record->running = true;
    record->leaf.resume();
    record->running = false;
    if (record->finished || record->stopped) Finish(record);
}

// Frees the frames of a routine that ended or was stopped, then wakes the routines waiting for it.
void RoutineScheduler::Finish(const std::shared_ptr<RoutineRecord>& record) {
    if (record->root) {
        // The record lets go of the frame before destroying it, so no second destroy can follow.
        // Nested routines awaited as temporaries live in their caller's frame and go with it.
        Routine::Handle root = std::exchange(record->root, {});
        record->leaf = {};
        root.destroy();
    }
    std::vector<std::shared_ptr<RoutineRecord>> waiters = std::move(record->waiters);
    // Waiting routines continue within this same call, not in the next frame.
    for (auto& waiter : waiters) Resume(waiter);
}

void RoutineScheduler::ResumeList(RoutineScheduler& self, std::vector<Waiting>& list,
                                  bool (*due)(const Waiting&)) {
    if (list.empty()) return;
    // Routines that wait again while this list runs go into a fresh list for a later point.
    std::vector<Waiting> current = std::move(list);
    list.clear();
    std::vector<Waiting> notDue;
    for (Waiting& waiting : current) {
        if (waiting.record->stopped || waiting.record->finished) continue;
        if (due(waiting)) {
            self.Resume(waiting.record);
        } else {
            notDue.push_back(std::move(waiting));
        }
    }
    if (!notDue.empty()) {
        // Those not yet due go ahead of the ones that began waiting during this pass, which keeps
        // the order of waiting. If A and C are not due and B ran and waits again, the list becomes
        // A, C, B.
        notDue.insert(notDue.end(), std::make_move_iterator(list.begin()), std::make_move_iterator(list.end()));
        list = std::move(notDue);
    }
}

void RoutineScheduler::ResumeFixedUpdate() {
    ResumeList(*this, m_fixedUpdate, [](const Waiting&) { return true; });
}

void RoutineScheduler::ResumeAfterUpdate() {
    // A routine that began waiting in frame 7 is skipped while the count is still 7, so it cannot
    // run twice in one frame. The lists run in turn: a routine resumed here that then waits 0
    // seconds is picked up by the next line in the same pass.
    ResumeList(*this, m_nextFrame, [](const Waiting& w) { return w.frame < Time::frameCount(); });
    ResumeList(*this, m_seconds, [](const Waiting& w) { return Time::time() >= w.wakeTime; });
    ResumeList(*this, m_secondsRealtime, [](const Waiting& w) { return Time::realtimeSinceStartup() >= w.wakeTime; });
}

void RoutineScheduler::ResumeEndOfFrame() {
    ResumeList(*this, m_endOfFrame, [](const Waiting&) { return true; });
}

size_t RoutineScheduler::WaitingCount() const {
    // Routines waiting for another routine are in none of these lists and are not counted; stopped
    // ones not yet swept out are.
    return m_nextFrame.size() + m_endOfFrame.size() + m_fixedUpdate.size() + m_seconds.size() +
           m_secondsRealtime.size();
}

}  // namespace Cubrix
