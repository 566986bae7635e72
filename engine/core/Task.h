// engine::Task<T>: awaitable tasks that run on the main thread, started at once when called.
#pragma once

#include <concepts>
#include <coroutine>
#include <memory>
#include <stdexcept>
#include <type_traits>
#include <utility>

#include "engine/core/CancellationToken.h"
#include "engine/core/Routine.h"
#include "engine/core/TaskCanceled.h"
#include "engine/core/Wait.h"
#include "engine/core/detail/Job.h"
#include "engine/core/detail/TaskState.h"

namespace engine {

template <class T>
class Task;

namespace detail {

template <class T>
struct TaskPromise;

template <class T>
struct TaskPromiseBase : PromiseBase {
    std::shared_ptr<TaskState<T>> state = std::make_shared<TaskState<T>>();

    TaskPromiseBase() {
        job = NewTaskJob(state);
        state->job = job;
    }
    Task<T> get_return_object();
    std::suspend_never initial_suspend() noexcept { return {}; }
    FinalAwaiter final_suspend() noexcept { return {}; }
};

template <class T>
struct TaskPromise : TaskPromiseBase<T> {
    template <class U = T>
    requires std::constructible_from<T, U&&>
    void return_value(U&& value) { this->state->value.emplace(std::forward<U>(value)); }
};

template <>
struct TaskPromise<void> : TaskPromiseBase<void> {
    void return_void() noexcept {}
};

template <class T>
struct TaskAwaiter {
    Job* job;
    std::shared_ptr<TaskState<T>> state;

    bool await_ready() const {
        if (!state) throw std::invalid_argument("co_await on an empty engine::Task");
        return state->done;
    }
    void await_suspend(std::coroutine_handle<>) { BeginWaitJob(*job, state->job.lock()); }
    T await_resume() {
        if (!state->done) throw std::logic_error("engine::Task resumed before it finished");
        state->ThrowIfFailed();
        if constexpr (!std::is_void_v<T>) {
            if constexpr (std::is_copy_constructible_v<T>) {
                return *state->value;
            } else {
                return std::move(*state->value);
            }
        }
    }
};

template <class T>
TaskAwaiter<T> PromiseBase::await_transform(const Task<T>& task) {
    return {job.get(), task.state_};
}

}  // namespace detail

/// A coroutine returning Task<T> starts running when called and runs until its first `co_await`
/// that has to wait; the engine resumes it in the routine pass of a later frame, on the main
/// thread. It may await the same things as a routine (waits, routines, tasks, async operations).
///
///     engine::Task<int> CountDown(int n) {
///         co_await engine::WaitForSecondsRealtime(1.0f);
///         co_return n - 1;
///     }
///     int left = co_await CountDown(3);   // from a routine or another task
///
/// Handles are cheap shared copies; dropping every handle does not stop the task
/// (fire-and-forget). An exception escaping the body is rethrown to every awaiter and by
/// Result(); one nobody ever reads is logged as an error when the last handle goes.
/// Cancellation (Cancel, WithCancellation, BindTo) frees the frame at once, or at the next safe
/// point when requested from inside the task itself, and makes awaiters throw TaskCanceled.
/// Capturing lambdas: start them through LambdaTask (see Routine.h for why).
/// The engine must exist when a task first waits; at engine teardown every pending task is
/// cancelled.
template <class T = void>
class Task {
public:
    using promise_type = detail::TaskPromise<T>;
    using ValueType = T;

    /// An empty handle; awaiting it throws std::invalid_argument.
    Task() = default;

    bool IsValid() const { return state_ != nullptr; }
    /// Finished in any way: completed, failed or cancelled.
    bool IsDone() const { return state_ && state_->done; }
    bool IsCompletedSuccessfully() const { return IsDone() && !state_->cancelled && !state_->error; }
    bool IsFaulted() const { return IsDone() && state_->error != nullptr; }
    bool IsCanceled() const { return IsDone() && state_->cancelled; }

    /// The result. Throws std::logic_error when not done, TaskCanceled when cancelled, and the
    /// task's own exception when it failed.
    decltype(auto) Result() const {
        if (!IsDone()) throw std::logic_error("engine::Task::Result before the task finished");
        state_->ThrowIfFailed();
        if constexpr (!std::is_void_v<T>) {
            return static_cast<const T&>(*state_->value);
        }
    }

    /// Cancels the task in the first routine pass (or end-of-frame check) in which `token` reads
    /// cancelled, and at once when it already does. Replaces an earlier token.
    Task& WithCancellation(CancellationToken token) {
        if (!state_ || state_->done) return *this;
        if (token.IsCancellationRequested()) {
            Cancel();
            return *this;
        }
        if (auto job = state_->job.lock()) detail::SetCancellation(job, std::move(token));
        return *this;
    }
    /// Cancels the task when `owner` is destroyed (checked right after the end-of-frame destroys).
    Task& BindTo(const Object& owner) { return WithCancellation(CancellationToken::ForOwner(owner)); }

    /// Cancels now; no-op once done.
    void Cancel() {
        if (!state_ || state_->done) return;
        if (auto job = state_->job.lock()) detail::StopJob(job);
    }

    /// Keeps `resource` alive until the task's frame has been freed; dropped at once when the
    /// task is already done.
    Task& KeepAlive(std::shared_ptr<void> resource) {
        if (!state_ || state_->done) return *this;
        if (auto job = state_->job.lock()) job->keepAlive = std::move(resource);
        return *this;
    }

    /// Marks a deliberate fire-and-forget call; the task runs on regardless.
    void Forget() const noexcept {}

private:
    template <class U>
    friend struct detail::TaskPromiseBase;
    friend struct detail::PromiseBase;
    explicit Task(std::shared_ptr<detail::TaskState<T>> state) : state_(std::move(state)) {}

    std::shared_ptr<detail::TaskState<T>> state_;
};

/// Calls `lambda(args...)` (the task starts) and keeps the lambda alive until the task's frame
/// is gone: safe for capturing lambdas (see Routine.h).
template <class F, class... Args>
auto LambdaTask(F lambda, Args&&... args) {
    auto holder = std::make_shared<F>(std::move(lambda));
    auto task = (*holder)(std::forward<Args>(args)...);
    task.KeepAlive(std::move(holder));
    return task;
}

namespace detail {
template <class T>
Task<T> TaskPromiseBase<T>::get_return_object() {
    job->handle = std::coroutine_handle<TaskPromise<T>>::from_promise(static_cast<TaskPromise<T>&>(*this));
    return Task<T>(state);
}
}  // namespace detail

}  // namespace engine
