// StatusBit: one status holder's bit in its unit's summary of which holders have entries.
#pragma once

#include <cstdint>

namespace plumvale {

/// A holder keeps its bit set exactly while it has an entry, so that the unit can skip its
/// per-frame checks when no bit is set. A copy watches nothing; an assignment keeps the
/// target's own bit (the holder then marks it for its new entries).
class StatusBit {
public:
    StatusBit() = default;
    StatusBit(const StatusBit&) noexcept {}
    StatusBit& operator=(const StatusBit&) noexcept { return *this; }

    /// Watches bit `bit` of `*summary` (which outlives the holder) and sets it to `active`.
    void Attach(std::uint8_t* summary, std::uint8_t bit, bool active) {
        summary_ = summary;
        bit_ = bit;
        Mark(active);
    }
    void Mark(bool active) const {
        if (summary_ == nullptr) return;
        *summary_ = static_cast<std::uint8_t>(active ? (*summary_ | bit_) : (*summary_ & ~bit_));
    }

private:
    std::uint8_t* summary_ = nullptr;
    std::uint8_t bit_ = 0;
};

}  // namespace plumvale
