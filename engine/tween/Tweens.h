// engine::Tweens: the tween layer. Values animated over time (tweens), timelines of them
// (sequences), easings, paths, and control by target. Start here.
//
// Model
//   A tween moves one value from where it is when it starts (or from a given start) to an end
//   value over a duration, through a getter and a setter, eased (Ease.h, or a Curve). It waits
//   its delay first and may loop (LoopMode: Restart, or BackAndForth). A sequence (Sequence.h)
//   lays tweens, nested sequences, intervals and calls out on one timeline and plays it as one
//   tween. Handles (Tween, Sequence; TweenHandle.h) are copyable, never dangle, and are how game
//   code keeps, controls and awaits them: `co_await tween;` in a routine waits for its end.
//
// Made and discarded
//   Every tween is made playing; it first advances in the frame after the one it was made in
//   (made between frames: in the next frame), so Pause() right after making it (e.g. a sequence
//   built "paused") loses nothing. At its end it is discarded (OnKilled runs) unless
//   SetKeepWhenDone: a kept tween stays at its end for Rewind / Restart / Play until killed.
//
// Clocks (the frame rule)
//   Tweens advance once per frame, after the routine pass (SystemPhase::AfterRoutines), in the
//   order they were made, by
//       Time::DeltaTime(its clock) x TweenSettings::GlobalSpeed() x its own time scale
//   where its clock is Scaled (game time: stands still while the world time scale is 0),
//   Unscaled (real time) or SkillTime (real time x the skill-time factor). A new tween takes
//   Unscaled when TweenSettings::NewTweensIgnoreWorldTimeScale() holds at the moment it is made,
//   else Scaled; SetClock / SetIgnoreWorldTimeScale override that. The global speed is read
//   every frame and applies to every tween. A step that runs past the end of a cycle, of the
//   delay or of a sequence item carries the rest into what follows, so the end state never
//   depends on the frame rate: one huge delta lands exactly where many small ones do.
//
// Targets
//   A tween may belong to a target object (any engine Object: a component or a GameObject; the
//   transform shortcuts use the GameObject). Tweens::Kill / Complete / Pause / Play /
//   IsTweening(target) act on the top-level tweens and sequences of that target (tweens inside
//   a sequence belong to the sequence). When the target is destroyed, its tweens are dropped
//   with no callback at all and their getters and setters are never called again (a tween
//   inside a sequence is skipped, the rest of the sequence plays on). That is why a getter or
//   setter may capture its target by reference: it never runs once the target is gone.
//   Without a target, whatever the getter and setter capture must outlive the tween (or the
//   tween must be killed first).
//
// Shortcuts
//   This library has the transform ones (Move*, Scale*, FollowPath). Libraries above add theirs
//   as one line over the generic form, with the component as target; member function pointers
//   bind to it:
//       inline engine::Tween Fade(CanvasGroup& group, float alpha, float seconds) {
//           return engine::Tweens::To(group, &CanvasGroup::Alpha, &CanvasGroup::SetAlpha, alpha, seconds);
//       }
//   (a getter or setter may also be a lambda taking the target, or capturing it). Fixed-start
//   tweens with no getter (a shader value from A to B) use FromTo the same way.
//
// Per engine
//   Every tween and the settings belong to the running engine (EngineModules): each engine, and
//   so each test, starts with none and with the default settings; the engine's teardown drops
//   every tween without callbacks. Main thread only; making a tween needs a running Engine.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <type_traits>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/tween/Axis.h"
#include "engine/tween/Curve.h"
#include "engine/tween/Ease.h"
#include "engine/tween/LoopMode.h"
#include "engine/tween/Path.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenSettings.h"
#include "engine/tween/detail/ValueTrack.h"

namespace engine {

class Tweens {
    struct NoTarget {};

public:
    // ---- Values through a getter and a setter --------------------------------------------------
    // The value type follows the getter (or, for FromTo, the setter): float, Vector2, Vector3,
    // Color, int or std::int64_t (counters round to whole numbers). `seconds` is one cycle;
    // negative or non-finite counts as 0 (with a warning): such a tween ends in its first step.

    /// Tweens the value `get` reads to `end` over `seconds`, writing it through `set`; the start
    /// is read when the tween starts. `get` / `set` are callables taking the target (member
    /// function pointers, lambdas with a Target& parameter) or taking nothing.
    template <class Target, class Get, class Set>
    requires std::is_base_of_v<Object, Target>
    static Tween To(Target& target, Get get, Set set, typename detail::GetterResult<Target, Get>::type end,
                    float seconds) {
        using T = typename detail::GetterResult<Target, Get>::type;
        return Make<T>(&target, detail::BindGetter<T>(&target, std::move(get)),
                       detail::BindSetter<T>(&target, std::move(set)), T{}, end, seconds);
    }
    /// Without a target: what `get` and `set` touch must outlive the tween.
    template <class Get, class Set>
    static Tween To(Get get, Set set, typename detail::GetterResult<NoTarget, Get>::type end, float seconds) {
        using T = typename detail::GetterResult<NoTarget, Get>::type;
        return Make<T>(nullptr, detail::BindGetter<T, NoTarget>(nullptr, std::move(get)),
                       detail::BindSetter<T, NoTarget>(nullptr, std::move(set)), T{}, end, seconds);
    }
    /// Tweens from `start` to `end`, writing through `set` only (the first write is `start`, when
    /// the tween starts). Restart and Rewind return to `start`.
    template <class Target, class Set>
    requires std::is_base_of_v<Object, Target>
    static Tween FromTo(Target& target, Set set, typename detail::SetterArgument<Set>::type start,
                        typename detail::SetterArgument<Set>::type end, float seconds) {
        using T = typename detail::SetterArgument<Set>::type;
        return Make<T>(&target, nullptr, detail::BindSetter<T>(&target, std::move(set)), start, end, seconds);
    }
    template <class Set>
    static Tween FromTo(Set set, typename detail::SetterArgument<Set>::type start,
                        typename detail::SetterArgument<Set>::type end, float seconds) {
        using T = typename detail::SetterArgument<Set>::type;
        return Make<T>(nullptr, nullptr, detail::BindSetter<T, NoTarget>(nullptr, std::move(set)), start, end, seconds);
    }

    // ---- Transforms (target: the object) -------------------------------------------------------

    /// The world position to `position`.
    static Tween Move(GameObject& object, Vector3 position, float seconds);
    /// One axis of the world position to `value`; the other axes are left to others.
    static Tween MoveAxis(GameObject& object, Axis axis, float value, float seconds);
    /// The local position to `position`.
    static Tween MoveLocal(GameObject& object, Vector3 position, float seconds);
    static Tween MoveLocalAxis(GameObject& object, Axis axis, float value, float seconds);
    /// The local scale to `scale`.
    static Tween Scale(GameObject& object, Vector3 scale, float seconds);
    /// Every axis of the local scale to `scale`.
    static Tween Scale(GameObject& object, float scale, float seconds);
    static Tween ScaleAxis(GameObject& object, Axis axis, float value, float seconds);
    /// Moves the world position along `path` at constant speed (the ease shapes the progress
    /// along its length). With `lookAhead` above 0 the object also turns about z so that its +x
    /// axis points at the point `lookAhead` (a fraction of the length) further on; at the very
    /// end it keeps facing along the last stretch.
    static Tween FollowPath(GameObject& object, Path path, float seconds, float lookAhead = 0.0f);
    /// Shakes the local position in x and y about where it is when the tween starts and ends
    /// back there. It moves through round(vibrato x seconds) shake points (at least 2), each
    /// `strength` units from the start (shrinking to 0 over the tween with `fadeOut`), each turned
    /// from the opposite of the one before by up to `randomness` degrees (0 to 180; directions
    /// drawn from engine::Random when the tween starts). Eased linearly unless told otherwise.
    static Tween ShakePosition(GameObject& object, float seconds, float strength, int vibrato = 10,
                               float randomness = 90.0f, bool fadeOut = true);

    // ---- Sequences -----------------------------------------------------------------------------

    /// An empty sequence, playing (Pause it to keep it for later); ends in its first step if
    /// nothing is added.
    static Sequence NewSequence();

    // ---- By target, by id, all -----------------------------------------------------------------
    // Each returns how many top-level tweens and sequences it acted on.

    /// Whether `target` has a tween that is playing (active, not paused, not at its end).
    static bool IsTweening(const Object& target);
    /// Kills every tween of `target` (see TweenHandle::Kill).
    static int Kill(const Object& target, bool complete = false);
    /// Completes every tween of `target` that is not at its end (see TweenHandle::Complete).
    static int Complete(const Object& target, bool withCallbacks = true);
    static int Pause(const Object& target);
    /// Resumes the paused tweens of `target`.
    static int Play(const Object& target);
    /// Kills every tween whose id is `id`.
    static int KillById(std::string_view id, bool complete = false);
    /// Kills every tween and sequence.
    static int KillAll(bool complete = false);
    /// Top-level tweens and sequences that are not discarded (kept ones at their end included).
    static int ActiveCount();

private:
    template <class T>
    static Tween Make(Object* target, std::function<T()> get, std::function<void(T)> set, T start, T end,
                      float seconds) {
        static_assert(detail::Tweenable<T>, "a tween animates float, Vector2, Vector3, Color, int or std::int64_t");
        return Tween(detail::NewValueNode(
            std::make_unique<detail::ValueTrack<T>>(std::move(get), std::move(set), start, end), seconds, target));
    }
};

}  // namespace engine
