// The attendance calendar in force and the last day claimed.
#include "player/AttendanceData.h"

#include "protocol/Messages.h"

namespace plumvale {

void AttendanceData::Set(const pt::PtAttendanceMeta& meta) {
    id = meta.id();
    step = meta.step();
    timestamp = meta.timestamp();
}

}  // namespace plumvale
