// engine::ScriptedRandom: a random source for tests that returns given draws in order.
#pragma once

#include <cstddef>
#include <deque>
#include <initializer_list>
#include <variant>

#include "engine/core/RandomSource.h"

namespace engine {

/// Each draw consumes the next scripted entry. A unit entry u in [0, 1] gives Value() = u,
/// Range(min, max) = min + (max - min) u (exactly min for 0 and max for 1) and
/// Range(minInclusive, maxExclusive) = minInclusive + floor(u n), capped at maxExclusive - 1.
/// An integer entry (PushInt) is returned as is by the integer Range. Running out of entries,
/// an integer entry read as a float, or an integer outside the asked range throws
/// std::logic_error, so an unexpected draw fails the test. An empty integer range consumes
/// nothing.
class ScriptedRandom final : public RandomSource {
public:
    ScriptedRandom() = default;
    ScriptedRandom(std::initializer_list<double> units);

    /// Throws std::invalid_argument outside [0, 1].
    void Push(double unit);
    void PushInt(int value);
    std::size_t Remaining() const { return entries_.size(); }

    float Value() override;
    int Range(int minInclusive, int maxExclusive) override;
    float Range(float min, float max) override;

private:
    double NextUnit();
    std::deque<std::variant<double, int>> entries_;
};

}  // namespace engine
