// engine::CancellationTokenSource: the write side of cooperative task cancellation.
#pragma once

#include <memory>

#include "engine/core/CancellationToken.h"

namespace engine {

/// Write side. Cancel is permanent; tokens made before and after see it.
class CancellationTokenSource {
public:
    CancellationTokenSource() : state_(std::make_shared<detail::CancelState>()) {}

    void Cancel() { state_->cancelled = true; }
    bool IsCancellationRequested() const { return state_->cancelled; }
    CancellationToken Token() const {
        CancellationToken token;
        token.state_ = state_;
        return token;
    }

private:
    std::shared_ptr<detail::CancelState> state_;
};

}  // namespace engine
