// The system device clock.
#include "engine/services/IDeviceClock.h"

#include <ctime>

namespace engine {

// Reads the system clock, and gets zone offsets from the C library.
SysMilliseconds SystemDeviceClock::Now() const {
    return std::chrono::time_point_cast<std::chrono::milliseconds>(std::chrono::system_clock::now());
}

std::chrono::seconds SystemDeviceClock::UtcOffset(SysMilliseconds at) const {
    // floor rounds down before 1970 too: -1 ms becomes -1 s, not 0.
    const std::time_t seconds = std::chrono::system_clock::to_time_t(std::chrono::floor<std::chrono::seconds>(at));
    std::tm local{};
    localtime_r(&seconds, &local);
    return std::chrono::seconds(local.tm_gmtoff);
}

}  // namespace engine
