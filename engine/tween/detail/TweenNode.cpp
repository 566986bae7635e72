// Internal: the timing of one tween or sequence: delays, cycles with carried-over time, the
// sequence playhead, completion, rewinds and kills.
#include "engine/tween/detail/TweenNode.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>
#include <string>

#include "engine/core/Log.h"
#include "engine/tween/detail/Describe.h"

namespace engine::detail {
namespace {

// Frame deltas are sums of floats: a boundary missed by less than this counts as reached, so a
// 0.3 s tween stepped by 1/60 s ends in frame 18 whichever way the rounding fell.
constexpr double kTimeEpsilon = 1e-9;

}  // namespace

// Infinity makes the end tests in Forward, Seek and CompleteNow false for endless loops. Otherwise
// the delay counts once, not per cycle: delay 0.5, cycle 2 and 3 loops give 6.5.
double TweenNode::Total() const {
    if (loops < 0) return std::numeric_limits<double>::infinity();
    return delay + CycleLength() * loops;
}

// A boundary between cycles belongs to the later cycle, but the very end stays in the last one.
// With delay 1, length 2 and 3 loops, time 3 gives cycle 1 at 0 s, while time 7 gives cycle 2 at 2
// s, not a fourth cycle.
void TweenNode::Locate(double at, int& cycleOut, double& inCycleOut) const {
    const double length = CycleLength();
    const double local = std::max(0.0, at - delay);
    if (length <= 0.0) {
        // Without a length there is nothing to divide by. Finite loops go straight to the last
        // cycle, so Forward still walks the earlier ones; endless loops stay in cycle 0, or that
        // walk would have no end.
        cycleOut = loops < 0 ? 0 : loops - 1;
        inCycleOut = 0.0;
        return;
    }
    const double whole = std::floor(local / length);
    if (loops > 0 && whole >= loops - 1) {
        cycleOut = loops - 1;
        inCycleOut = std::min(local - (loops - 1) * length, length);
        return;
    }
    // Endless loops can outgrow an int. The cap keeps the cast defined, and ApplyAt clamps the
    // time left over.
    const double capped = std::min(whole, static_cast<double>(std::numeric_limits<int>::max() - 1));
    cycleOut = static_cast<int>(capped);
    inCycleOut = local - capped * length;
}

double TweenNode::Eased(double progress) const {
    return curve ? static_cast<double>(curve->Evaluate(static_cast<float>(progress))) : EaseValue(ease, progress);
}

void TweenNode::ApplyAt(int c, double inCycle, bool callbacks) {
    const double length = CycleLength();
    const double fraction = length > 0.0 ? std::clamp(inCycle / length, 0.0, 1.0) : 1.0;
    // Odd cycles run mirrored: 0.5 s into cycle 1 of a 2 s tween is fraction 0.25, so position
    // 0.75. The ease is applied after mirroring, so the way back retraces the same curve.
    const bool backward = loopMode == LoopMode::BackAndForth && c % 2 == 1;
    const double position = backward ? 1.0 - fraction : fraction;
    if (kind == Kind::Value) {
        if (track) track->Apply(Eased(position));
    } else {
        MoveTimeline(position >= 1.0 ? timelineLength : position * timelineLength, callbacks);
    }
}

void TweenNode::Forward(double to, bool callbacks) {
    if (dead || complete) return;
    const double total = Total();
    const bool reachesEnd = std::isfinite(total) && to >= total - kTimeEpsilon;
    if (reachesEnd) to = total;
    if (to < elapsed) return;
    elapsed = to;
    // During the delay only the time moves on; the start value is not read yet, so changes made to
    // it meanwhile still count.
    if (!reachesEnd && elapsed + kTimeEpsilon < delay) return;
    // Two flags, because a rewind clears startFired but not captured: a replay announces its start
    // again yet keeps the first start value.
    if (!captured) {
        captured = true;
        if (track) track->Capture();
    }
    if (!startFired) {
        startFired = true;
        if (callbacks) {
            Call(onStarted);
            if (dead) return;
        }
    }
    int targetCycle = 0;
    double inCycle = 0.0;
    Locate(elapsed, targetCycle, inCycle);
    // Every skipped cycle is shown at its end before the next begins, so one large step still
    // loops once per boundary. Three loops give two onLooped calls, then onCompleted. Any callback
    // may kill the node, hence the checks of dead after each.
    while (cycle < targetCycle) {
        ApplyAt(cycle, CycleLength(), callbacks);
        if (dead) return;
        if (callbacks) {
            Call(onLooped);
            if (dead) return;
        }
        ++cycle;
        // Only Restart jumps back to the timeline's start. BackAndForth leaves the playhead at the
        // end, and the next cycle moves it backwards from there.
        if (kind == Kind::Sequence && loopMode == LoopMode::Restart) ResetTimeline();
    }
    ApplyAt(cycle, inCycle, callbacks);
    if (dead) return;
    if (callbacks) {
        Call(onUpdated);
        if (dead) return;
    }
    if (reachesEnd) {
        // Set before the callback, so that a rewind made inside onCompleted is not overwritten
        // afterwards.
        complete = true;
        if (callbacks) Call(onCompleted);
    }
}

void TweenNode::Seek(double to) {
    if (dead) return;
    const double total = Total();
    to = std::clamp(to, 0.0, total);
    elapsed = to;
    complete = std::isfinite(total) && to >= total;
    if (to <= delay) startFired = false;
    // Before the start value has been read there is nothing to write back, so only the time and
    // flags change.
    if (!captured) return;
    int c = 0;
    double inCycle = 0.0;
    if (to > delay) Locate(to, c, inCycle);
    cycle = c;
    ApplyAt(c, inCycle, false);
}

// A finite tween goes through Forward, so the remaining loops and sequence items are all played.
// For endless loops, Forward to at least the delay makes sure the start value is read before the
// cycle's end is shown.
void TweenNode::CompleteNow(bool callbacks) {
    if (dead || complete) return;
    const double total = Total();
    if (std::isfinite(total)) {
        Forward(total, callbacks);
        return;
    }
    // Endless loops have no last cycle: the current one is played to its end.
    Forward(std::max(elapsed, delay), callbacks);
    if (dead) return;
    ApplyAt(cycle, CycleLength(), callbacks);
    if (dead) return;
    if (callbacks) {
        Call(onUpdated);
        if (dead) return;
    }
    complete = true;
    if (callbacks) Call(onCompleted);
}

void TweenNode::RewindNow() {
    if (dead) return;
    paused = true;
    Seek(0.0);
    elapsed = 0.0;
    cycle = 0;
    // Seek marks a tween whose total is 0 as complete even at time 0, so the flag has to be
    // cleared after it.
    complete = false;
    startFired = false;
    if (kind == Kind::Sequence) ResetTimeline();
}

std::shared_ptr<TweenNode> TweenNode::PlayableItem(std::size_t index) {
    std::shared_ptr<TweenNode> child = items[index].node;
    if (child->dead) return nullptr;
    if (child->TargetGone()) {
        child->KillNow(false);
        return nullptr;
    }
    return child;
}

void TweenNode::MoveTimeline(double position, bool callbacks) {
    // An unchanged position counts as forward, so items starting at 0 run on the first step, when
    // the playhead is already at 0.
    if (position >= playhead_) {
        playhead_ = position;
        // Items are sorted by start; a callback may append to this sequence, so index afresh.
        for (std::size_t i = 0; i < items.size(); ++i) {
            if (dead) return;
            if (items[i].start > position + kTimeEpsilon) break;
            if (!items[i].node) {
                if (items[i].called) continue;
                items[i].called = true;
                if (callbacks) {
                    // Copied out first, because the call may append to items and move the entry it
                    // was stored in.
                    const std::function<void()> call = items[i].call;
                    Call(call);
                }
                continue;
            }
            const std::shared_ptr<TweenNode> child = PlayableItem(i);
            if (!child) continue;
            // For a child starting at 2 with a total of 1.5, position 3 gives local time 1 and
            // position 5 gives 1.5, its end.
            child->Forward(std::clamp(position - items[i].start, 0.0, child->Total()), callbacks);
        }
        return;
    }
    playhead_ = position;
    // Backwards: later items first, so the earliest tween of a shared property has the last word.
    for (std::size_t i = items.size(); i-- > 0;) {
        if (dead) return;
        if (!items[i].node) {
            // The test for position 0 re-arms calls placed at 0 s, whose start is never greater
            // than the position. Moving backwards re-arms calls but does not run them.
            if (items[i].called && (items[i].start > position || position <= 0.0)) items[i].called = false;
            continue;
        }
        const std::shared_ptr<TweenNode> child = PlayableItem(i);
        if (!child) continue;
        const double local = std::clamp(position - items[i].start, 0.0, child->Total());
        if (child->captured && child->elapsed > local) child->Seek(local);
    }
}

void TweenNode::ResetTimeline() {
    for (std::size_t i = items.size(); i-- > 0;) {
        if (!items[i].node) {
            items[i].called = false;
            continue;
        }
        const std::shared_ptr<TweenNode> child = PlayableItem(i);
        if (!child) continue;
        if (child->captured) child->Seek(0.0);
        child->startFired = false;
        // Seeking a nested sequence already at 0 takes the forward branch, which marks its calls
        // at 0 s as called; this re-arms them.
        if (child->kind == Kind::Sequence) child->ResetTimeline();
    }
    playhead_ = 0.0;
}

void TweenNode::Call(const std::function<void()>& callback) {
    if (!callback) return;
    // A copy: the callback may replace itself or kill this tween while it runs.
    const std::function<void()> run = callback;
    // Exceptions stop here, so a failing callback does not keep the rest of the step from running.
    try {
        run();
    } catch (...) {
        Log::Error("Exception in a tween callback" + (id.empty() ? std::string() : " (tween '" + id + "')") + ": " +
                   DescribeError(std::current_exception()));
    }
}

void TweenNode::Call(const Callback& callback) {
    if (!callback) return;
    // Held: the callback may replace itself or kill this tween while it runs.
    const Callback run = callback;
    try {
        (*run)();
    } catch (...) {
        Log::Error("Exception in a tween callback" + (id.empty() ? std::string() : " (tween '" + id + "')") + ": " +
                   DescribeError(std::current_exception()));
    }
}

void TweenNode::MarkDead() {
    dead = true;
    for (auto& item : items) {
        if (item.node) item.node->MarkDead();
    }
}

void TweenNode::KillNow(bool runKillCallback) {
    if (dead) return;
    const bool targetGone = TargetGone();
    MarkDead();
    if (runKillCallback && !targetGone && onKilled) {
        const Callback killed = std::move(onKilled);
        onKilled = nullptr;
        Call(killed);
    }
    // A nested node leaves the release to its top-level sequence, and a busy one to the last Busy
    // scope, since one of its closures may still be running.
    if (!nested && busy_ == 0) Release();
}

void TweenNode::Release() {
    track.reset();
    curve.reset();
    onStarted = onUpdated = onLooped = onCompleted = onKilled = nullptr;
    auto doomed = std::move(items);
    items.clear();
    for (auto& item : doomed) {
        if (item.node) item.node->Release();
    }
    target.Reset();
}

}  // namespace engine::detail
