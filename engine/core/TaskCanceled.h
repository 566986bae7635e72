// engine::TaskCanceled: thrown into whoever awaits (or reads) a task that was cancelled.
#pragma once

#include <exception>

namespace engine {

/// A routine or task that ends because of this exception ends quietly: a cancelled task
/// cancels its awaiters in turn, and nothing is logged.
class TaskCanceled : public std::exception {
public:
    const char* what() const noexcept override { return "task canceled"; }
};

}  // namespace engine
