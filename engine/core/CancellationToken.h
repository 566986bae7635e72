// engine::CancellationToken: the read side of cooperative task cancellation, also tied to the
// lifetime of an engine object.
#pragma once

#include <memory>

#include "engine/core/Object.h"

namespace engine {

namespace detail {
struct CancelState {
    bool cancelled = false;
};
}  // namespace detail

/// Read side: a token is cancelled when its source was cancelled or when the object it is tied
/// to has been destroyed. A default token is never cancelled. Cheap to copy.
class CancellationToken {
public:
    CancellationToken() = default;

    /// Cancelled once `owner` has been destroyed by the engine (end of the frame of Destroy).
    static CancellationToken ForOwner(const Object& owner) {
        CancellationToken token;
        token.owner_ = owner.LivenessToken();
        return token;
    }

    bool IsCancellationRequested() const { return (state_ && state_->cancelled) || (owner_ && !owner_->alive); }
    /// True when the token can ever be cancelled.
    bool CanBeCancelled() const { return state_ != nullptr || owner_ != nullptr; }

private:
    friend class CancellationTokenSource;
    std::shared_ptr<detail::CancelState> state_;
    std::shared_ptr<detail::Liveness> owner_;
};

}  // namespace engine
