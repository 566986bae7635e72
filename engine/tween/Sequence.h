// engine::Sequence: the handle of a sequence, a timeline of tweens, nested sequences, intervals
// and calls at time points, played as one tween.
#pragma once

#include <functional>
#include <utility>

#include "engine/tween/Tween.h"
#include "engine/tween/TweenHandle.h"

namespace engine {

/// Made by Tweens::NewSequence. Items are laid out as they are added: Append places an item at the
/// current end of the timeline, Join at the start of the item added last (parallel with it),
/// Insert at an absolute time. An added tween belongs to the sequence from then on: the sequence
/// drives it (its own clock, time scale and pause state no longer count) and discards it with
/// itself. A tween can be added once, before it has started (it may have been made in the same
/// frame, or paused since); otherwise the call is refused with a warning. Build the sequence
/// before it plays; items added later take their place in the timeline from the next step.
class Sequence : public TweenHandle<Sequence> {
public:
    Sequence() = default;
    /// Engine use.
    explicit Sequence(detail::NodePtr node) : TweenHandle(std::move(node)) {}

    /// `item` (its delay, cycles and loops included) from the current end of the timeline.
    Sequence& Append(const Tween& item);
    /// `item` at the start of the item, interval or call added last (0 for the first).
    Sequence& Join(const Tween& item);
    /// `item` at `atSeconds` of the timeline (negative: 0); the timeline grows when it ends later.
    Sequence& Insert(float atSeconds, const Tween& item);
    /// A pause of `seconds` at the end of the timeline.
    Sequence& AppendInterval(float seconds);
    /// A call at the current end of the timeline.
    Sequence& AppendCall(std::function<void()> call);
    /// A call at `atSeconds` of the timeline. Calls run when the playhead reaches them moving
    /// forward (once per cycle, again after a rewind); Complete(false) skips them.
    Sequence& InsertCall(float atSeconds, std::function<void()> call);

    /// This sequence as a Tween handle, e.g. to nest it in another sequence.
    Tween AsTween() const { return Tween(node_); }
    operator Tween() const { return AsTween(); }  // NOLINT: a sequence is an item like any tween
};

}  // namespace engine
