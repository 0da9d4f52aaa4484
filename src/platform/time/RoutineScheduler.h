#pragma once
// Keeps every started routine and resumes each at the point of the frame its wait names.

#include <memory>
#include <vector>

#include "platform/time/Routine.h"

namespace Cubrix {

class RoutineScheduler {
public:
    RoutineScheduler();
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    static RoutineScheduler& Current();

    // Runs the routine at once up to its first wait.
    RoutineHandle Start(Component& owner, Routine routine);
    void Stop(const RoutineHandle& handle);
    void Stop(const std::shared_ptr<RoutineRecord>& record);

    // Called by the wait objects when a routine suspends.
    void Wait(RoutineRecord& record, WaitKind kind, double wakeTime = 0.0);
    void WaitFor(RoutineRecord& record, RoutineRecord& other);

    // Frame points, called by the runtime in frame order.
    void ResumeFixedUpdate();
    void ResumeAfterUpdate();
    void ResumeEndOfFrame();

    size_t WaitingCount() const;

private:
    struct Waiting {
        std::shared_ptr<RoutineRecord> record;
        int frame;
        double wakeTime;
    };

    void Resume(const std::shared_ptr<RoutineRecord>& record);
    void Finish(const std::shared_ptr<RoutineRecord>& record);
    static void ResumeList(RoutineScheduler& self, std::vector<Waiting>& list, bool (*due)(const Waiting&));

    uint64_t m_nextId = 1;
    std::vector<Waiting> m_nextFrame;
    std::vector<Waiting> m_endOfFrame;
    std::vector<Waiting> m_fixedUpdate;
    std::vector<Waiting> m_seconds;
    std::vector<Waiting> m_secondsRealtime;
};

}  // namespace Cubrix
