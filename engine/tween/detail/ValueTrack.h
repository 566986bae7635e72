// Internal: value tweens of a type through a getter and a setter, and the interpolation of each
// type a tween can animate.
#pragma once

#include <cmath>
#include <concepts>
#include <cstdint>
#include <functional>
#include <type_traits>
#include <utility>

#include "engine/core/Color.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/tween/detail/TweenNode.h"

namespace engine::detail {

/// The value between `a` (eased 0) and `b` (eased 1); not clamped, so back and elastic eases
/// overshoot. The ends are exact. Integers round to the nearest whole number.
inline float Mix(float a, float b, double e) { return e == 1.0 ? b : static_cast<float>(a + (b - a) * e); }

template <class T>
struct TweenValue;

template <>
struct TweenValue<float> {
    static float Mix(float a, float b, double e) { return detail::Mix(a, b, e); }
};
template <>
struct TweenValue<Vector2> {
    static Vector2 Mix(Vector2 a, Vector2 b, double e) { return {detail::Mix(a.x, b.x, e), detail::Mix(a.y, b.y, e)}; }
};
template <>
struct TweenValue<Vector3> {
    static Vector3 Mix(Vector3 a, Vector3 b, double e) {
        return {detail::Mix(a.x, b.x, e), detail::Mix(a.y, b.y, e), detail::Mix(a.z, b.z, e)};
    }
};
template <>
struct TweenValue<Color> {
    static Color Mix(Color a, Color b, double e) {
        return {detail::Mix(a.r, b.r, e), detail::Mix(a.g, b.g, e), detail::Mix(a.b, b.b, e), detail::Mix(a.a, b.a, e)};
    }
};
template <class I>
requires std::same_as<I, int> || std::same_as<I, std::int64_t>
struct TweenValue<I> {
    static I Mix(I a, I b, double e) {
        if (e == 1.0) return b;
        return static_cast<I>(a + std::llround((static_cast<double>(b) - static_cast<double>(a)) * e));
    }
};

/// The types a tween animates: float, Vector2, Vector3, Color, int and std::int64_t (counters).
template <class T>
concept Tweenable = requires(T a, T b, double e) {
    { TweenValue<T>::Mix(a, b, e) } -> std::same_as<T>;
};

template <Tweenable T>
class ValueTrack final : public TweenTrack {
public:
    /// Reads its start with `get` when the tween starts; with no getter, `start` is fixed.
    ValueTrack(std::function<T()> get, std::function<void(T)> set, T start, T end)
        : get_(std::move(get)), set_(std::move(set)), start_(start), end_(end) {}

    void Capture() override {
        if (get_) start_ = get_();
    }
    void Apply(double eased) override { set_(TweenValue<T>::Mix(start_, end_, eased)); }

private:
    std::function<T()> get_;
    std::function<void(T)> set_;
    T start_;
    T end_;
};

// ---- Deducing the value type of getters and setters ---------------------------------------

template <class Obj, class Get>
struct GetterResult {
    using type = std::decay_t<std::invoke_result_t<Get&>>;
};
template <class Obj, class Get>
requires std::is_invocable_v<Get&, Obj&>
struct GetterResult<Obj, Get> {
    using type = std::decay_t<std::invoke_result_t<Get&, Obj&>>;
};

/// The value type a setter takes: its last parameter (a member function pointer, a function
/// pointer or a lambda with one non-template call operator).
template <class F>
struct SetterArgument : SetterArgument<decltype(&std::decay_t<F>::operator())> {};
template <class C, class R, class A>
struct SetterArgument<R (C::*)(A)> {
    using type = std::decay_t<A>;
};
template <class C, class R, class A>
struct SetterArgument<R (C::*)(A) const> {
    using type = std::decay_t<A>;
};
template <class C, class R, class O, class A>
struct SetterArgument<R (C::*)(O, A) const> {
    using type = std::decay_t<A>;
};
template <class C, class R, class O, class A>
struct SetterArgument<R (C::*)(O, A)> {
    using type = std::decay_t<A>;
};
template <class R, class A>
struct SetterArgument<R (*)(A)> {
    using type = std::decay_t<A>;
};

/// A getter bound to its target: callables taking the target get it, others are called bare.
template <class T, class Obj, class Get>
std::function<T()> BindGetter(Obj* target, Get get) {
    if constexpr (std::is_invocable_v<Get&, Obj&>) {
        return [target, get] { return static_cast<T>(std::invoke(get, *target)); };
    } else {
        return [get] { return static_cast<T>(get()); };
    }
}
template <class T, class Obj, class Set>
std::function<void(T)> BindSetter(Obj* target, Set set) {
    if constexpr (std::is_invocable_v<Set&, Obj&, T>) {
        return [target, set](T value) { std::invoke(set, *target, value); };
    } else {
        return [set](T value) { set(value); };
    }
}

/// Makes and registers a value tween with the current defaults (ease, clock); `target` may be null.
NodePtr NewValueNode(std::unique_ptr<TweenTrack> track, float seconds, Object* target);
/// Makes and registers an empty sequence with the current defaults (clock).
NodePtr NewSequenceNode();

}  // namespace engine::detail
