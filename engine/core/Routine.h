// engine::Routine: the return type of frame routines, C++20 coroutines owned by a component.
#pragma once

#include <coroutine>
#include <memory>
#include <utility>

#include "engine/core/RoutineHandle.h"
#include "engine/core/Wait.h"
#include "engine/core/detail/Job.h"

namespace engine {

/// Write a routine as a coroutine returning Routine and start it with
/// Component::StartRoutine, which runs its first step at once:
///
///     engine::Routine Fader::FadeOut() {
///         co_await engine::WaitForSeconds(0.5f);          // scaled seconds
///         co_await engine::WaitForSecondsRealtime(2.0f);  // unscaled seconds
///         co_await engine::WaitForNextFrame();
///         co_await engine::WaitUntil([this] { return ready_; });
///         co_await StartRoutine(Child());                 // waits for the child to end
///         co_await Child();                               // the same, shorter
///         co_await someTask;                              // engine::Task<T>; gives its result
///         co_await someAsyncOperation;                    // std::shared_ptr<AsyncOperation>
///     }
///
/// A Routine that is never started is destroyed without running. Member routines capture
/// `this`; the owner outlives every step (a routine never resumes after its owner is gone).
///
/// Lambdas: a coroutine lambda keeps its captures in the lambda object, not in the frame, so a
/// capturing lambda called as a temporary dangles after its first step. Wrap it instead:
/// `StartRoutine(engine::LambdaRoutine([this, n] () -> engine::Routine { ... }))` keeps the
/// lambda in the routine's own frame. Parameters of any coroutine are copied into its frame;
/// reference parameters are not, so they must outlive the routine.
class Routine {
public:
    struct promise_type : detail::PromiseBase {
        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        detail::FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
    };

    Routine(Routine&& other) noexcept
        : handle_(std::exchange(other.handle_, nullptr)), keepAlive_(std::move(other.keepAlive_)) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(other.handle_, nullptr);
            keepAlive_ = std::move(other.keepAlive_);
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (handle_) handle_.destroy();
    }

    /// False after it has been started (the engine then owns the frame).
    bool IsValid() const { return static_cast<bool>(handle_); }

    /// Keeps `resource` alive until the routine's frame has been freed (run or not).
    Routine& KeepAlive(std::shared_ptr<void> resource) {
        keepAlive_ = std::move(resource);
        return *this;
    }

private:
    friend class Component;
    friend struct detail::PromiseBase;
    explicit Routine(std::coroutine_handle<promise_type> handle) : handle_(handle) {}
    std::coroutine_handle<promise_type> Release() { return std::exchange(handle_, nullptr); }

    std::coroutine_handle<promise_type> handle_;
    std::shared_ptr<void> keepAlive_;
};

/// The routine `lambda(args...)` returns, with the lambda kept alive until that routine's
/// frame is gone: safe for capturing lambdas. Not started yet.
template <class F, class... Args>
Routine LambdaRoutine(F lambda, Args&&... args) {
    auto holder = std::make_shared<F>(std::move(lambda));
    Routine routine = (*holder)(std::forward<Args>(args)...);
    routine.KeepAlive(std::move(holder));
    return routine;
}

}  // namespace engine
