// The Mersenne Twister's seeding and block refill.
#include "engine/core/Mt19937_64.h"

namespace engine {

namespace {

constexpr std::size_t kShift = 156;
constexpr std::uint64_t kMatrix = 0xb5026f5aa96619e9ULL;
constexpr std::uint64_t kUpper = ~std::uint64_t{0} << 31;
constexpr std::uint64_t kLower = ~kUpper;

// One twisted word from the pair (high bits of `hi`, low bits of `lo`) and the word `far`.
inline std::uint64_t Twist(std::uint64_t hi, std::uint64_t lo, std::uint64_t far) {
    const std::uint64_t y = (hi & kUpper) | (lo & kLower);
    return far ^ (y >> 1) ^ ((0 - (y & 1)) & kMatrix);
}

// Plain word arithmetic in loops: the AVX2 copy twists and tempers four words a step where the
// processor has it, with the same results.
[[gnu::target_clones("avx2", "default")]] void TwistAndTemper(std::uint64_t* __restrict x,
                                                              std::uint64_t* __restrict output) {
    // The standard's order: each word is replaced using its successor (not yet replaced) and
    // the word 156 ahead, wrapping round to words already replaced. Branch-free, so that the
    // two long runs vectorise.
    constexpr std::size_t kN = 312;
    for (std::size_t k = 0; k < kN - kShift; ++k) x[k] = Twist(x[k], x[k + 1], x[k + kShift]);
    for (std::size_t k = kN - kShift; k < kN - 1; ++k) x[k] = Twist(x[k], x[k + 1], x[k - (kN - kShift)]);
    x[kN - 1] = Twist(x[kN - 1], x[0], x[kShift - 1]);
    for (std::size_t k = 0; k < kN; ++k) {
        std::uint64_t z = x[k];
        z ^= (z >> 29) & 0x5555555555555555ULL;
        z ^= (z << 17) & 0x71d67fffeda60000ULL;
        z ^= (z << 37) & 0xfff7eee000000000ULL;
        z ^= z >> 43;
        output[k] = z;
    }
}

}  // namespace

void Mt19937_64::Seed(std::uint64_t seed) {
    state_[0] = seed;
    for (std::size_t i = 1; i < kN; ++i) {
        state_[i] = 6364136223846793005ULL * (state_[i - 1] ^ (state_[i - 1] >> 62)) + i;
    }
    index_ = kN;
}

void Mt19937_64::Refill() {
    static_assert(kN == 312);
    TwistAndTemper(state_.data(), output_.data());
    index_ = 0;
}

}  // namespace engine
