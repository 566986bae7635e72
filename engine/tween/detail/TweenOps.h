// Internal: the operations behind the Tween and Sequence handles (TweenHandle.h forwards here).
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/ClockType.h"
#include "engine/core/Object.h"
#include "engine/core/Wait.h"
#include "engine/tween/Curve.h"
#include "engine/tween/Ease.h"
#include "engine/tween/LoopMode.h"

namespace engine::detail {

// Static operations that act on a tween or sequence through a shared pointer to its node and keep
// no state of their own. They fall into queries, settings, playback control and the building of
// sequence timelines. The node type is only declared here, so code that includes this header does
// not depend on the node's layout. Adopt reports a refused child through its result, so a caller
// has to check it before relying on the child being in the timeline.
class TweenNode;
using NodePtr = std::shared_ptr<TweenNode>;

// One value for each callback slot of a node, so a single SetCallback can serve all five.
enum class TweenEvent { Started, Updated, Looped, Completed, Killed };

struct TweenOps {
    static bool IsActive(const NodePtr& node);
    static bool IsPlaying(const NodePtr& node);
    static bool IsPaused(const NodePtr& node);
    static bool IsComplete(const NodePtr& node);
    static bool IsInSequence(const NodePtr& node);
    static float Duration(const NodePtr& node);
    static float Delay(const NodePtr& node);
    static int Loops(const NodePtr& node);
    // A double, like the node's own time: endless tweens keep counting, and past 131072 s a float
    // moves in steps of 1/64 s, about a whole frame at 60 Hz.
    static double Elapsed(const NodePtr& node);
    static std::string Id(const NodePtr& node);

    static void SetDelay(const NodePtr& node, float seconds);
    static void SetLoops(const NodePtr& node, int count, LoopMode mode);
    static void SetTimeScale(const NodePtr& node, float scale);
    static void SetClock(const NodePtr& node, ClockType clock);
    static void SetTarget(const NodePtr& node, Object& target);
    static void SetId(const NodePtr& node, std::string id);
    static void SetKeepWhenDone(const NodePtr& node, bool keep);
    static void SetCallback(const NodePtr& node, TweenEvent event, std::function<void()> callback);
    static void SetEase(const NodePtr& node, Ease ease);
    static void SetEase(const NodePtr& node, Curve curve);
    static void SetDuration(const NodePtr& node, float seconds);

    static void Pause(const NodePtr& node);
    static void Play(const NodePtr& node);
    static void Restart(const NodePtr& node);
    static void Rewind(const NodePtr& node);
    static void Kill(const NodePtr& node, bool complete);
    static void Complete(const NodePtr& node, bool withCallbacks);
    static Wait WaitForEnd(const NodePtr& node);

    /// Sequences: places `child` at `at` seconds of `sequence`'s timeline (false: refused, logged).
    static bool Adopt(const NodePtr& sequence, const NodePtr& child, double at, const char* operation);
    static double TimelineEnd(const NodePtr& sequence);
    static double LastItemStart(const NodePtr& sequence);
    static void AddInterval(const NodePtr& sequence, float seconds);
    static void AddCall(const NodePtr& sequence, double at, std::function<void()> call, const char* operation);
};

}  // namespace engine::detail
