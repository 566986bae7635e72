// SynergyCondition: the base of the records a class synergy hands to its presentation.
#pragma once

#include <cstdint>

namespace plumvale {

/// Visuals tell the job records apart with dynamic_cast. Main thread only.
class SynergyCondition {
public:
    virtual ~SynergyCondition() = default;

    /// Set only by the knight's HP record.
    std::int32_t Step = 0;
};

}  // namespace plumvale
