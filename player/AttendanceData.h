// The attendance calendar in force and the last day claimed.
#pragma once

#include <cstdint>

#include "gamedata/definitions/ProtocolDeclarations.h"

namespace plumvale {

class AttendanceData {
public:
    AttendanceData() = default;

    /// Overwrites every field from the section's record.
    void Set(const pt::PtAttendanceMeta& meta);

    /// The attendance table row in force.
    std::int32_t id = 0;
    /// Zero-based index of the last day claimed.
    std::int32_t step = 0;
    /// Last check-in, Unix time in milliseconds (00:00 local of that day once the client
    /// recorded a check-in itself).
    std::int64_t timestamp = 0;
};

}  // namespace plumvale
