// Internal: the outcome of an engine::Task, shared by the task's frame and every Task handle.
#pragma once

#include <exception>
#include <memory>
#include <optional>

#include "engine/core/TaskCanceled.h"
#include "engine/core/detail/Job.h"

namespace engine::detail {

struct TaskStateBase {
    bool done = false;
    bool cancelled = false;
    /// Set once someone has read the outcome; an unread failure is logged when the state dies.
    bool observed = false;
    std::exception_ptr error;
    std::weak_ptr<Job> job;

    TaskStateBase() = default;
    TaskStateBase(const TaskStateBase&) = delete;
    TaskStateBase& operator=(const TaskStateBase&) = delete;
    virtual ~TaskStateBase();

    void ThrowIfFailed() {
        observed = true;
        if (cancelled) throw TaskCanceled();
        if (error) std::rethrow_exception(error);
    }
};

template <class T>
struct TaskState : TaskStateBase {
    std::optional<T> value;
};

template <>
struct TaskState<void> : TaskStateBase {};

}  // namespace engine::detail
