// The handle operations of tweens and sequences: queries, settings, control, waiting, and the
// layout of sequence items.
#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenSettings.h"
#include "engine/tween/detail/TweenNode.h"
#include "engine/tween/detail/TweenRunner.h"
#include "engine/tween/detail/ValueTrack.h"

namespace engine::detail {
namespace {

/// A usable node: not discarded, its target not destroyed (a gone target drops it here at once).
bool Alive(const NodePtr& node) {
    // An empty handle and a discarded node both give false without a log line, so operations on
    // them end quietly. Callers may dereference the node only after a true result.
    if (!node || node->dead) return false;
    // Even a plain query such as IsActive can therefore discard the node. KillNow gets false here,
    // where Kill and Complete pass true, because a tween whose target was destroyed is dropped
    // without OnKilled.
    if (node->TargetGone()) {
        TweenNode::Busy busy(*node);
        node->KillNow(false);
        return false;
    }
    return true;
}

// Assumes a non-null node; callers have checked it by then.
std::string Named(const TweenNode& node) {
    return node.id.empty() ? std::string("a tween") : "tween '" + node.id + "'";
}

/// Timing settings fix a sequence's layout: refused once the tween is inside one.
bool CanRetime(const NodePtr& node, const char* operation) {
    // Liveness comes first: it makes the read of `nested` valid and keeps operations on a finished
    // tween silent instead of warning.
    if (!Alive(node)) return false;
    if (node->nested) {
        Log::Warning(std::string("Tween::") + operation + ": " + Named(*node) +
                     " is inside a sequence, whose timeline is already laid out; nothing changed");
        return false;
    }
    return true;
}

/// Control acts on top-level tweens only.
bool CanControl(const NodePtr& node, const char* operation) {
    if (!Alive(node)) return false;
    if (node->nested) {
        Log::Warning(std::string("Tween::") + operation + ": " + Named(*node) +
                     " is inside a sequence; control the sequence instead");
        return false;
    }
    return true;
}

// There is no `nested` test here, unlike in CanRetime: an ease changes how a value moves within
// its cycle, not how long the cycle lasts, so an item's ease can still be set inside a sequence.
bool CanEase(const NodePtr& node) {
    if (!Alive(node)) return false;
    if (node->kind == TweenNode::Kind::Sequence) {
        Log::Warning("Tween::SetEase: a sequence has no ease of its own; ease its items");
        return false;
    }
    return true;
}

// Turns bad input into 0, so delays, durations and intervals stored through it are finite and not
// negative. The isfinite test also catches NaN. -2 and infinity both give 0 with a warning.
double Seconds(float seconds, const char* operation) {
    if (std::isfinite(seconds) && seconds >= 0.0f) return seconds;
    Log::Warning(std::string(operation) + ": " + std::to_string(seconds) + " s counts as 0");
    return 0.0;
}

// The ease and clock defaults are copied into the node, so changing them later leaves this tween
// as it is. The node is not yet known to the runner: the callers add it once it is filled in.
NodePtr NewNode(TweenNode::Kind kind) {
    TweenRunner& runner = TweenRunner::Get();
    auto node = std::make_shared<TweenNode>(kind);
    node->ease = runner.defaultEase;
    node->clock = runner.newTweensIgnoreWorldTimeScale ? ClockType::Unscaled : ClockType::Scaled;
    node->createdFrame = Time::FrameCount();
    return node;
}

}  // namespace

NodePtr NewValueNode(std::unique_ptr<TweenTrack> track, float seconds, Object* target) {
    NodePtr node = NewNode(TweenNode::Kind::Value);
    node->track = std::move(track);
    node->duration = Seconds(seconds, "Tweens");
    if (target != nullptr) {
        // The reference and the flag are set together, here and in SetTarget. Lookups by target
        // test the flag before they read the reference.
        node->target = Ref<Object>(*target);
        node->hasTarget = true;
    }
    TweenRunner::Get().Add(node);
    return node;
}

NodePtr NewSequenceNode() {
    NodePtr node = NewNode(TweenNode::Kind::Sequence);
    TweenRunner::Get().Add(node);
    return node;
}

// ---- State ---------------------------------------------------------------------------------

bool TweenOps::IsActive(const NodePtr& node) { return Alive(node); }
// Alive runs first in these queries, so the flags are read only from a node that exists and is not
// discarded.
bool TweenOps::IsPlaying(const NodePtr& node) { return Alive(node) && !node->paused && !node->complete; }
bool TweenOps::IsPaused(const NodePtr& node) { return Alive(node) && node->paused; }
// Tests for null only, not `dead`, so a tween that finished and was then discarded still answers
// true.
bool TweenOps::IsComplete(const NodePtr& node) { return node && node->complete; }
bool TweenOps::IsInSequence(const NodePtr& node) { return node && node->nested; }
// From here to Id only an empty handle gets the fallback value; a discarded node is still read.
// Durations are kept as double and narrowed to float for the caller.
float TweenOps::Duration(const NodePtr& node) { return node ? static_cast<float>(node->CycleLength()) : 0.0f; }
float TweenOps::Delay(const NodePtr& node) { return node ? static_cast<float>(node->delay) : 0.0f; }
int TweenOps::Loops(const NodePtr& node) { return node ? node->loops : 0; }
double TweenOps::Elapsed(const NodePtr& node) { return node ? node->elapsed : 0.0; }
std::string TweenOps::Id(const NodePtr& node) { return node ? node->id : std::string(); }

// ---- Settings ------------------------------------------------------------------------------

void TweenOps::SetDelay(const NodePtr& node, float seconds) {
    // Seconds is called only once the change is allowed, so a refused call logs one warning, not
    // two.
    if (CanRetime(node, "SetDelay")) node->delay = Seconds(seconds, "Tween::SetDelay");
}

void TweenOps::SetLoops(const NodePtr& node, int count, LoopMode mode) {
    if (!CanRetime(node, "SetLoops")) return;
    // Any negative count is stored as -1, the endless mark that Adopt looks for, and 0 becomes 1:
    // -5 gives -1, 0 gives 1, 3 gives 3.
    node->loops = count < 0 ? -1 : std::max(count, 1);
    node->loopMode = mode;
}

void TweenOps::SetTimeScale(const NodePtr& node, float scale) {
    if (!Alive(node)) return;
    // A bad scale leaves the old one in place rather than counting as 0, since 0 is itself a valid
    // scale.
    if (!std::isfinite(scale) || scale < 0.0f) {
        Log::Warning("Tween::SetTimeScale: refused " + std::to_string(scale) + " for " + Named(*node));
        return;
    }
    node->timeScale = scale;
}

void TweenOps::SetClock(const NodePtr& node, ClockType clock) {
    if (Alive(node)) node->clock = clock;
}

void TweenOps::SetTarget(const NodePtr& node, Object& target) {
    if (!Alive(node)) return;
    node->target = Ref<Object>(target);
    node->hasTarget = true;
}

void TweenOps::SetId(const NodePtr& node, std::string id) {
    if (Alive(node)) node->id = std::move(id);
}

void TweenOps::SetKeepWhenDone(const NodePtr& node, bool keep) {
    if (Alive(node)) node->keepWhenDone = keep;
}

void TweenOps::SetCallback(const NodePtr& node, TweenEvent event, std::function<void()> function) {
    if (!Alive(node)) return;
    // An empty function becomes a null pointer, which removes the callback set before. Since the
    // function is shared, a holder of a copied pointer keeps it alive even when it is replaced
    // here.
    TweenNode::Callback callback =
        function ? std::make_shared<const std::function<void()>>(std::move(function)) : nullptr;
    switch (event) {
        case TweenEvent::Started:
            node->onStarted = std::move(callback);
            break;
        case TweenEvent::Updated:
            node->onUpdated = std::move(callback);
            break;
        case TweenEvent::Looped:
            node->onLooped = std::move(callback);
            break;
        case TweenEvent::Completed:
            node->onCompleted = std::move(callback);
            break;
        case TweenEvent::Killed:
            node->onKilled = std::move(callback);
            break;
    }
}

void TweenOps::SetEase(const NodePtr& node, Ease ease) {
    if (!CanEase(node)) return;
    // Unset is resolved to the default of this moment; a later change of the default does not
    // reach this tween.
    node->ease = ease == Ease::Unset ? TweenRunner::Get().defaultEase : ease;
    // Drops a curve from an earlier call. The Curve overload leaves `ease` untouched, so the
    // presence of a curve is what tells the two settings apart.
    node->curve.reset();
}

void TweenOps::SetEase(const NodePtr& node, Curve curve) {
    if (!CanEase(node)) return;
    node->curve = std::make_shared<const Curve>(std::move(curve));
}

void TweenOps::SetDuration(const NodePtr& node, float seconds) {
    if (!CanRetime(node, "SetDuration")) return;
    // A sequence's length is derived by Adopt, AddInterval and AddCall, so a duration stored here
    // would have no bearing on it.
    if (node->kind == TweenNode::Kind::Sequence) {
        Log::Warning("Tween::SetDuration: a sequence lasts as long as its timeline");
        return;
    }
    node->duration = Seconds(seconds, "Tween::SetDuration");
}

// ---- Control -------------------------------------------------------------------------------

void TweenOps::Pause(const NodePtr& node) {
    if (CanControl(node, "Pause")) node->paused = true;
}

void TweenOps::Play(const NodePtr& node) {
    if (CanControl(node, "Play")) node->paused = false;
}

void TweenOps::Restart(const NodePtr& node) {
    if (!CanControl(node, "Restart")) return;
    TweenNode::Busy busy(*node);
    node->RewindNow();
    // Must follow the rewind, which leaves the tween paused. The node is tested again because it
    // may have been discarded during RewindNow.
    if (!node->dead) node->paused = false;
}

void TweenOps::Rewind(const NodePtr& node) {
    if (!CanControl(node, "Rewind")) return;
    TweenNode::Busy busy(*node);
    node->RewindNow();
}

void TweenOps::Kill(const NodePtr& node, bool complete) {
    if (!CanControl(node, "Kill")) return;
    TweenNode::Busy busy(*node);
    // Completing comes before discarding, so the value reaches its end and OnCompleted runs ahead
    // of OnKilled.
    if (complete) node->CompleteNow(true);
    node->KillNow(true);
}

void TweenOps::Complete(const NodePtr& node, bool withCallbacks) {
    if (!CanControl(node, "Complete")) return;
    TweenNode::Busy busy(*node);
    // A kept tween already at its end stops here, so OnCompleted does not run a second time.
    if (node->complete) return;
    node->CompleteNow(withCallbacks);
    // `complete` is read again because a callback run by CompleteNow may have rewound or restarted
    // the tween, which then must not be discarded.
    if (node->complete && !node->keepWhenDone) node->KillNow(true);
}

Wait TweenOps::WaitForEnd(const NodePtr& node) {
    // The lambda holds its own copy of the node pointer, so the wait outlives the handle. It reads
    // TargetGone directly, so polling does not discard the node as Alive would. A paused tween
    // keeps the routine waiting.
    return WaitUntil([node] { return !node || node->dead || node->complete || node->TargetGone(); });
}

// ---- Sequence layout -----------------------------------------------------------------------

bool TweenOps::Adopt(const NodePtr& sequence, const NodePtr& child, double at, const char* operation) {
    // The refusals all come before the first change to the child or the timeline, so a refused
    // item can still be used on its own.
    const std::string op = std::string("Sequence::") + operation;
    // A sequence that is itself an item takes no more items, because its parent's length was
    // computed from its length at that time.
    if (!CanRetime(sequence, operation)) return false;
    if (!child || child->dead) {
        Log::Warning(op + ": the item is empty or already discarded; nothing added");
        return false;
    }
    // Only direct self-nesting needs a test. Once A is inside B, adding B to A is already refused
    // above because A is nested.
    if (child == sequence) {
        Log::Warning(op + ": a sequence cannot contain itself; nothing added");
        return false;
    }
    if (child->nested) {
        Log::Warning(op + ": " + Named(*child) + " already belongs to a sequence; nothing added");
        return false;
    }
    // Elapsed time includes the delay, so a tween that is still waiting out its delay counts as
    // started too.
    if (child->captured || child->elapsed > 0.0 || child->complete) {
        Log::Warning(op + ": " + Named(*child) + " has already started; nothing added");
        return false;
    }
    // Has to happen before Total() is used below: an endless item has no finite end to extend the
    // timeline to.
    if (child->loops < 0) {
        Log::Warning(op + ": " + Named(*child) + " loops endlessly, which a sequence cannot hold; it plays once");
        child->loops = 1;
    }
    // NaN would also break the ordering that the search below depends on.
    if (!std::isfinite(at) || at < 0.0) at = 0.0;
    child->nested = true;
    child->parent = sequence;
    // Once nested, the child refuses Play, so a pause left set here could no longer be lifted
    // through its handle.
    child->paused = false;
    auto& items = sequence->items;
    // Keeps the items sorted by start, with equal starts in the order they were added: with starts
    // 0, 1, 1, 2, a new item at 1 goes in just before the 2.
    auto place = std::upper_bound(items.begin(), items.end(), at,
                                  [](double t, const SequenceItem& item) { return t < item.start; });
    items.insert(place, SequenceItem{at, child, nullptr, false});
    sequence->lastItemStart = at;
    // The timeline only grows. At length 2, an item at 1 lasting 0.5 leaves it at 2, while one
    // lasting 3 makes it 4.
    sequence->timelineLength = std::max(sequence->timelineLength, at + child->Total());
    return true;
}

// The null test matters because Append and Join ask for the position before Adopt checks the
// sequence.
double TweenOps::TimelineEnd(const NodePtr& sequence) { return sequence ? sequence->timelineLength : 0.0; }
double TweenOps::LastItemStart(const NodePtr& sequence) { return sequence ? sequence->lastItemStart : 0.0; }

void TweenOps::AddInterval(const NodePtr& sequence, float seconds) {
    if (!CanRetime(sequence, "AppendInterval")) return;
    // An interval is stored as length only, not as an item. At length 2, an interval of 0.5 sets
    // the last start to 2 and the length to 2.5, so Join then lands at 2 and Append at 2.5.
    sequence->lastItemStart = sequence->timelineLength;
    sequence->timelineLength += Seconds(seconds, "Sequence::AppendInterval");
}

void TweenOps::AddCall(const NodePtr& sequence, double at, std::function<void()> call, const char* operation) {
    if (!CanRetime(sequence, operation)) return;
    if (!std::isfinite(at) || at < 0.0) at = 0.0;
    auto& items = sequence->items;
    auto place = std::upper_bound(items.begin(), items.end(), at,
                                  [](double t, const SequenceItem& item) { return t < item.start; });
    // A call is an item with no node and no length. It goes behind items with the same start.
    items.insert(place, SequenceItem{at, nullptr, std::move(call), false});
    sequence->lastItemStart = at;
    // A call past the end stretches the timeline up to it: at length 2, a call at 3 makes it 3.
    sequence->timelineLength = std::max(sequence->timelineLength, at);
}

}  // namespace engine::detail

namespace engine {

using detail::TweenOps;

Sequence& Sequence::Append(const Tween& item) {
    // A refused item still returns the sequence, so the rest of a chain goes on from the unchanged
    // end.
    TweenOps::Adopt(node_, item.Node(), TweenOps::TimelineEnd(node_), "Append");
    return *this;
}

Sequence& Sequence::Join(const Tween& item) {
    // Follows the order of adding, not of time: after an Insert at 1, Join also starts at 1, even
    // if other items start later.
    TweenOps::Adopt(node_, item.Node(), TweenOps::LastItemStart(node_), "Join");
    return *this;
}

Sequence& Sequence::Insert(float atSeconds, const Tween& item) {
    TweenOps::Adopt(node_, item.Node(), atSeconds, "Insert");
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    TweenOps::AddInterval(node_, seconds);
    return *this;
}

Sequence& Sequence::AppendCall(std::function<void()> call) {
    TweenOps::AddCall(node_, TweenOps::TimelineEnd(node_), std::move(call), "AppendCall");
    return *this;
}

Sequence& Sequence::InsertCall(float atSeconds, std::function<void()> call) {
    TweenOps::AddCall(node_, atSeconds, std::move(call), "InsertCall");
    return *this;
}

}  // namespace engine
