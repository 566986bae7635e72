// The advertisement centre's claims of the day and the last advertisement draw.
#pragma once

#include <cstdint>

#include "gamedata/definitions/ProtocolDeclarations.h"

namespace plumvale {

class AdCenterData {
public:
    AdCenterData() = default;

    /// Overwrites every field from the section's record.
    void Set(const pt::PtAdMeta& meta);

    /// Advertisement-centre rewards claimed on the day of `timestamp` (0 to 7).
    std::int64_t viewcount = 0;
    /// Last reward claimed, Unix time in milliseconds.
    std::int64_t timestamp = 0;
    /// Last advertisement-funded draw, Unix time in milliseconds.
    std::int64_t gachatimestamp = 0;
};

}  // namespace plumvale
