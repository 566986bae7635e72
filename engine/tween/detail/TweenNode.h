// Internal: one tween or sequence as the runner keeps it, and what a value tween animates.
// Game code reaches it only through engine::Tween and engine::Sequence.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/ClockType.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/tween/Curve.h"
#include "engine/tween/Ease.h"
#include "engine/tween/LoopMode.h"

namespace engine::detail {

/// What a value tween writes: it reads its start value once, when the tween first starts, and
/// then writes the value for an eased progress (0 = start, 1 = end; beyond for back and elastic).
struct TweenTrack {
    virtual ~TweenTrack() = default;
    virtual void Capture() = 0;
    virtual void Apply(double eased) = 0;
};

class TweenNode;

/// One entry of a sequence's timeline: a nested tween or sequence, or a call at a time point.
struct SequenceItem {
    double start = 0.0;
    std::shared_ptr<TweenNode> node;
    std::function<void()> call;
    /// A call that the playhead has passed in the current cycle.
    bool called = false;
};

/// State and timing of one tween or sequence. Times are seconds on the node's own timeline:
/// `elapsed` runs from 0 through the delay and every cycle to Total().
class TweenNode : public std::enable_shared_from_this<TweenNode> {
public:
    enum class Kind : std::uint8_t { Value, Sequence };

    explicit TweenNode(Kind kind) : kind(kind) {}
    TweenNode(const TweenNode&) = delete;
    TweenNode& operator=(const TweenNode&) = delete;

    /// One cycle: the duration of a value tween, the timeline length of a sequence.
    double CycleLength() const { return kind == Kind::Value ? duration : timelineLength; }
    /// Delay plus every cycle; infinite for endless loops.
    double Total() const;
    /// The target was set and has been destroyed since.
    bool TargetGone() const { return hasTarget && !target.IsAlive(); }

    /// Moves forward to `to` on its timeline (never back), through every cycle boundary in
    /// between, running callbacks when `callbacks`; reaching Total() completes it.
    void Forward(double to, bool callbacks);
    /// Puts it at `to` without callbacks, in either direction (rewinds and backward passes).
    void Seek(double to);
    /// Jumps to the end (of the current cycle for endless loops) and completes it.
    void CompleteNow(bool callbacks);
    /// Back to the start, delay included, paused; kept start values stay.
    void RewindNow();
    /// Marks it and everything nested in it dead; runs the kill callback when `runKillCallback`
    /// and the target is not gone. Closures are released once nothing runs inside it.
    void KillNow(bool runKillCallback);

    /// Held around every outside operation on a top-level node (the caller keeps the node alive):
    /// when the node was killed meanwhile, its closures are released once the last such scope
    /// ends, never while one of them may still be running.
    class Busy {
    public:
        explicit Busy(TweenNode& node) : node_(node) { ++node_.busy_; }
        ~Busy() {
            if (--node_.busy_ == 0 && node_.dead && !node_.nested) node_.Release();
        }
        Busy(const Busy&) = delete;
        Busy& operator=(const Busy&) = delete;

    private:
        TweenNode& node_;
    };

    // ---- Set-up (engine_tween only) --------------------------------------------------------

    const Kind kind;
    std::unique_ptr<TweenTrack> track;
    double duration = 0.0;
    double delay = 0.0;
    /// 1 or more; -1 for endless.
    int loops = 1;
    LoopMode loopMode = LoopMode::Restart;
    Ease ease = kInitialDefaultEase;
    std::shared_ptr<const Curve> curve;
    ClockType clock = ClockType::Scaled;
    double timeScale = 1.0;
    Ref<Object> target;
    bool hasTarget = false;
    std::string id;
    bool keepWhenDone = false;
    /// Shared, so that a running callback is held by a count rather than copied.
    using Callback = std::shared_ptr<const std::function<void()>>;
    Callback onStarted, onUpdated, onLooped, onCompleted, onKilled;

    // Sequence timeline.
    std::vector<SequenceItem> items;
    double timelineLength = 0.0;
    double lastItemStart = 0.0;

    // ---- Play state --------------------------------------------------------------------------

    double elapsed = 0.0;
    int cycle = 0;
    bool captured = false;
    bool startFired = false;
    bool complete = false;
    bool paused = false;
    bool dead = false;
    /// Inside a sequence: the sequence drives it and owns it.
    bool nested = false;
    std::weak_ptr<TweenNode> parent;
    /// Frame in which it was made; it advances from the next frame on.
    std::uint64_t createdFrame = 0;

private:
    /// Cycle and time within it for a timeline time at or after the delay.
    void Locate(double at, int& cycleOut, double& inCycleOut) const;
    /// Shows cycle `c` at `inCycle` seconds into it.
    void ApplyAt(int c, double inCycle, bool callbacks);
    double Eased(double progress) const;
    /// Sequences: moves the playhead to `position` seconds of the timeline.
    void MoveTimeline(double position, bool callbacks);
    /// Sequences: every nested item back to the timeline's start, calls re-armed.
    void ResetTimeline();
    /// Sequences: the tween of item `index`, or null when it is discarded or its target is gone
    /// (which discards it now, without callbacks).
    std::shared_ptr<TweenNode> PlayableItem(std::size_t index);
    void Call(const std::function<void()>& callback);
    void Call(const Callback& callback);
    void MarkDead();
    void Release();

    double playhead_ = 0.0;
    int busy_ = 0;
};

}  // namespace engine::detail
