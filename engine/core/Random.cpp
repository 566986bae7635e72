// The engine's random sources: seeded, scripted and the process-wide facade.
#include "engine/core/Random.h"

#include <cmath>
#include <limits>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/ScriptedRandom.h"
#include "engine/core/SeededRandom.h"

namespace engine {
namespace {

// A float holds every integer up to 2^24 exactly, so the division in Value adds no rounding.
constexpr std::uint64_t kUnitSteps = std::uint64_t{1} << 24;

}  // namespace

// ---- SeededRandom ----------------------------------------------------------------------------

SeededRandom SeededRandom::FromDevice() {
    std::random_device device;
    // The device gives 32 bits a call; one draw fills the high half of the seed and the other the
    // low half.
    std::uint64_t seed = (static_cast<std::uint64_t>(device()) << 32) ^ device();
    return SeededRandom(seed);
}

// The extra step lets the top end occur: a draw of 16777216 gives exactly 1, a draw of 0 gives 0.
float SeededRandom::Value() { return static_cast<float>(Below(kUnitSteps + 1)) / static_cast<float>(kUnitSteps); }

float SeededRandom::Range(float min, float max) {
    float u = Value();
    // The ends are returned as given, since the formula can round past them: from -1e8 to 1 the
    // difference rounds to 1e8, and u = 1 would give 0.
    if (u == 0.0f) return min;
    if (u == 1.0f) return max;
    return min + (max - min) * u;
}

// ---- ScriptedRandom --------------------------------------------------------------------------

ScriptedRandom::ScriptedRandom(std::initializer_list<double> units) {
    for (double u : units) Push(u);
}

void ScriptedRandom::Push(double unit) {
    // Written as a negation so that NaN, for which both comparisons are false, is refused too.
    if (!(unit >= 0.0 && unit <= 1.0)) {
        throw std::invalid_argument("ScriptedRandom: a unit draw must lie in [0, 1], got " + std::to_string(unit));
    }
    entries_.emplace_back(unit);
}

// The bounds are not known until the draw, so Range checks the integer then.
void ScriptedRandom::PushInt(int value) { entries_.emplace_back(value); }

double ScriptedRandom::NextUnit() {
    if (entries_.empty()) throw std::logic_error("ScriptedRandom: more draws than scripted");
    // A draw of the wrong kind throws and leaves the entry in the queue.
    if (!std::holds_alternative<double>(entries_.front())) {
        throw std::logic_error("ScriptedRandom: the next scripted draw is an integer, but a float was drawn");
    }
    double u = std::get<double>(entries_.front());
    entries_.pop_front();
    return u;
}

float ScriptedRandom::Value() { return static_cast<float>(NextUnit()); }

int ScriptedRandom::Range(int minInclusive, int maxExclusive) {
    // An empty range returns before the queue is looked at, so it uses up no scripted entry.
    if (maxExclusive <= minInclusive) return minInclusive;
    if (entries_.empty()) throw std::logic_error("ScriptedRandom: more draws than scripted");
    if (std::holds_alternative<int>(entries_.front())) {
        int value = std::get<int>(entries_.front());
        if (value < minInclusive || value >= maxExclusive) {
            throw std::logic_error("ScriptedRandom: scripted integer " + std::to_string(value) + " is outside [" +
                                   std::to_string(minInclusive) + ", " + std::to_string(maxExclusive) + ")");
        }
        entries_.pop_front();
        return value;
    }
    double u = NextUnit();
    // Widened first, as the span of two ints can exceed the range of int.
    auto span = static_cast<std::int64_t>(maxExclusive) - minInclusive;
    // For [1, 7) the span is 6, so a unit of 0.5 gives step 3 and the result 4.
    auto step = static_cast<std::int64_t>(std::floor(u * static_cast<double>(span)));
    // A unit of 1.0 would land on the excluded end; in the same example step 6 becomes 5 and the
    // result 6.
    if (step >= span) step = span - 1;
    return static_cast<int>(minInclusive + step);
}

float ScriptedRandom::Range(float min, float max) {
    double u = NextUnit();
    if (u == 0.0) return min;
    if (u == 1.0) return max;
    return min + (max - min) * static_cast<float>(u);
}

// ---- Random ----------------------------------------------------------------------------------

namespace {

struct RandomState {
    SeededRandom fallback = SeededRandom::FromDevice();
    // Used as a stack of sources that are not owned; the last one receives the draws.
    std::vector<RandomSource*> overrides;
};

RandomState& State() {
    static RandomState state;
    return state;
}

}  // namespace

RandomSource& Random::Source() {
    RandomState& s = State();
    return s.overrides.empty() ? static_cast<RandomSource&>(s.fallback) : *s.overrides.back();
}

float Random::Value() { return Source().Value(); }

int Random::Range(int minInclusive, int maxExclusive) { return Source().Range(minInclusive, maxExclusive); }

float Random::Range(float min, float max) { return Source().Range(min, max); }

// Reaches the default source only, so under an override the draws do not change until it ends.
void Random::Seed(std::uint64_t seed) { State().fallback.Seed(seed); }

Random::Override::Override(RandomSource& source) : source_(&source) { State().overrides.push_back(source_); }

Random::Override::~Override() {
    auto& overrides = State().overrides;
    // Searched from the back, so an override that ends out of turn removes the latest entry of its
    // own source and leaves the others. After ResetState has emptied the list, nothing is found
    // and nothing happens.
    for (auto it = overrides.end(); it != overrides.begin();) {
        --it;
        if (*it == source_) {
            overrides.erase(it);
            break;
        }
    }
}

void Random::ResetState() {
    RandomState& s = State();
    s.overrides.clear();
    s.fallback = SeededRandom::FromDevice();
}

}  // namespace engine
