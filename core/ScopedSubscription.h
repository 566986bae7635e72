// A change-notification handler that removes itself when it goes out of scope.
#pragma once

#include "core/ChangeEvent.h"

#include <memory>

namespace plumvale {

/// Owns one handler of a `ChangeEvent`. Destroying or resetting it removes the handler; if
/// the event is already gone, nothing happens. Move-only. Screens keep one per observable
/// they draw from.
class ScopedSubscription {
public:
    ScopedSubscription() = default;
    ~ScopedSubscription() { Reset(); }
    ScopedSubscription(ScopedSubscription&& other) noexcept;
    ScopedSubscription& operator=(ScopedSubscription&& other) noexcept;
    ScopedSubscription(const ScopedSubscription&) = delete;
    ScopedSubscription& operator=(const ScopedSubscription&) = delete;

    /// Removes the handler now (if still attached) and forgets the event.
    void Reset();

    /// True while the handler is attached to a live event.
    bool Active() const;

private:
    friend class ChangeEvent;
    ScopedSubscription(std::weak_ptr<ChangeEvent::State> state, ChangeEvent::SubscriptionId id)
        : state_(std::move(state)), id_(id) {}

    std::weak_ptr<ChangeEvent::State> state_;
    ChangeEvent::SubscriptionId id_ = 0;
};

}  // namespace plumvale
