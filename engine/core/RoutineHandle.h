// engine::RoutineHandle: a weak handle to a started routine, to test, stop or await it.
#pragma once

#include <memory>

#include "engine/core/detail/Job.h"

namespace engine {

/// Returned by Component::StartRoutine. Never keeps the routine alive. `co_await handle` inside
/// another routine or task waits until that routine has ended (finished or stopped).
class RoutineHandle {
public:
    RoutineHandle() = default;

    /// Started and neither finished nor stopped.
    bool IsRunning() const {
        auto job = job_.lock();
        return job && !job->finished && !job->stopRequested;
    }
    /// Never assigned a routine, or Reset since.
    bool IsEmpty() const { return !assigned_; }
    void Reset() {
        job_.reset();
        assigned_ = false;
    }
    /// Stops the routine (and the routines started from its steps on the same owner). A routine
    /// that stops itself runs on to its next `co_await` and ends there. No-op once ended.
    void Stop();

    friend bool operator==(const RoutineHandle& a, const RoutineHandle& b) {
        return !a.job_.owner_before(b.job_) && !b.job_.owner_before(a.job_) && a.assigned_ == b.assigned_;
    }

private:
    friend class Component;
    friend struct detail::PromiseBase;
    explicit RoutineHandle(const std::shared_ptr<detail::Job>& job) : job_(job), assigned_(true) {}

    std::weak_ptr<detail::Job> job_;
    bool assigned_ = false;
};

namespace detail {
inline JobAwaiter PromiseBase::await_transform(const RoutineHandle& routine) {
    return {job.get(), routine.job_.lock()};
}
}  // namespace detail

}  // namespace engine
