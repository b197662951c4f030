#pragma once
// Runs routines: starts them synchronously to their first suspension and resumes the due ones
// once per frame, in the order they were started.
#include "engine/time/Routine.h"
#include <vector>

namespace mk {

class Clock;

class RoutineScheduler {
  public:
    explicit RoutineScheduler(const Clock& clock) : clock_(clock) {}
    ~RoutineScheduler();

    RoutineHandle start(Routine routine, AnchorPtr owner, const void* ownerKey);
    void stop(RoutineHandle handle);
    void stopAllOf(const void* ownerKey);
    bool isRunning(RoutineHandle handle) const;
    // Resumes every routine whose wait is over; routines started meanwhile wait for the next frame.
    void resumeDue();
    std::size_t runningCount() const;

    const Clock& clock() const { return clock_; }
    // The scheduler whose routines are being created or resumed (one per engine).
    static RoutineScheduler*& current();

  private:
    void runStep(RoutineTask& task);
    void sweep();
    void end(RoutineTask& task);
    const Clock& clock_;
    std::vector<std::unique_ptr<RoutineTask>> tasks_;
    std::uint64_t nextId_ = 1;
    int depth_ = 0;
};

} // namespace mk
