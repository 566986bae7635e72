// engine::Mt19937_64: the 64-bit Mersenne Twister with std::mt19937_64's exact output, twisted
// and tempered a block at a time in loops the compiler can vectorise, and drawn inline.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace engine {

/// Gives the same numbers as `std::mt19937_64` for every seed (the standard fixes them); only
/// the state refill is laid out differently (312 words tempered at once). Not thread-safe.
class Mt19937_64 {
public:
    static constexpr std::uint64_t kDefaultSeed = 5489u;

    explicit Mt19937_64(std::uint64_t seed = kDefaultSeed) { Seed(seed); }

    void Seed(std::uint64_t seed);

    std::uint64_t operator()() {
        if (index_ >= kN) Refill();
        return output_[index_++];
    }

private:
    static constexpr std::size_t kN = 312;
    /// Twists the whole state and tempers every word of it into `output_`.
    void Refill();

    std::array<std::uint64_t, kN> state_{};
    std::array<std::uint64_t, kN> output_{};
    std::size_t index_ = kN;
};

}  // namespace engine
