// The device's wall clock and time zone, as the game reads local dates and times.
#pragma once

#include <chrono>

namespace engine {

using SysMilliseconds = std::chrono::sys_time<std::chrono::milliseconds>;
using LocalMilliseconds = std::chrono::local_time<std::chrono::milliseconds>;

/// Not the frame clock: this one follows the calendar. Main thread only.
class IDeviceClock {
public:
    virtual ~IDeviceClock() = default;

    /// The current instant.
    virtual SysMilliseconds Now() const = 0;
    /// The device time zone's offset from UTC at `at` (east positive).
    virtual std::chrono::seconds UtcOffset(SysMilliseconds at) const = 0;

    /// `at` as the device's local time.
    LocalMilliseconds ToLocal(SysMilliseconds at) const {
        return LocalMilliseconds((at + UtcOffset(at)).time_since_epoch());
    }
    LocalMilliseconds LocalNow() const { return ToLocal(Now()); }
};

/// The system clock in the process's time zone (TZ, else the system's).
class SystemDeviceClock final : public IDeviceClock {
public:
    SysMilliseconds Now() const override;
    std::chrono::seconds UtcOffset(SysMilliseconds at) const override;
};

/// A clock that stands still until a test moves it, in a fixed-offset time zone.
class FixedDeviceClock final : public IDeviceClock {
public:
    explicit FixedDeviceClock(SysMilliseconds now = {}, std::chrono::seconds utcOffset = {})
        : now_(now), offset_(utcOffset) {}

    SysMilliseconds Now() const override { return now_; }
    std::chrono::seconds UtcOffset(SysMilliseconds) const override { return offset_; }

    void SetNow(SysMilliseconds now) { now_ = now; }
    /// Sets the instant whose local reading is `local`.
    void SetLocalNow(LocalMilliseconds local) { now_ = SysMilliseconds(local.time_since_epoch() - offset_); }
    void Advance(std::chrono::milliseconds by) { now_ += by; }
    void SetUtcOffset(std::chrono::seconds offset) { offset_ = offset; }

private:
    SysMilliseconds now_;
    std::chrono::seconds offset_;
};

}  // namespace engine
