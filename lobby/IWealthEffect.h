// IWealthEffect: one wallet amount of the lobby's top bar as the profile view shows it (the
// animated counter implements it; WealthCounter shows the amount at once).
#pragma once

#include <cstdint>

namespace plumvale {

/// A component. Main thread only.
class IWealthEffect {
public:
    virtual ~IWealthEffect() = default;
    /// Shows `value`; `effect` is true for every caller.
    virtual void Set(std::int64_t value, bool effect) = 0;
};

}  // namespace plumvale
