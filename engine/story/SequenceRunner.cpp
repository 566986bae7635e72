// Playing sequences step by step.
#include "engine/story/SequenceRunner.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "engine/core/ClockType.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Wait.h"

namespace engine {
namespace {

/// Seconds by which a clock may fall short of a due time and still count as there (non-dyadic
/// frame steps such as 1/30 s).
constexpr double kDueTolerance = 1e-9;

ClockType ClockOf(SequenceClock clock) {
    switch (clock) {
        case SequenceClock::Scaled:
            return ClockType::Scaled;
        case SequenceClock::Real:
            return ClockType::Unscaled;
        case SequenceClock::Skill:
            return ClockType::SkillTime;
    }
    return ClockType::Scaled;
}

}  // namespace

std::string SequenceRunner::Load(std::shared_ptr<const SequenceScript> script, SequenceOperations operations) {
    std::string fault;
    auto calls = operations.Resolve(script, fault);
    if (!calls) return fault;
    const auto& steps = script->Steps();
    for (std::size_t i = 0; i < steps.size(); ++i) {
        if (steps[i].kind == SequenceStep::Kind::Call && !operations.IsBound((*calls)[i])) {
            return "operation \"" + steps[i].operation + "\" is not bound";
        }
    }
    loaded_ = std::make_shared<const Loaded>(Loaded{std::move(script), std::move(operations), std::move(calls)});
    return {};
}

bool SequenceRunner::Play() {
    if (!loaded_) {
        Log::Warning("SequenceRunner: \"Play\" on " + Name() + " without a sequence");
        return false;
    }
    if (!GetGameObject().ActiveInHierarchy()) {
        Log::Warning("SequenceRunner: \"Play\" on the inactive " + Name());
        return false;
    }
    std::erase_if(runs_, [](const RoutineHandle& run) { return !run.IsRunning(); });
    RoutineHandle run = StartRoutine(Run(loaded_));
    if (run.IsRunning()) runs_.push_back(std::move(run));
    return true;
}

void SequenceRunner::Stop() {
    for (RoutineHandle& run : runs_) StopRoutine(run);
    runs_.clear();
}

bool SequenceRunner::IsRunning() const {
    return std::any_of(runs_.begin(), runs_.end(), [](const RoutineHandle& run) { return run.IsRunning(); });
}

void SequenceRunner::Awake() {
    RegisterMessage(kPlayEvent, [this] { Play(); });
}

Routine SequenceRunner::Run(std::shared_ptr<const Loaded> loaded) {
    // Consecutive waits on one clock count from where the previous one was due, not from the
    // frame it ended in, so frame rounding does not add up over a sequence.
    std::optional<ClockType> timeline;
    double due = 0.0;
    const auto& steps = loaded->script->Steps();
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const SequenceStep& step = steps[i];
        if (step.kind == SequenceStep::Kind::Call) {
            loaded->operations.Call((*loaded->calls)[i], step);
        } else if (step.kind == SequenceStep::Kind::Frames) {
            timeline.reset();
            for (int f = 0; f < step.frames; ++f) co_await WaitForNextFrame();
        } else {
            const ClockType clock = ClockOf(step.clock);
            if (timeline != clock) due = Time::Now(clock);
            timeline = clock;
            due += step.seconds;
            co_await WaitUntil([clock, due] { return Time::Now(clock) + kDueTolerance >= due; });
        }
    }
}

}  // namespace engine
