// engine::TweenHandle: what Tween and Sequence handles share: state queries, settings, callbacks,
// control, and waiting for the end from a routine.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "engine/core/ClockType.h"
#include "engine/core/Object.h"
#include "engine/core/Wait.h"
#include "engine/tween/LoopMode.h"
#include "engine/tween/detail/TweenOps.h"

namespace engine {

/// A handle is a cheap, copyable reference to one tween or sequence (see Tweens.h for the model).
/// It never dangles: once its tween is gone (killed, auto-killed at its end, or its target
/// destroyed) queries read "inactive" and operations do nothing. A default-constructed handle
/// names nothing. Main thread only.
///
/// Settings return the handle for chaining and are meant for a tween that has not started yet;
/// the timing ones (delay, loops, duration) are refused with a warning once it is inside a
/// sequence, whose timeline was laid out when it was added. Control operations act on top-level
/// tweens only: inside a sequence, control the sequence (a warning says so).
template <class Self>
class TweenHandle {
public:
    // ---- State -------------------------------------------------------------------------------

    /// Not killed, and its target (if any) not destroyed. A kept tween stays active at its end.
    bool IsActive() const { return detail::TweenOps::IsActive(node_); }
    /// Active, not paused and not at its end.
    bool IsPlaying() const { return detail::TweenOps::IsPlaying(node_); }
    bool IsPaused() const { return detail::TweenOps::IsPaused(node_); }
    /// It reached its end (by playing or Complete) and was not rewound since; stays true after
    /// the tween is then discarded.
    bool IsComplete() const { return detail::TweenOps::IsComplete(node_); }
    bool IsInSequence() const { return detail::TweenOps::IsInSequence(node_); }
    /// Seconds of one cycle: the duration of a tween, the timeline length of a sequence.
    float Duration() const { return detail::TweenOps::Duration(node_); }
    float Delay() const { return detail::TweenOps::Delay(node_); }
    /// Cycles it plays; -1 for endless.
    int Loops() const { return detail::TweenOps::Loops(node_); }
    /// Seconds played on its own timeline: from 0 through the delay and every cycle.
    double Elapsed() const { return detail::TweenOps::Elapsed(node_); }
    std::string Id() const { return detail::TweenOps::Id(node_); }

    // ---- Settings ----------------------------------------------------------------------------

    /// Seconds before it starts (on its own clock); counted again by Rewind and Restart.
    /// Negative or non-finite: 0, with a warning.
    Self& SetDelay(float seconds) {
        detail::TweenOps::SetDelay(node_, seconds);
        return Me();
    }
    /// `count` cycles (0 counts as 1; negative: endless) in `mode`. Endless loops are not allowed
    /// inside a sequence: such a tween plays once there, with a warning.
    Self& SetLoops(int count, LoopMode mode = LoopMode::Restart) {
        detail::TweenOps::SetLoops(node_, count, mode);
        return Me();
    }
    /// Its own speed factor (1 unless set), applied on top of the clock and the global speed.
    /// Ignored inside a sequence. Negative or non-finite: refused with a warning.
    Self& SetTimeScale(float scale) {
        detail::TweenOps::SetTimeScale(node_, scale);
        return Me();
    }
    /// The clock whose frame delta it advances by. Ignored inside a sequence.
    Self& SetClock(ClockType clock) {
        detail::TweenOps::SetClock(node_, clock);
        return Me();
    }
    /// true: the unscaled clock; false: game time. Overrides the default it captured when made
    /// (TweenSettings::NewTweensIgnoreWorldTimeScale).
    Self& SetIgnoreWorldTimeScale(bool ignore = true) {
        return SetClock(ignore ? ClockType::Unscaled : ClockType::Scaled);
    }
    /// The object it belongs to: found by Tweens::Kill(target) and friends; when the object is
    /// destroyed the tween is dropped without any callback and never runs its setter again.
    Self& SetTarget(Object& target) {
        detail::TweenOps::SetTarget(node_, target);
        return Me();
    }
    /// A label for Tweens::KillById and for log lines.
    Self& SetId(std::string id) {
        detail::TweenOps::SetId(node_, std::move(id));
        return Me();
    }
    /// Keep it at its end instead of discarding it, so it can be rewound, restarted or queried;
    /// a kept tween lives until killed. Off unless set.
    Self& SetKeepWhenDone(bool keep = true) {
        detail::TweenOps::SetKeepWhenDone(node_, keep);
        return Me();
    }

    // ---- Callbacks (one each; setting one replaces it) ----------------------------------------

    /// When it first moves after its delay (again after a rewind).
    Self& OnStarted(std::function<void()> callback) { return On(detail::TweenEvent::Started, std::move(callback)); }
    /// After each step that changed its value (at most once per frame while playing).
    Self& OnUpdated(std::function<void()> callback) { return On(detail::TweenEvent::Updated, std::move(callback)); }
    /// When a cycle ends and another begins.
    Self& OnLooped(std::function<void()> callback) { return On(detail::TweenEvent::Looped, std::move(callback)); }
    /// Once, when it reaches its end: by playing, by Complete with callbacks, or by Kill(true).
    Self& OnCompleted(std::function<void()> callback) { return On(detail::TweenEvent::Completed, std::move(callback)); }
    /// Once, when it is discarded: killed, or at its end unless kept. Not when its target was
    /// destroyed, nor for tweens inside a killed sequence, nor at engine teardown.
    Self& OnKilled(std::function<void()> callback) { return On(detail::TweenEvent::Killed, std::move(callback)); }

    // ---- Control (top-level tweens) -----------------------------------------------------------

    void Pause() const { detail::TweenOps::Pause(node_); }
    /// Resumes a paused tween; one at its end stays there (Restart replays it).
    void Play() const { detail::TweenOps::Play(node_); }
    /// Back to the start, delay included, and playing.
    void Restart() const { detail::TweenOps::Restart(node_); }
    /// Back to the start, delay included, paused: values it changed return to their start values
    /// (a sequence's items in reverse order); Play then replays the same timeline.
    void Rewind() const { detail::TweenOps::Rewind(node_); }
    /// Discards it. Without `complete` the value stays where it is and no completion runs; with
    /// it, it first completes (value at the end, OnCompleted once). OnKilled runs either way.
    /// Safe from inside its own callbacks: nothing of it runs after the callback returns.
    void Kill(bool complete = false) const { detail::TweenOps::Kill(node_, complete); }
    /// Jumps to the end (of the current cycle for endless loops): the value lands on its end
    /// value; with `withCallbacks` the callbacks on the way run and OnCompleted runs exactly once.
    /// Then it is discarded unless kept. Does nothing for a tween already at its end.
    void Complete(bool withCallbacks = true) const { detail::TweenOps::Complete(node_, withCallbacks); }

    /// `co_await handle.WaitForEnd()` (or `co_await handle`) in a routine or task: resumes in the
    /// first routine pass after the tween reached its end or was discarded (at once when it
    /// already has). Tweens advance after the routine pass, so that is the next frame's.
    Wait WaitForEnd() const { return detail::TweenOps::WaitForEnd(node_); }
    operator Wait() const { return WaitForEnd(); }  // NOLINT: lets a routine co_await a tween

    /// Both name the same tween (or nothing).
    friend bool operator==(const TweenHandle& a, const TweenHandle& b) { return a.node_ == b.node_; }
    explicit operator bool() const { return IsActive(); }

    /// Engine use.
    const detail::NodePtr& Node() const { return node_; }

protected:
    TweenHandle() = default;
    explicit TweenHandle(detail::NodePtr node) : node_(std::move(node)) {}

    Self& Me() { return static_cast<Self&>(*this); }
    Self& On(detail::TweenEvent event, std::function<void()> callback) {
        detail::TweenOps::SetCallback(node_, event, std::move(callback));
        return Me();
    }

    detail::NodePtr node_;
};

}  // namespace engine
