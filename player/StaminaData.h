// Today's paid stamina recharges, as the daily-check section last reported them.
#pragma once

#include <cstdint>

#include "gamedata/definitions/ProtocolDeclarations.h"

namespace plumvale {

class StaminaData {
public:
    StaminaData() = default;

    /// Overwrites every field from the section's record.
    void Set(const pt::PtSpMeta& meta);

    /// Kept as it came; the client does not read it.
    std::int64_t timestamp = 0;
    /// Paid stamina recharges made today.
    std::int64_t rechargecount = 0;
};

}  // namespace plumvale
