// Internal: the scheduler's record of one routine or task, and the promise and awaiter pieces
// shared by engine::Routine and engine::Task. Game code never names anything in here.
#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/AsyncOperation.h"
#include "engine/core/CancellationToken.h"
#include "engine/core/Object.h"
#include "engine/core/Wait.h"
#include "engine/core/detail/Clocks.h"

namespace engine {

class Component;
class Routine;
class RoutineHandle;
template <class T>
class Task;

namespace detail {

class Scheduler;
struct TaskStateBase;
template <class T>
struct TaskAwaiter;

enum class WaitKind : std::uint8_t { None, NextFrame, Time, Until, EndOfFrame, Job, Async };

struct Job : std::enable_shared_from_this<Job> {
    enum class Kind : std::uint8_t { Routine, Task };

    // What every frame's pass reads comes first.
    Kind kind = Kind::Routine;
    WaitKind waitKind = WaitKind::None;
    bool running = false;
    bool finished = false;
    bool stopRequested = false;
    /// Tasks: `token` is checked each frame.
    bool watched = false;
    /// The coroutine frame; null once destroyed.
    std::coroutine_handle<> handle;
    /// Frame of the last step run (a job runs at most one normal step per frame).
    std::uint64_t lastStepFrame = 0;
    std::uint64_t lastEndOfFrameStep = 0;
    Deadline waitDeadline;
    /// Routines: the owning component (valid while ownerLife->alive).
    Component* owner = nullptr;
    std::shared_ptr<Liveness> ownerLife;

    Scheduler* scheduler = nullptr;
    /// Registration order; a routine's children always come after it.
    std::uint64_t sequence = 0;
    /// Tasks: cancelled when this is (set through SetCancellation).
    CancellationToken token;
    /// Routines started from one of this job's steps on the same owner; stopped with it.
    std::weak_ptr<Job> parent;
    std::vector<std::weak_ptr<Job>> children;

    std::function<bool()> waitUntil;
    std::shared_ptr<Job> waitJob;
    std::shared_ptr<AsyncOperation> waitAsync;

    std::exception_ptr error;
    std::shared_ptr<TaskStateBase> taskState;
    /// Released right after the frame is freed (e.g. the lambda a LambdaRoutine runs).
    std::shared_ptr<void> keepAlive;
};

/// Scheduler entry points used by the awaiters (Scheduler.cpp).
void RequireScheduler(const Job& job);
void BeginWait(Job& job, const Wait& wait);
void BeginWaitJob(Job& job, std::shared_ptr<Job> target);
void BeginWaitAsync(Job& job, std::shared_ptr<AsyncOperation> op);
void FinishJob(Job& job) noexcept;
/// Stops a job: a task is cancelled, a routine stopped; its frame is freed now, or at the next
/// safe point when it is the one running.
void StopJob(const std::shared_ptr<Job>& job);
/// Gives a task the token that cancels it (replacing an earlier one).
void SetCancellation(const std::shared_ptr<Job>& job, CancellationToken token);
/// A task record, registered with the current engine when there is one.
std::shared_ptr<Job> NewTaskJob(std::shared_ptr<TaskStateBase> state);

struct WaitAwaiter {
    Job* job;
    Wait wait;

    bool await_ready() {
        RequireScheduler(*job);
        return wait.kind == Wait::Kind::Until && wait.until && wait.until();
    }
    void await_suspend(std::coroutine_handle<>) { BeginWait(*job, wait); }
    void await_resume() const noexcept {}
};

struct JobAwaiter {
    Job* job;
    std::shared_ptr<Job> target;

    bool await_ready() const { return !target || target->finished; }
    void await_suspend(std::coroutine_handle<>) { BeginWaitJob(*job, target); }
    void await_resume() const noexcept {}
};

struct AsyncAwaiter {
    Job* job;
    std::shared_ptr<AsyncOperation> op;

    bool await_ready() const;
    void await_suspend(std::coroutine_handle<>) { BeginWaitAsync(*job, op); }
    void await_resume() const noexcept {}
};

/// Ends a job: records the outcome, wakes nothing directly (waiters poll), frees the frame.
struct FinalAwaiter {
    bool await_ready() const noexcept { return false; }
    template <class Promise>
    void await_suspend(std::coroutine_handle<Promise> frame) noexcept {
        std::shared_ptr<Job> keep = frame.promise().job;
        keep->handle = nullptr;
        FinishJob(*keep);
        frame.destroy();
        keep->keepAlive.reset();
    }
    void await_resume() const noexcept {}
};

/// What `co_await` accepts inside routines and tasks: waits, routines, tasks and async operations.
struct PromiseBase {
    std::shared_ptr<Job> job;

    WaitAwaiter await_transform(Wait wait) { return {job.get(), std::move(wait)}; }
    JobAwaiter await_transform(const RoutineHandle& routine);
    /// Starts `routine` on the same owner as a child (first step at once) and waits for it.
    JobAwaiter await_transform(Routine&& routine);
    AsyncAwaiter await_transform(std::shared_ptr<AsyncOperation> op) { return {job.get(), std::move(op)}; }
    template <class T>
    TaskAwaiter<T> await_transform(const Task<T>& task);

    void unhandled_exception() noexcept { job->error = std::current_exception(); }
};

}  // namespace detail
}  // namespace engine
