// Internal: the tween runner: registration with the frame loop, the per-frame pass, teardown.
#include "engine/tween/detail/TweenRunner.h"

#include <algorithm>
#include <exception>
#include <string>
#include <utility>

#include "engine/core/EngineSystems.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/tween/detail/Describe.h"

namespace engine::detail {

// Advances every top-level tween once per frame. The constructor hooks AdvanceFrame into the frame
// loop; the pass moves each playing node forward, kills those whose target is gone or that throw,
// and those that finish unless they are to be kept, then compacts the list. Nodes made while
// advancing_ is set wait in added_, so tween callbacks can create tweens without disturbing the
// iteration over live_. Exceptions are turned into text here for the log, and one failing tween
// does not stop the rest.
std::string DescribeError(std::exception_ptr error) {
    try {
        std::rethrow_exception(std::move(error));
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unknown exception";
    }
}

TweenRunner& TweenRunner::Get() { return EngineModules::Get<TweenRunner>(); }

TweenRunner::TweenRunner() {
    // The callback looks the runner up each frame instead of capturing `this`, so it does nothing
    // when there is no runner.
    EngineSystems::Register(SystemPhase::AfterRoutines, "Tweens", [] {
        if (TweenRunner* runner = EngineModules::Find<TweenRunner>()) runner->AdvanceFrame();
    });
}

void TweenRunner::OnEngineTeardown() { DropAll(); }

void TweenRunner::DropAll() {
    // Both lists are emptied before the first kill, so whatever KillNow sets off sees a runner
    // without nodes and cannot disturb this loop.
    auto doomed = std::move(live_);
    auto late = std::move(added_);
    live_.clear();
    added_.clear();
    doomed.insert(doomed.end(), late.begin(), late.end());
    for (auto& node : doomed) node->KillNow(false);
}

void TweenRunner::Add(std::shared_ptr<TweenNode> node) { (advancing_ ? added_ : live_).push_back(std::move(node)); }

void TweenRunner::AdvanceFrame() {
    const std::uint64_t frame = Time::FrameCount();
    // Indexed by the numeric value of node.clock, so the order here has to follow ClockType's
    // enumerators.
    const double deltas[] = {Time::DeltaTime(ClockType::Scaled), Time::DeltaTime(ClockType::Unscaled),
                             Time::DeltaTime(ClockType::SkillTime)};
    // Read once, so a callback that changes globalSpeed takes effect from the next frame and all
    // nodes of a pass share one speed.
    const double speed = globalSpeed;
    advancing_ = true;
    // live_ neither grows nor shrinks during the pass (new nodes wait in added_, dead ones are
    // compacted afterwards), so its entries keep every node alive while it runs.
    for (std::size_t i = 0; i < live_.size(); ++i) {
        TweenNode& node = *live_[i];
        // A node created in frame 10 is skipped in frame 10 even if it is already in live_, and
        // first moves in frame 11.
        if (node.dead || node.nested || node.paused || node.complete || node.createdFrame >= frame) continue;
        if (node.TargetGone()) {
            node.KillNow(false);
            continue;
        }
        TweenNode::Busy busy(node);
        try {
            // With elapsed 0.5, a delta of 0.02, speed 2 and time scale 0.5, the node is moved to
            // 0.52.
            node.Forward(node.elapsed + deltas[static_cast<int>(node.clock)] * speed * node.timeScale, true);
            if (node.complete && !node.keepWhenDone) node.KillNow(true);
        } catch (...) {
            Log::Error("Exception in a tween" + (node.id.empty() ? std::string() : " '" + node.id + "'") +
                       ", which is killed: " + DescribeError(std::current_exception()));
            node.KillNow(false);
        }
    }
    advancing_ = false;
    // Nodes that have become nested leave along with the dead ones, as this list advances
    // top-level nodes only.
    std::erase_if(live_, [](const std::shared_ptr<TweenNode>& node) { return node->dead || node->nested; });
    if (!added_.empty()) {
        live_.insert(live_.end(), std::make_move_iterator(added_.begin()), std::make_move_iterator(added_.end()));
        added_.clear();
    }
}

std::vector<std::shared_ptr<TweenNode>> TweenRunner::Live() const {
    std::vector<std::shared_ptr<TweenNode>> out;
    // live_ comes first because added_ holds the newer nodes; this keeps creation order.
    for (const auto* list : {&live_, &added_}) {
        for (const auto& node : *list) {
            if (!node->dead && !node->nested) out.push_back(node);
        }
    }
    return out;
}

std::size_t TweenRunner::LiveCount() const {
    std::size_t count = 0;
    for (const auto* list : {&live_, &added_}) {
        count += static_cast<std::size_t>(
            std::count_if(list->begin(), list->end(), [](const auto& node) { return !node->dead && !node->nested; }));
    }
    return count;
}

}  // namespace engine::detail
