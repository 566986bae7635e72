// engine::SequenceScript: a timed list of steps (waits and named calls with literal arguments),
// read from JSON; what SequenceRunner plays.
#pragma once

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

/// The clock a wait step counts on.
enum class SequenceClock : std::uint8_t {
    /// Game time ("scaled"): stretched by the world time scale, frozen while it is 0.
    Scaled,
    /// Real time ("real").
    Real,
    /// Real time divided by the skill-time factor ("skill"): ClockType::SkillTime.
    Skill,
};

/// A literal argument: a number with a fraction, a whole number, a text or a truth value.
using SequenceValue = std::variant<double, std::int64_t, std::string, bool>;

struct SequenceStep {
    enum class Kind : std::uint8_t { Wait, Frames, Call };
    Kind kind = Kind::Call;
    double seconds = 0.0;  ///< Wait: how long, on `clock`
    SequenceClock clock = SequenceClock::Scaled;
    int frames = 0;         ///< Frames: how many frames to wait
    std::string operation;  ///< Call: the operation's name
    std::vector<SequenceValue> arguments;
};

/// A sequence file that does not have the expected form; `what()` names the offending step.
class SequenceFormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// File form (UTF-8 JSON), every member required unless marked optional, no other members:
///
///     { "steps": [
///         { "wait": 0.2, "clock": "scaled" },        // seconds >= 0; "scaled", "real" or "skill"
///         { "frames": 2 },                            // whole number of frames, 0 to kMaxFrames
///         { "call": "ProcessAction", "args": [0.5] }  // "args" optional: numbers, texts, booleans
///     ] }
///
/// A whole JSON number is read as a whole-number argument, any other number as a number with a
/// fraction. The form says nothing about which operations exist: SequenceOperations::Check does.
class SequenceScript {
public:
    static constexpr int kMaxFrames = 100000;
    static constexpr std::size_t kMaxSteps = 10000;

    /// Reads a sequence file; throws SequenceFormatError (also for text that is not JSON).
    static SequenceScript FromJson(std::string_view text);

    const std::vector<SequenceStep>& Steps() const { return steps_; }
    /// How many call steps name `operation`.
    int CountCalls(std::string_view operation) const;
    /// Whether some wait step counts on `clock`.
    bool UsesClock(SequenceClock clock) const;

private:
    std::vector<SequenceStep> steps_;
};

/// The file name of a clock ("scaled", "real", "skill").
const char* SequenceClockName(SequenceClock clock);

}  // namespace engine
