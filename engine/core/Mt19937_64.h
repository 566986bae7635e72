// engine::Mt19937_64: the 64-bit Mersenne Twister with std::mt19937_64's exact output, refilled
// in blocks the compiler can vectorise and drawn inline.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace engine {

/// Gives the same numbers as `std::mt19937_64` for every seed (the standard fixes them); only
/// the state refill is laid out differently. Not thread-safe.
class Mt19937_64 {
public:
    static constexpr std::uint64_t kDefaultSeed = 5489u;

    explicit Mt19937_64(std::uint64_t seed = kDefaultSeed) { Seed(seed); }

    void Seed(std::uint64_t seed);

    std::uint64_t operator()() {
        if (index_ >= kN) Refill();
        std::uint64_t z = state_[index_++];
        z ^= (z >> 29) & 0x5555555555555555ULL;
        z ^= (z << 17) & 0x71d67fffeda60000ULL;
        z ^= (z << 37) & 0xfff7eee000000000ULL;
        z ^= z >> 43;
        return z;
    }

private:
    static constexpr std::size_t kN = 312;
    void Refill();

    std::array<std::uint64_t, kN> state_{};
    std::size_t index_ = kN;
};

}  // namespace engine
