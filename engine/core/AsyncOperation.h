// engine::AsyncOperation: a long-running operation (HTTP exchange, asset or scene load) that
// routines and tasks can `co_await` and that callers can poll or subscribe to.
#pragma once

#include <functional>
#include <memory>
#include <vector>

namespace engine {

/// Shared by its producer and its waiters through std::shared_ptr. Everything happens on the
/// main thread. Producers derive from it and call SetProgress and Complete.
class AsyncOperation : public std::enable_shared_from_this<AsyncOperation> {
public:
    using Callback = std::function<void(AsyncOperation&)>;

    virtual ~AsyncOperation() = default;
    AsyncOperation(const AsyncOperation&) = delete;
    AsyncOperation& operator=(const AsyncOperation&) = delete;

    /// True once Complete has run; stays true.
    bool IsDone() const { return done_; }
    /// 0 to 1; exactly 1 once done.
    float Progress() const { return progress_; }

    /// Runs `callback` once when the operation completes, synchronously inside Complete, in the
    /// order added; runs it at once when the operation is already done.
    void AddCompletedCallback(Callback callback);

protected:
    AsyncOperation() = default;

    /// Clamped to [0, 1]; ignored once done.
    void SetProgress(float progress);
    /// Marks done, sets progress to 1 and runs the callbacks. Later calls do nothing.
    void Complete();

private:
    bool done_ = false;
    float progress_ = 0.0f;
    std::vector<Callback> callbacks_;
};

}  // namespace engine
