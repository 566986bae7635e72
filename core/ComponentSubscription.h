// A change subscription kept by a component that templates copy.
#pragma once

#include <utility>

#include "core/ScopedSubscription.h"

namespace plumvale {

/// A `ScopedSubscription` that a copy does not carry: a component copied from a template starts
/// unsubscribed and subscribes itself. Assigning a new subscription drops the old one; going out
/// of scope removes it. Main thread only.
class ComponentSubscription {
public:
    ComponentSubscription() = default;
    ComponentSubscription(const ComponentSubscription&) {}
    ComponentSubscription& operator=(const ComponentSubscription&) {
        subscription_.Reset();
        return *this;
    }
    ComponentSubscription& operator=(ScopedSubscription&& subscription) {
        subscription_ = std::move(subscription);
        return *this;
    }

    void Reset() { subscription_.Reset(); }
    bool Active() const { return subscription_.Active(); }

private:
    ScopedSubscription subscription_;
};

}  // namespace plumvale
