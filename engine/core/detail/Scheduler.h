// Internal: the engine's clocks and the scheduler that resumes routines and tasks.
#pragma once

#include <coroutine>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/detail/Job.h"

namespace engine::detail {

/// Summed frame deltas that are not dyadic drift by a few ulps; a timer counts as reached
/// within this many seconds of its target.
inline constexpr double kTimeTolerance = 1e-9;

struct Clock {
    std::uint64_t frameCount = 0;
    double unscaledDelta = 0.0;
    double scaledDelta = 0.0;
    double unscaledTime = 0.0;
    double scaledTime = 0.0;
    float timeScale = 1.0f;
};

class Scheduler {
public:
    explicit Scheduler(const Clock& clock) : clock_(clock) {}
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    const Clock& GetClock() const { return clock_; }

    void Register(const std::shared_ptr<Job>& job);
    /// Creates the record of a routine owned by `owner` and runs its first step.
    std::shared_ptr<Job> StartRoutine(Component& owner, std::coroutine_handle<> frame, PromiseBase& promise,
                                      std::shared_ptr<void> keepAlive);

    void RunRoutinePass();
    void RunEndOfFramePass();

    void Stop(const std::shared_ptr<Job>& job);
    void StopOwnedBy(const Component& owner);
    /// Cancels tasks whose token reads cancelled.
    void CheckCancellations();
    /// Frees frames stopped while they were running.
    void CollectStopped();
    /// Stops every job (engine teardown).
    void StopAll();
    /// Ends a suspended job with an exception raised outside its body (a failing condition).
    void FailSuspended(const std::shared_ptr<Job>& job, std::exception_ptr error);

private:
    bool TryResume(const std::shared_ptr<Job>& job);
    bool Ready(Job& job);
    bool OwnerCanResume(const Job& job) const;
    void Resume(const std::shared_ptr<Job>& job);
    void DestroyFrame(const std::shared_ptr<Job>& job);
    void StopChildren(Job& job);
    /// True while a routine started from one of `job`'s steps (directly or further down) runs:
    /// its frame may still use `job`'s locals.
    bool IsAncestorOfRunning(const Job& job) const;
    void RemoveFinished();

    const Clock& clock_;
    std::vector<std::shared_ptr<Job>> jobs_;
    std::vector<std::shared_ptr<Job>> running_;
    bool hasDeferredStops_ = false;
};

void ClearWait(Job& job);

}  // namespace engine::detail
