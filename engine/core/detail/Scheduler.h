// Internal: the scheduler that resumes routines and tasks.
#pragma once

#include <coroutine>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/detail/Clocks.h"
#include "engine/core/detail/Job.h"
#include "engine/core/detail/OwnerIndex.h"

namespace engine::detail {

class Scheduler {
public:
    explicit Scheduler(const Clocks& clock) : clock_(clock) {}
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    const Clocks& GetClock() const { return clock_; }

    void Register(const std::shared_ptr<Job>& job);
    /// Makes the scheduler check `job`'s cancellation token from now on.
    void Watch(const std::shared_ptr<Job>& job);
    /// Creates the record of a routine owned by `owner` and runs its first step.
    std::shared_ptr<Job> StartRoutine(Component& owner, std::coroutine_handle<> frame, PromiseBase& promise,
                                      std::shared_ptr<void> keepAlive);

    void RunRoutinePass();
    void RunEndOfFramePass();

    void Stop(const std::shared_ptr<Job>& job);
    /// Stops the routines `owner` owns; costs what that owner has.
    void StopOwnedBy(const Component& owner);
    /// Cancels tasks whose token reads cancelled (only tasks that have a token are looked at).
    void CheckCancellations();
    /// Frees frames stopped while they were running.
    void CollectStopped();
    /// Stops every job (engine teardown).
    void StopAll();
    /// Ends a suspended job with an exception raised outside its body (a failing condition).
    void FailSuspended(const std::shared_ptr<Job>& job, std::exception_ptr error);

private:
    bool TryResume(Job& job);
    bool Ready(Job& job);
    bool OwnerCanResume(const Job& job) const;
    void Resume(Job& job);
    void DestroyFrame(const std::shared_ptr<Job>& job);
    void StopChildren(Job& job);
    /// True while a routine started from one of `job`'s steps (directly or further down) runs:
    /// its frame may still use `job`'s locals.
    bool IsAncestorOfRunning(const Job& job) const;
    void RemoveFinished();

    const Clocks& clock_;
    /// Every live job in registration order.
    std::vector<std::shared_ptr<Job>> jobs_;
    /// Routines by owner.
    OwnerIndex<Job> byOwner_;
    /// Tasks that have a cancellation token.
    std::vector<std::shared_ptr<Job>> watched_;
    /// Jobs stopped while they (or a routine started from their steps) were running.
    std::vector<std::shared_ptr<Job>> deferred_;
    /// The jobs whose steps run now, innermost last; jobs_ holds them.
    std::vector<Job*> running_;
    /// The copy of jobs_ a pass walks (jobs_ only drops jobs after a pass, so it holds them), and
    /// the owners of jobs that finished: kept between frames.
    std::vector<Job*> pass_;
    std::vector<const Liveness*> finishedOwners_;
    std::uint64_t nextSequence_ = 1;
};

void ClearWait(Job& job);

}  // namespace engine::detail
