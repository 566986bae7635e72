// PlayerSubscriptions: a screen's subscriptions to the player's observable values.
#pragma once

#include <utility>
#include <vector>

#include "core/ScopedSubscription.h"

namespace plumvale {

/// Held by a component: the subscriptions end with it. A copy of the component (Instantiate)
/// starts without any, as its own creation subscribes again.
class PlayerSubscriptions {
public:
    PlayerSubscriptions() = default;
    PlayerSubscriptions(const PlayerSubscriptions& /*other*/) {}
    PlayerSubscriptions& operator=(const PlayerSubscriptions& /*other*/) { return *this; }

    void Add(ScopedSubscription subscription) { held_.push_back(std::move(subscription)); }
    void Clear() { held_.clear(); }
    bool Empty() const { return held_.empty(); }

private:
    std::vector<ScopedSubscription> held_;
};

}  // namespace plumvale
